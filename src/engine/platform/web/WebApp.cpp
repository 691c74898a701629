#include "engine/platform/web/WebApp.h"

#include "engine/App.h"
#include "engine/Driver.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/ProgramHost.h"
#include "engine/SaveWorker.h"
#include "engine/platform/Window.h"
#include "engine/platform/web/WebPlatform.h"
#include "engine/render/SpriteCache.h"

#include <emscripten.h>
#include <spdlog/details/null_mutex.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

namespace engine::platform {

namespace {

// clang-format off
EM_JS(char*, JsStorageState, (), {
    const state = Module.tumbleroostPage.storage;
    const size = lengthBytesUTF8(state) + 1;
    const text = _malloc(size);
    stringToUTF8(state, text, size);
    return text;
});
EM_JS(int, JsTakeBackPresses, (), {
    const presses = Module.tumbleroostPage.backPresses;
    Module.tumbleroostPage.backPresses = 0;
    return presses;
});
EM_JS(void, JsKeepBackInPage, (), {
    if (!Module.tumbleroostPage.historyPushed) Module.tumbleroostPage.pushHistory();
});
EM_JS(void, JsLeavePage, (), { Module.tumbleroostPage.leave(); });
EM_JS(void, JsFirstFrameDrawn, (), { Module.tumbleroostPage.firstFrame(); });
// The start's steps on the page's performance timeline, where tools read where it goes.
EM_JS(void, JsMark, (const char* step), { performance.mark('tumbleroost ' + UTF8ToString(step)); });
EM_JS(void, JsConsole, (int level, const char* line, int size), {
    Module.tumbleroostPage.log(level, UTF8ToString(line, size));
});
// The page's address asks for the bot at the controls (?autoplay), as --autoplay does.
EM_JS(int, JsAutoplayAsked, (), { return new URLSearchParams(location.search).has('autoplay') ? 1 : 0; });
// clang-format on

// The log in the browser's console, one call a line at the line's level (the C library's
// standard error reaches it one character at a time); the page holds the start's lines until
// the first drawn frame and shows them in one message.
class ConsoleSink final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
protected:
    void sink_it_(const spdlog::details::log_msg& message) override {
        spdlog::memory_buf_t line;
        formatter_->format(message, line);
        size_t size = line.size();
        while (size > 0 && (line[size - 1] == '\n' || line[size - 1] == '\r')) {
            --size;
        }
        JsConsole(static_cast<int>(message.level), line.data(), static_cast<int>(size));
    }
    void flush_() override {}
};

// The console sink in place of standard error, the log's other sinks kept.
void LogToConsole() {
    auto& sinks = spdlog::default_logger()->sinks();
    auto console = std::make_shared<ConsoleSink>();
    console->set_pattern("[%l] %v");
    sinks.front() = std::move(console);
}

// The running game; on the heap, as the browser calls back into it after main has returned.
struct WebRun {
    std::unique_ptr<Host> host;
    std::unique_ptr<Window> window;
    std::unique_ptr<Driver> driver;
    double lastMs = 0;
    bool drawn = false;
    bool savesDue = false;
};

WebRun* g_run = nullptr;

void WriteSaves() {
    if (g_run && g_run->host) {
        g_run->savesDue = false;
        g_run->host->saveWorker().RunDeferred();
    }
}

// What a frame saved is written once the browser has shown the frame, in the order it was
// saved: a zero-delay call runs after the animation frame and its picture. The page writes
// what is still due before it puts the files in IndexedDB.
void WriteSavesAfterFrame(WebRun& run) {
    if (run.savesDue) {
        return;
    }
    run.savesDue = true;
    emscripten_async_call([](void* /*unused*/) { WriteSaves(); }, nullptr, 0);
}

void LogStorage() {
    char* state = JsStorageState();
    const std::string storage = state;
    std::free(state);
    if (storage != "indexeddb") {
        spdlog::error(
            "Storage: the browser keeps no data for this page ({}); playing on in memory, "
            "nothing is kept once the page closes",
            storage);
    }
}

// The back presses of the page's history since the last frame reach the game as its back key.
void DeliverBackPresses(Host& host) {
    for (int presses = JsTakeBackPresses(); presses > 0; --presses) {
        host.input().QueueKeyDown("escape");
        host.input().QueueKeyUp("escape");
    }
}

// One frame of the game, shown: the page's animation frames and the driver's steps run the
// same frame, the back presses and the page's leaving included.
void ShowFrame(WebRun& run, float seconds) {
    run.window->PumpEvents();
    DeliverBackPresses(*run.host);
    run.host->Frame(seconds);
    if (!run.drawn) {
        JsMark("first frame run");
    }
    if (run.host->quitRequested()) {
        // The game quits at its home screen: the page goes back to where the player came from.
        emscripten_cancel_main_loop();
        JsLeavePage();
        return;
    }
    run.window->Present();
    WriteSavesAfterFrame(run);
    JsKeepBackInPage();
    if (!run.drawn) {
        run.drawn = true;
        JsFirstFrameDrawn();
    }
}

void RunFrame(void* /*unused*/) {
    WebRun& run = *g_run;
    const double now = emscripten_get_now();
    const float elapsed = static_cast<float>((now - run.lastMs) / 1000.0);
    run.lastMs = now;
    ShowFrame(run, std::clamp(elapsed, 0.f, App::kMaxFrameSeconds));
}

}  // namespace

