/*
 * Links map scenes to Scene in the program's type records.
 */
#include "game/day/MapScene.h"

const TypeRecord MapScene::typeRecord{&Scene::typeRecord};
