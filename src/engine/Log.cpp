/*
 * Sends each log message both to standard error and to an in-memory list that can be read back.
 * InitLogging installs the logger, whose capture sink appends to the single LogCapture. A mutex
 * guards the list, so logging and reading may happen on different threads.
 */
#include "engine/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>

namespace engine {

namespace {

class CaptureSink final : public spdlog::sinks::base_sink<std::mutex> {
protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        // The payload is the bare message, so captured lines lack the "[%l]" prefix seen on the
        // console. It is copied because the message only borrows its text.
        LogCapture::Instance().Append(std::string(msg.payload.data(), msg.payload.size()));
    }
    void flush_() override {}
};

}  // namespace

LogCapture& LogCapture::Instance() {
    static LogCapture capture;
    return capture;
}

void LogCapture::Append(std::string line) {
    std::lock_guard lock(m_mutex);
    // A run that nobody drains must not grow without bound.
    constexpr size_t kMaxLines = 10000;
    // Dropping the older 5000 lines at once means the costly shift happens once per 5000 appends,
    // not on each one.
    if (m_lines.size() >= kMaxLines) {
        m_lines.erase(m_lines.begin(), m_lines.begin() + kMaxLines / 2);
    }
    m_lines.push_back(std::move(line));
}

std::vector<std::string> LogCapture::Drain() {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> out;
    out.swap(m_lines);
    return out;
}

std::vector<std::string> LogCapture::Peek() const {
    std::lock_guard lock(m_mutex);
    return m_lines;
}

bool LogCapture::Contains(const std::string& fragment) const {
    std::lock_guard lock(m_mutex);
    return std::any_of(m_lines.begin(), m_lines.end(), [&](const std::string& line) {
        return line.find(fragment) != std::string::npos;
    });
}

void LogCapture::Clear() {
    std::lock_guard lock(m_mutex);
    m_lines.clear();
}

void InitLogging(spdlog::level::level_enum level) {
    static std::once_flag once;
    std::call_once(once, [] {
        auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        auto capture = std::make_shared<CaptureSink>();
        auto logger = std::make_shared<spdlog::logger>("tumbleroost",
                                                       spdlog::sinks_init_list{console, capture});
        logger->set_pattern("[%l] %v");
        spdlog::set_default_logger(logger);
    });
    // Outside the call_once, so each call sets the level; one without an argument puts it back to
    // info.
    spdlog::set_level(level);
}

}  // namespace engine
