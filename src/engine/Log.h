#pragma once

#include <spdlog/spdlog.h>

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Keeps every line logged since the last Drain(), so the driver and the tests can read the
// system's own log texts back. The lines are kept in storage made once, so a line logged in
// play allocates nothing; a run that nobody drains keeps its newer lines.
class LogCapture {
public:
    static LogCapture& Instance();

    LogCapture();

    void Append(std::string_view line);
    std::vector<std::string> Drain();
    // The lines since the last drain, without draining them.
    std::vector<std::string> Peek() const;
    bool Contains(const std::string& fragment) const;
    void Clear();

private:
    std::string_view Line(size_t index) const;
    std::vector<std::string> Lines() const;
    // Drops the older half of the lines.
    void DropOlderHalf();

    mutable std::mutex m_mutex;
    // The lines' texts one after another, and where each one ends in it.
    std::vector<char> m_text;
    std::vector<size_t> m_ends;
};

// Installs the default logger: standard error plus the capture. Idempotent.
void InitLogging(spdlog::level::level_enum level = spdlog::level::info);

}  // namespace engine
