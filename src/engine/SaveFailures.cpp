/*
 * Counts the failed saves since the last good one in an atomic, so the count itself decides which
 * calls log.
 */
#include "engine/SaveFailures.h"

#include <spdlog/spdlog.h>

namespace engine {

SaveFailures::SaveFailures(std::string_view owner) : m_owner(owner) {}

void SaveFailures::Failed(const std::string& line) {
    // fetch_add() gives the count before this failure: 0 logs, 1 or more stays quiet.
    if (m_failed.fetch_add(1, std::memory_order_relaxed) == 0) {
        spdlog::error("{}", line);
    }
}

void SaveFailures::Worked(const std::filesystem::path& file) {
    const int failed = m_failed.exchange(0, std::memory_order_relaxed);
    if (failed > 0) {
        spdlog::info("{}: saving to '{}' works again after {} failed {}", m_owner,
                     file.empty() ? std::string("memory") : file.string(), failed,
                     failed == 1 ? "save" : "saves");
    }
}

}  // namespace engine
