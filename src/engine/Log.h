#pragma once

#include <spdlog/spdlog.h>

#include <mutex>
#include <string>
#include <vector>

namespace engine {

// Keeps every line logged since the last Drain(), so the driver and the tests can read the
// system's own log texts back.
class LogCapture {
public:
    static LogCapture& Instance();

    void Append(std::string line);
    std::vector<std::string> Drain();
    // The lines since the last drain, without draining them.
    std::vector<std::string> Peek() const;
    bool Contains(const std::string& fragment) const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

// Installs the default logger: standard error plus the capture. Idempotent.
void InitLogging(spdlog::level::level_enum level = spdlog::level::info);

}  // namespace engine
