/*
 * Ties SceneRootNode's type record to GameNode's, the class it extends.
 */
#include "engine/graphics/SceneRootNode.h"

const TypeRecord SceneRootNode::typeRecord{&GameNode::typeRecord};
