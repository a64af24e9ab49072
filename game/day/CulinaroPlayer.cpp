#include "game/day/CulinaroPlayer.h"

#include "engine/core/ClassRegistration.h"
#include "engine/core/Node.h"

#include <utility>

const TypeRecord CulinaroPlayer::typeRecord{&PlayerBase::typeRecord};

namespace {
const ClassRegistration registration(CulinaroPlayer::CLASS_NAME,
                                     createDescribed<CulinaroPlayer>,
                                     &CulinaroPlayer::typeRecord);
}

CulinaroPlayer::CulinaroPlayer(Abstract *item) : PlayerBase(item) {}

CulinaroPlayer::CulinaroPlayer(std::string name)
    : PlayerBase(std::move(name)) {}

void CulinaroPlayer::writeTo(Node &node) {
  PlayerBase::writeTo(node);
  node.typeName = CLASS_NAME;
}

void CulinaroPlayer::saveProgress(Node &) { dirty = false; }

void CulinaroPlayer::loadProgress(Node &) { dirty = false; }

void CulinaroPlayer::reset() {}
