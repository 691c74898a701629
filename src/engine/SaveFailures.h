#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Keeps a store's log short while its disk refuses writes (full, over the file-size limit,
// failing): one error line when saving starts failing, one line when it works again, however
// many saves fail in between. Used by the thread that writes the store.
class SaveFailures {
public:
    explicit SaveFailures(std::string_view owner);

    // Logs `line` as an error when this failure starts a run of failures.
    void Failed(const std::string& line);
    // After a run of failures: "<owner>: saving to '<file>' works again after N failed saves".
    void Worked(const std::filesystem::path& file);
    // The latest write failed; readable from any thread.
    bool failing() const { return m_failed.load(std::memory_order_relaxed) > 0; }

private:
    std::string m_owner;
    std::atomic<int> m_failed{0};
};

}  // namespace engine
