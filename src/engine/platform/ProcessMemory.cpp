#include "engine/platform/ProcessMemory.h"

#include <unistd.h>

#include <fstream>

namespace engine::platform {

uint64_t ResidentKiB() {
    // statm gives the whole size, then the resident part, in pages.
    std::ifstream statm("/proc/self/statm");
    uint64_t size = 0;
    uint64_t resident = 0;
    const long pageBytes = sysconf(_SC_PAGESIZE);
    if (!(statm >> size >> resident) || pageBytes <= 0) {
        return 0;
    }
    return resident * uint64_t(pageBytes) / 1024;
}

}  // namespace engine::platform