void WebApp::Start(const ServicesBuilder& addServices, const SceneBuilder& buildScene) {
    JsMark("main");
    InitLogging();
    LogToConsole();
    LogStorage();
    // Drawn art is kept between visits.
    SpriteCache::SetFolder(kCacheFolder);
    HostConfig config;
    config.headless = false;
    config.assetDir = kAssetFolder;
    config.dataDir = kDataFolder;
    config.autoplay = JsAutoplayAsked() != 0;
    config.platform = std::make_unique<WebPlatform>(config.dataDir);
    g_run = new WebRun;
    g_run->host = MakeProgramHost(std::move(config), addServices, buildScene);
    Host& host = *g_run->host;
    // Without a thread to write on, the stores write between frames rather than inside them.
    host.saveWorker().Defer();
    JsMark("scene built");
    g_run->window = Window::Open(host, {.renderer = {std::string(RendererSetting::kAccelerated)}});
    if (!g_run->window) {
        spdlog::error("App: the browser gives this page no canvas to draw on");
        return;
    }
    JsMark("window open");
    // Commands step fixed frames, each one shown, as under --driver in a window.
    g_run->driver = std::make_unique<Driver>(host, std::cin, std::cout,
                                             [] { ShowFrame(*g_run, Host::kHeadlessFrame); });
    g_run->lastMs = emscripten_get_now();
    emscripten_set_main_loop_arg(RunFrame, nullptr, 0, false);
}

}  // namespace engine::platform

// window.tumbleroost.driver(line): one driver command, answered as --driver answers it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* tumbleroost_driver(const char* line) {
    using engine::Driver;
    using engine::platform::g_run;
    static std::string answer;
    const std::string_view command = line;
    const size_t start = std::min(command.find_first_not_of(' '), command.size());
    const std::string_view name = command.substr(start, command.find(' ', start) - start);
    Driver::Answer result;
    if (!g_run || !g_run->driver) {
        result = {{"ok", false}, {"error", "the game has not started"}};
    } else if (name == "quit") {
        result = {{"ok", false}, {"error", "quit: a page is left, not quit"}};
    } else {
        result = g_run->driver->Execute(command);
        // A command may save between frames too.
        g_run->host->saveWorker().RunDeferred();
    }
    answer = result.dump(-1, ' ', false, Driver::Answer::error_handler_t::replace);
    return answer.c_str();
}

// The saves still due, written now: the page calls it before the files go to IndexedDB.
extern "C" EMSCRIPTEN_KEEPALIVE void tumbleroost_write_saves() {
    engine::platform::WriteSaves();
}

// window.tumbleroost.hold(true): the page's animation frames stop running the game, which then
// moves only by the driver's steps, one fixed frame each however busy the machine is;
// hold(false) hands the frames back to the page, timed from then on.
extern "C" EMSCRIPTEN_KEEPALIVE void tumbleroost_hold(int held) {
    using engine::platform::g_run;
    if (!g_run || !g_run->driver) {
        return;
    }
    if (held != 0) {
        emscripten_pause_main_loop();
        return;
    }
    g_run->lastMs = emscripten_get_now();
    emscripten_resume_main_loop();
}
