#include "game/restaurant/BlenderTask.h"

#include "game/restaurant/BlenderAppliance.h"
#include "game/restaurant/Product.h"

// Linked to WorkerTask, not UseApplianceTask: no type test asks for the
// appliance tasks as a group.
const TypeRecord BlenderTask::typeRecord{&WorkerTask::typeRecord};

BlenderTask::BlenderTask(BlenderAppliance *blender, Product *product)
    : UseApplianceTask(blender, Appliance::workDuration(blender)),
      product(product) {}

void BlenderTask::start() {
  started = true;
  // The blender makes what was ordered, whichever of its products that is.
  static_cast<BlenderAppliance *>(target)->pendingBlends.push_back(
      product != nullptr ? product->name : std::string());
}

void BlenderTask::finish() {
  done = true;
  releaseWorker();
}
