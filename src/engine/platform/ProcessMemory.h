#pragma once

#include <cstdint>

namespace engine::platform {

// The memory of this process that is in RAM now, in KiB; 0 where the system does not say.
uint64_t ResidentKiB();

}  // namespace engine::platform
