// libFuzzer target: the automation driver's command parser on any bytes, fed as lines to a small
// headless host, both one line at a time and through the driver's own line reader. Every line
// must get exactly one JSON answer with "ok", no command may run more frames than the limit,
// and a file name holding a NUL byte is refused; never a crash or a hang.
#include "FuzzLog.h"

#include "engine/Driver.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Input.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

namespace {

struct Fixture {
    Fixture() {
        Build();
        // One real frame, so that clicks land on a shown screen.
        host.Step(1);
    }

    void Build() {
        engine::SceneBuild build(host.scene());
        host.scene()
            .CreateObject("Score Label")
            .AddComponent<engine::ui::Text>()
            .SetText("1 TRIES");
        host.scene().CreateObject("btn_play").AddComponent<engine::ui::Button>();
        host.scene().CreateObject("btn_locked").AddComponent<engine::ui::Button>().interactable =
            false;
        host.scene().CreateObject("btn_hidden").SetActive(false);
        host.prefs().SetInt("BestScore", 12);
        host.prefs().SetString("Skin", "Robin");
    }

    engine::Host host;
    std::istringstream in;
    std::ostringstream out;
    int64_t frames = 0;
    // A frame only moves the input on: the parser is what is fuzzed, and a long step stays cheap
    // while the count shows whether a command kept to its limit.
    engine::Driver driver{host, in, out, [this] {
                              host.input().BeginFrame();
                              ++frames;
                          }};
};

// `quit` would end the driver for every later input, and `shot` writes wherever it is told; a
// line holding a NUL byte runs all the same, since `shot` must refuse it before writing.
bool Skipped(std::string_view line) {
    return line.find("quit") != std::string_view::npos ||
           (line.find("shot") != std::string_view::npos &&
            line.find('\0') == std::string_view::npos);
}

// Longer than any answer that does not repeat its line.
constexpr size_t kShortAnswerBytes = 200;

Fixture& TheFixture() {
    static Fixture fixture;
    return fixture;
}

void Check(const engine::Driver::Answer& answer) {
    if (!answer.is_object() || !answer.contains("ok") || answer.contains("file")) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    TheFixture();
    QuietGameLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fixture& fixture = TheFixture();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // The lines that run, again as one text for the line reader.
    std::string kept;
    size_t keptLines = 0;
    for (size_t start = 0; start < input.size();) {
        const size_t end = std::min(input.find('\n', start), input.size());
        const std::string_view line = input.substr(start, end - start);
        start = end + 1;
        if (Skipped(line)) {
            continue;
        }
        fixture.frames = 0;
        const engine::Driver::Answer answer = fixture.driver.Execute(line);
        Check(answer);
        if (fixture.frames > engine::Driver::kMaxFramesPerCommand) {
            std::abort();
        }
        // The answer must be printable whatever bytes the line held; an overlong line is
        // refused without being repeated.
        const std::string printed =
            answer.dump(-1, ' ', false, engine::Driver::Answer::error_handler_t::replace);
        if (line.size() > engine::Driver::kMaxLineBytes &&
            (answer["ok"] != false || printed.size() > kShortAnswerBytes)) {
            std::abort();
        }
        kept.append(line).push_back('\n');
        ++keptLines;
    }
    fixture.in.clear();
    fixture.in.str(kept);
    fixture.out.str({});
    fixture.driver.Run();
    if (fixture.driver.finished()) {
        std::abort();
    }
    std::istringstream answers(fixture.out.str());
    size_t answered = 0;
    for (std::string line; std::getline(answers, line); ++answered) {
        Check(engine::Driver::Answer::parse(line));
    }
    if (answered != keptLines) {
        std::abort();
    }
    return 0;
}
