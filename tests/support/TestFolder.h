#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace support {

// A folder of the running test's own under the system's temporary folder, named
// "<prefix>-<test name>-<process id>" so that tests and parallel runs never share one. Whatever
// an earlier run left there is removed first; the folder goes with the object.
class TestFolder {
public:
    enum class Start { Empty, Missing };

    explicit TestFolder(std::string_view prefix, Start start = Start::Empty) {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Parameterised tests are named "Test/case".
        std::erase(name, '/');
        m_path = std::filesystem::temp_directory_path() /
                 (std::string(prefix) + "-" + name + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(m_path);
        if (start == Start::Empty) {
            std::filesystem::create_directories(m_path);
        }
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;
    ~TestFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }

    const std::filesystem::path& path() const { return m_path; }

    // The folder's entries whose names start with `prefix`, in no particular order.
    std::vector<std::filesystem::path> EntriesStartingWith(std::string_view prefix) const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(m_path)) {
            if (entry.path().filename().string().starts_with(prefix)) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

private:
    std::filesystem::path m_path;
};

}  // namespace support
