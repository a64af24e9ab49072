#pragma once

// Takes the running system down in its fixed order.
void shutdown();
