// libFuzzer target: the game started on a store of any rows. The input is one row a line,
// "key=value": a value of an optional minus and digits that fits 64 bits is stored as an
// integer (so values beyond the int range reach the file), anything else as text. The real
// scene then starts on that store and goes through every screen and every mode. It must never
// crash, hang or run into undefined behaviour, and the controller must stay on.
#include "FuzzLog.h"

#include "control/GameScene.h"
#include "engine/Host.h"
#include "engine/Prefs.h"
#include "engine/ProgramHost.h"
#include "engine/SqliteDatabase.h"
#include "engine/SqliteStatement.h"
#include "scene/AuthoredScene.h"
#include "scene/PlatformServices.h"
#include "support/ScreenTour.h"

#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;

// Frames each mode is played for: enough for the bot's first taps and a set-up or two.
constexpr int kModeFrames = 30;
constexpr int kJumpFrames = 60;

const fs::path& DataDir() {
    static const fs::path dir =
        fs::temp_directory_path() / ("tumbleroost-fuzz-store-" + std::to_string(getpid()));
    return dir;
}

std::optional<int64_t> Integer(std::string_view text) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// A fresh store file holding the input's rows.
bool WriteStore(std::string_view input) {
    fs::remove_all(DataDir());
    fs::create_directories(DataDir());
    const fs::path file = DataDir() / "prefs.db";
    // The game's own schema, then the rows as they are.
    if (!engine::Prefs::Open(file)->Save()) {
        return false;
    }
    const engine::SqliteDatabase::Messages messages{"StoreFuzzer", "", ""};
    return engine::SqliteDatabase::Open(file, messages, {}, [&](engine::SqliteDatabase& db) {
               engine::SqliteStatement insert =
                   db.Prepare("INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)");
               for (size_t start = 0; start < input.size();) {
                   const size_t end = std::min(input.find('\n', start), input.size());
                   const std::string_view line = input.substr(start, end - start);
                   start = end + 1;
                   const size_t equals = line.find('=');
                   if (equals == std::string_view::npos) {
                       continue;
                   }
                   const std::string_view key = line.substr(0, equals);
                   const std::string_view value = line.substr(equals + 1);
                   const bool ok = Integer(value) ? insert.Bind(key, *Integer(value)).Run()
                                                  : insert.Bind(key, value).Run();
                   if (!ok) {
                       return false;
                   }
               }
               return true;
           }) != nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    QuietGameLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!WriteStore(std::string_view(reinterpret_cast<const char*>(data), size))) {
        return -1;
    }
    engine::HostConfig config;
    config.headless = true;
    config.seed = 1;
    config.dataDir = DataDir();
    const auto owned =
        engine::MakeProgramHost(std::move(config), scene::AddDesktopServices, BuildAuthoredScene);
    engine::Host& host = *owned;
    host.Step(2);
    if (!GameScene::instance || !GameScene::instance->enabled()) {
        std::abort();
    }
    support::TourEveryScreenAndMode(host, kModeFrames, kJumpFrames);
    if (!GameScene::instance || !GameScene::instance->enabled()) {
        std::abort();
    }
    engine::LogCapture::Instance().Clear();
    return 0;
}
