#include "engine/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <cstddef>

namespace engine {

namespace {

class CaptureSink final : public spdlog::sinks::base_sink<std::mutex> {
protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        LogCapture::Instance().Append(std::string_view(msg.payload.data(), msg.payload.size()));
    }
    void flush_() override {}
};

}  // namespace

// A run that nobody drains must not grow without bound: past these, the older half goes.
constexpr size_t kMaxLines = 10000;
constexpr size_t kMaxBytes = size_t{1} << 20;

LogCapture& LogCapture::Instance() {
    static LogCapture capture;
    return capture;
}

LogCapture::LogCapture() {
    m_text.reserve(kMaxBytes);
    m_ends.reserve(kMaxLines);
}

std::string_view LogCapture::Line(size_t index) const {
    const size_t begin = index == 0 ? 0 : m_ends[index - 1];
    return {m_text.data() + begin, m_ends[index] - begin};
}

void LogCapture::DropOlderHalf() {
    const size_t kept = m_ends.size() / 2;
    const size_t dropped = m_ends.size() - kept;
    const size_t droppedBytes = m_ends[dropped - 1];
    m_text.erase(m_text.begin(), m_text.begin() + static_cast<std::ptrdiff_t>(droppedBytes));
    m_ends.erase(m_ends.begin(), m_ends.begin() + static_cast<std::ptrdiff_t>(dropped));
    for (size_t& end : m_ends) {
        end -= droppedBytes;
    }
}

void LogCapture::Append(std::string_view line) {
    std::lock_guard lock(m_mutex);
    line = line.substr(0, kMaxBytes / 2);
    while (!m_ends.empty() &&
           (m_ends.size() >= kMaxLines || m_text.size() + line.size() > kMaxBytes)) {
        DropOlderHalf();
    }
    m_text.insert(m_text.end(), line.begin(), line.end());
    m_ends.push_back(m_text.size());
}

std::vector<std::string> LogCapture::Lines() const {
    std::vector<std::string> out;
    out.reserve(m_ends.size());
    for (size_t i = 0; i < m_ends.size(); ++i) {
        out.emplace_back(Line(i));
    }
    return out;
}

std::vector<std::string> LogCapture::Drain() {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> out = Lines();
    m_text.clear();
    m_ends.clear();
    return out;
}

std::vector<std::string> LogCapture::Peek() const {
    std::lock_guard lock(m_mutex);
    return Lines();
}

bool LogCapture::Contains(const std::string& fragment) const {
    std::lock_guard lock(m_mutex);
    for (size_t i = 0; i < m_ends.size(); ++i) {
        if (Line(i).find(fragment) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

void LogCapture::Clear() {
    std::lock_guard lock(m_mutex);
    m_text.clear();
    m_ends.clear();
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
