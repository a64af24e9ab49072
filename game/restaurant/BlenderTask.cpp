#include "game/restaurant/BlenderTask.h"

#include "game/restaurant/BlenderAppliance.h"

// Linked to WorkerTask, not UseApplianceTask: no type test asks for the
// appliance tasks as a group.
const TypeRecord BlenderTask::typeRecord{&WorkerTask::typeRecord};

BlenderTask::BlenderTask(BlenderAppliance *blender, Product *product)
    : UseApplianceTask(blender, Appliance::workDuration(blender)),
      product(product) {}

void BlenderTask::start() {
  started = true;
  ++static_cast<BlenderAppliance *>(target)->blendsToMake;
}

void BlenderTask::finish() {
  done = true;
  releaseWorker();
}
