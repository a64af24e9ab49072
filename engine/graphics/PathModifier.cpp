/*
 * Turns elapsed time into a distance along the path and moves the target there. apply computes the
 * distance, and advanceTo continues from the segment reached in the last call instead of searching
 * from the start. travelled, segmentStartDistance and segmentIndex therefore describe one position
 * and must change together.
 */
#include "engine/graphics/PathModifier.h"

#include "engine/core/FastRound.h"
#include "engine/graphics/GameNode.h"

#include <algorithm>
#include <cmath>

const TypeRecord PathModifier::typeRecord{&PositionModifier::typeRecord};

namespace {

PointF startPoint(const Path *path, int32_t index) {
  return path != nullptr && index >= 0 && index < path->count()
             ? path->point(index)
             : PointF{};
}

} // namespace

// The path is measured only once, here. segmentIndex copies the clamped member rather than the raw
// parameter, which works because startIndex is declared before it.
PathModifier::PathModifier(Path *path, int32_t startIndex, int32_t duration,
                           bool loop)
    : PositionModifier(fastRound(startPoint(path, startIndex).x),
                       fastRound(startPoint(path, startIndex).y)),
      path(path), pathLength(path != nullptr ? path->length() : 0.0),
      startIndex(path != nullptr && path->count() > 0
                     ? std::clamp(startIndex, 0, path->count() - 1)
                     : 0),
      segmentIndex(this->startIndex), loop(loop), duration(duration) {}

// Walks corner by corner until the distance lies on the current segment.
// The distance travelled moves up to each corner passed, so that the rest
// of the next segment is measured from that corner.
void PathModifier::advanceTo(double distance) {
  // For corners (0,0), (10,0), (10,10) and a distance of 12, the first pass uses up 10 and moves
  // to corner 1; the second has 2 left, a share of 0.2, and gives (10,2).
  double remaining = distance - travelled;
  while (remaining > 0.0) {
    const PointF &p = path->point(segmentIndex);
    const PointF &q = path->point(path->indexAfter(segmentIndex));
    auto segment = static_cast<float>(std::hypot(
        static_cast<double>(q.x) - p.x, static_cast<double>(q.y) - p.y));
    double rest = segment - (travelled - segmentStartDistance);
    // The zero test protects the division below when two neighbouring points coincide.
    if (remaining <= rest && segment != 0.0f) {
      auto share = static_cast<float>((distance - segmentStartDistance) /
                                      static_cast<double>(segment));
      currentX = p.x + (q.x - p.x) * share;
      currentY = p.y + (q.y - p.y) * share;
      travelled = distance;
      return;
    }
    segmentIndex = path->indexAfter(segmentIndex);
    segmentStartDistance += segment;
    travelled = segmentStartDistance;
    remaining -= rest;
    currentX = path->point(segmentIndex).x;
    currentY = path->point(segmentIndex).y;
  }
}

void PathModifier::apply(int32_t elapsedMilliseconds) {
  if (target == nullptr || !path || path->count() == 0) {
    finish();
    return;
  }
  // The path may have been shortened since the last frame.
  segmentIndex = std::clamp(segmentIndex, 0, path->count() - 1);
  if (duration <= 0) {
    done = true;
  }
  if (done) {
    const PointF &last = path->point(path->count() - 1);
    target->setX(fastRound(last.x));
    target->setY(fastRound(last.y));
    finish();
    if (hasFlag(REMOVE_TARGET_WHEN_FINISHED)) {
      // This only flags the node; NodeRemover unlinks and releases it in its own walk.
      target->setRemoveRequested(true);
    }
    return;
  }
  // At 250 of 1000 ms on a path 400 long, the distance is 100.
  advanceTo(static_cast<double>(elapsed) / duration * pathLength);
  if (moveX) {
    target->setX(fastRound(currentX));
  }
  if (moveY) {
    target->setY(fastRound(currentY));
  }
  elapsed += elapsedMilliseconds;
  if (elapsed >= duration) {
    if (loop) {
      // The walk state restarts along with the time; otherwise the new distance would lie behind
      // travelled and advanceTo would not move. Time beyond the duration is dropped.
      travelled = 0.0;
      segmentStartDistance = 0.0;
      elapsed = 0;
      done = false;
      segmentIndex = startIndex;
    } else {
      done = true;
      elapsed = duration;
    }
  }
}
