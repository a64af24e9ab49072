#pragma once

#include "engine/core/RefPtr.h"
#include "engine/graphics/Path.h"
#include "engine/graphics/PositionModifier.h"

#include <cstdint>

// Moves the target along a path at constant speed over a duration, once or
// looping. A single run ends on the path's last point, set in the frame
// after the time ran out.
class PathModifier : public PositionModifier {
public:
  static const TypeRecord typeRecord;
  const TypeRecord *getTypeRecord() const override { return &typeRecord; }

  PathModifier(Path *path, int32_t startIndex, int32_t duration, bool loop);

  void apply(int32_t elapsedMilliseconds) override;

  RefPtr<Path> path;
  double pathLength;
  double travelled = 0.0;
  double segmentStartDistance = 0.0;
  int32_t startIndex;
  int32_t segmentIndex;
  bool loop;
  int32_t elapsed = 0;
  int32_t duration;

private:
  void advanceTo(double distance);
};
