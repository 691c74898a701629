#pragma once

// The game's own logger for the fuzz targets: every line is still formatted and kept in the
// capture (which the driver's `log` command reads back), but nothing is written to the console,
// so a run's output stays libFuzzer's and AddressSanitizer's.
#include "engine/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

inline void QuietGameLog() {
    engine::InitLogging();
    for (const spdlog::sink_ptr& sink : spdlog::default_logger()->sinks()) {
        if (dynamic_cast<spdlog::sinks::stderr_color_sink_mt*>(sink.get())) {
            sink->set_level(spdlog::level::off);
        }
    }
}
