// libFuzzer target: the automation driver's command parser on any bytes, fed as lines to a small
// headless host. Every line must get exactly one JSON answer, never a crash or a hang.
#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <spdlog/spdlog.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

namespace {

struct Fixture {
    Fixture() {
        engine::SceneBuild build(host.scene());
        host.scene()
            .CreateObject("Score Label")
            .AddComponent<engine::ui::Text>()
            .SetText("1 TRIES");
        host.scene().CreateObject("btn_play").AddComponent<engine::ui::Button>();
        host.scene().CreateObject("btn_hidden").SetActive(false);
    }

    engine::Host host;
    std::istringstream in;
    std::ostringstream out;
    // Frames only move the input on, so a long step costs little and queues never grow.
    engine::Driver driver{host, in, out, [this] { host.input().BeginFrame(); }};
};

// `shot` writes where it is told, and `quit` would end the driver for every later input.
bool Skipped(std::string_view text) {
    return text.find("shot") != std::string_view::npos ||
           text.find("quit") != std::string_view::npos;
}

Fixture& TheFixture() {
    static Fixture fixture;
    return fixture;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    spdlog::set_level(spdlog::level::off);
    TheFixture();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fixture& fixture = TheFixture();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (size_t start = 0; start <= input.size();) {
        const size_t end = std::min(input.find('\n', start), input.size());
        const std::string_view line = input.substr(start, end - start);
        start = end + 1;
        if (Skipped(line)) {
            continue;
        }
        const engine::Driver::Answer answer = fixture.driver.Execute(line);
        if (!answer.is_object() || !answer.contains("ok")) {
            std::abort();
        }
        // The answer must be printable whatever bytes the line held.
        answer.dump(-1, ' ', false, engine::Driver::Answer::error_handler_t::replace);
    }
    // Through the line reader too, which bounds what it keeps.
    fixture.in.clear();
    fixture.in.str(std::string(input.substr(0, std::min<size_t>(input.size(), 1 << 17))));
    fixture.out.str({});
    if (!Skipped(input)) {
        fixture.driver.Run();
    }
    return 0;
}
