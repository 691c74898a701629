/*
 * Turns text commands into calls on the host and JSON answers. Run reads a line and passes it to
 * Execute, which splits it, finds the handler in the Commands table and calls it. Handlers query
 * the host or queue input, and those that need game time to pass go through RunFrames, which calls
 * the frame runner. A handler refuses a request by throwing CommandError, which Execute turns into
 * an error answer. The views in a Command point into the line given to Execute, so handlers must
 * not keep them after they return.
 */
#include "engine/Driver.h"

#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/HostStats.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Scene.h"
#include "engine/StateReporter.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Viewport.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <variant>

namespace engine {

namespace {

// A command that cannot run; its message becomes the error answer.
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr std::string_view kSpaces = " \t\r\n";

// Gives a view into the same text. Blank input returns early because substr throws when its start
// is npos.
std::string_view Trim(std::string_view s) {
    const size_t first = s.find_first_not_of(kSpaces);
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(kSpaces) - first + 1);
}

std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    while (!(s = Trim(s)).empty()) {
        // The last word has no space after it, so the search gives npos; the minimum turns that
        // into the remaining length, which remove_prefix needs to stay in range. "10  20" gives
        // "10", then "20".
        const size_t end = std::min(s.find_first_of(kSpaces), s.size());
        words.push_back(s.substr(0, end));
        s.remove_prefix(end);
    }
    return words;
}

template <class T>
T Number(std::string_view word) {
    T value{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars stops at the first character that does not fit, so without the end check "12x"
    // would pass as 12. A value too large for T sets the error instead.
    bool good = error == std::errc() && end == word.data() + word.size();
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars accepts "inf" and "nan" for floating-point types, and neither makes a usable
        // coordinate or duration.
        good = good && std::isfinite(value);
    }
    if (!good) {
        throw CommandError("bad number '" + std::string(word) + "'");
    }
    return value;
}

// A frame count of one command, from 0 to the limit.
int64_t FrameCount(double frames, std::string_view word) {
    // Both bounds are tested while the count is still a double, because casting one outside the
    // range of int64_t is undefined. A huge wait that overflows to infinity is stopped by the
    // upper bound.
    if (frames < 0) {
        throw CommandError("bad number '" + std::string(word) + "'");
    }
    if (frames > double(Driver::kMaxFramesPerCommand)) {
        throw CommandError(
            fmt::format("at most {} frames a command", Driver::kMaxFramesPerCommand));
    }
    return static_cast<int64_t>(frames);
}

void ExpectWords(const std::vector<std::string_view>& words, size_t count, const char* usage) {
    if (words.size() != count) {
        throw CommandError(std::string("usage: ") + usage);
    }
}

std::string LowerCase(std::string_view s) {
    std::string lower(s);
    // The lambda takes unsigned char because tolower is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return lower;
}

Driver::Answer Ok() {
    return {{"ok", true}};
}

Driver::Answer Error(const std::string& message) {
    return {{"ok", false}, {"error", message}};
}

}  // namespace

Driver::Driver(Host& host, std::istream& in, std::ostream& out, FrameRunner runFrame)
    : m_host(host), m_in(in), m_out(out), m_runFrame(std::move(runFrame)) {
    // An empty runner is replaced here, so RunFrames can call m_runFrame without testing it.
    if (!m_runFrame) {
        m_runFrame = [this] { m_host.Step(); };
    }
}

const std::vector<Driver::Entry>& Driver::Commands() {
    // Built once, on first use. Names are matched exactly, including case, and a new command needs
    // a row here as well as its handler.
    static const std::vector<Entry> commands = {
        {"step", &Driver::Step},     {"wait", &Driver::Wait},   {"tap", &Driver::Tap},
        {"down", &Driver::Down},     {"up", &Driver::Up},       {"click", &Driver::Click},
        {"key", &Driver::Key},       {"type", &Driver::Type},   {"pause", &Driver::Pause},
        {"resume", &Driver::Resume}, {"focus", &Driver::Focus}, {"state", &Driver::State},
        {"prefs", &Driver::Prefs},   {"audio", &Driver::Audio}, {"text", &Driver::Text},
        {"active", &Driver::Active}, {"find", &Driver::Find},   {"log", &Driver::Log},
        {"shot", &Driver::Shot},     {"stats", &Driver::Stats}, {"quit", &Driver::Quit},
    };
    return commands;
}

// Reads bytes straight from the stream buffer. An empty line still returns true, and so does a
// last line without a newline; only an end of input with no byte before it returns false.
bool Driver::ReadLine(std::string& line) {
    line.clear();
    std::streambuf& input = *m_in.rdbuf();
    bool any = false;
    for (int c = input.sbumpc(); c != std::char_traits<char>::eof(); c = input.sbumpc()) {
        any = true;
        if (c == '\n') {
            return true;
        }
        // The rest of an overlong line is skipped, not kept.
        if (line.size() <= kMaxLineBytes) {
            // Keeps up to one byte more than the limit, so that Execute can tell an overlong line
            // from a full one: 65536 bytes are accepted, while a longer line arrives as 65537 and
            // is refused.
            line.push_back(static_cast<char>(c));
        }
    }
    return any;
}

void Driver::Run() {
    std::string line;
    line.reserve(kMaxLineBytes + 1);
    while (!m_finished && ReadLine(line)) {
        // Texts of the game may hold any bytes; bad UTF-8 is replaced rather than thrown on.
        m_out << Execute(line).dump(-1, ' ', false, Answer::error_handler_t::replace) << '\n'
              << std::flush;
        // Tested after the answer is written, so the command during which the game asked to quit
        // is still answered.
        if (m_host.quitRequested()) {
            m_finished = true;
        }
    }
}

Driver::Answer Driver::Execute(std::string_view line) {
    if (line.size() > kMaxLineBytes) {
        return Error(fmt::format("line longer than {} bytes, ignored", kMaxLineBytes));
    }
    Command command;
    command.line = Trim(line);
    // A command without arguments has no space, so nameEnd becomes the line's length; substr at
    // that position is valid and leaves rest empty.
    const size_t nameEnd = std::min(command.line.find_first_of(kSpaces), command.line.size());
    command.name = command.line.substr(0, nameEnd);
    command.rest = Trim(command.line.substr(nameEnd));
    command.words = Words(command.rest);
    if (command.name.empty()) {
        return Error("empty command");
    }
    const auto& commands = Commands();
    const auto entry = std::find_if(commands.begin(), commands.end(),
                                    [&](const Entry& e) { return e.name == command.name; });
    if (entry == commands.end()) {
        return Error("unknown command '" + std::string(command.name) + "'");
    }
    try {
        return (this->*entry->handler)(command);
    } catch (const CommandError& e) {
        // This handler must stand before the std::exception one, which would catch CommandError
        // too. Refused commands are only answered, while other failures are logged as well.
        return Error(e.what());
    } catch (const std::exception& e) {
        spdlog::error("Driver: '{}' failed: {}", command.line, e.what());
        return Error(std::string(command.name) + " failed: " + e.what());
    }
}

// The quit request is tested before each frame, so fewer frames may run than asked for; the frame
// number in the answer shows how far the game got.
void Driver::RunFrames(int64_t frames) {
    for (int64_t i = 0; i < frames && !m_host.quitRequested(); ++i) {
        m_runFrame();
    }
}

Driver::Answer Driver::FrameAnswer() const {
    return {{"ok", true}, {"frame", m_host.time().frameCount}, {"time", m_host.time().time}};
}

Vec2 Driver::PointArgument(const Command& c) const {
    if (c.words.empty()) {
        return {Viewport::kCanvasWidth * 0.5f, Viewport::kCanvasHeight * 0.5f};
    }
    ExpectWords(c.words, 2, "tap|down|up [X Y]");
    return {Number<float>(c.words[0]), Number<float>(c.words[1])};
}

GameObject& Driver::Object(const Command& c) const {
    if (c.rest.empty()) {
        throw CommandError(std::string("usage: ") + std::string(c.name) + " NAME");
    }
    Scene& scene = m_host.scene();
    GameObject* object = scene.FindActive(c.rest);
    if (!object) {
        object = scene.Find(c.rest, false);
    }
    if (!object) {
        throw CommandError("no object named '" + std::string(c.rest) + "'");
    }
    return *object;
}

Driver::Answer Driver::Step(const Command& c) {
    ExpectWords(c.words, 1, "step N");
    // Parsed as a whole number, so "2.5" is refused rather than rounded. The conversion to double
    // is exact far beyond the frame limit.
    RunFrames(FrameCount(double(Number<int64_t>(c.words[0])), c.words[0]));
    return FrameAnswer();
}

Driver::Answer Driver::Wait(const Command& c) {
    ExpectWords(c.words, 1, "wait SECONDS");
    const auto seconds = Number<double>(c.words[0]);
    // Frames of 1/60 s; the margin keeps a whole number of frames from rounding up to one more.
    constexpr double kFramesPerSecond = 60.0;
    // 0.1 s gives 6 frames and 0.11 s (6.6) gives 7. A negative time skips the rounding because
    // ceil would turn -0.01 s (-0.6 frames) into zero, and FrameCount would then accept it.
    const double frames = seconds < 0.0 ? seconds : std::ceil(seconds * kFramesPerSecond - 1e-9);
    RunFrames(FrameCount(frames, c.words[0]));
    return FrameAnswer();
}

Driver::Answer Driver::Tap(const Command& c) {
    // Parsed before anything is queued, so a bad coordinate leaves no half-made gesture behind.
    const Vec2 point = PointArgument(c);
    m_host.input().QueuePointer(Input::PointerEvent::Type::Down, point);
    RunFrames(1);
    m_host.input().QueuePointer(Input::PointerEvent::Type::Up, point);
    RunFrames(1);
    return FrameAnswer();
}

Driver::Answer Driver::Down(const Command& c) {
    m_host.input().QueuePointer(Input::PointerEvent::Type::Down, PointArgument(c));
    RunFrames(1);
    return FrameAnswer();
}

Driver::Answer Driver::Up(const Command& c) {
    // Without coordinates the release happens at the current pointer position, not at the canvas
    // centre as for tap and down, so a press is let go where the pointer is.
    const Vec2 point = c.words.empty() ? m_host.input().pointerPosition() : PointArgument(c);
    m_host.input().QueuePointer(Input::PointerEvent::Type::Up, point);
    RunFrames(1);
    return FrameAnswer();
}

Driver::Answer Driver::Click(const Command& c) {
    GameObject& object = Object(c);
    // Object also finds inactive objects, so this has to be tested here. All the checks come
    // before the press: a refused click changes nothing and runs no frame.
    if (!object.activeInHierarchy()) {
        throw CommandError("object '" + object.name() + "' is not active");
    }
    auto* button = object.GetComponent<ui::Button>();
    if (!button) {
        throw CommandError("no button on '" + object.name() + "'");
    }
    if (!button->interactable || !button->isActiveAndEnabled()) {
        throw CommandError("button on '" + object.name() + "' is not interactable");
    }
    // A player presses what a shown frame drew: before the first frame nothing behind the
    // buttons has started.
    if (m_host.time().frameCount == 0) {
        throw CommandError("nothing is on screen yet: step a frame first");
    }
    // Pressed and released between two frames, as the UI system delivers a quick tap; the
    // frame after it runs what the click set off.
    button->Click();
    // This frame can destroy the object and its button, so neither may be used after it.
    RunFrames(1);
    return FrameAnswer();
}

Driver::Answer Driver::Key(const Command& c) {
    if (c.words.empty()) {
        throw CommandError("usage: key NAME");
    }
    // Taken from rest, not from the first word, so that names with a space such as "left alt"
    // work. Lower case matches the form in which key names are looked up.
    const std::string name = LowerCase(c.rest);
    m_host.input().QueueKeyDown(name);
    RunFrames(1);
    m_host.input().QueueKeyUp(name);
    RunFrames(1);
    return FrameAnswer();
}

Driver::Answer Driver::Type(const Command& c) {
    if (c.rest.empty()) {
        throw CommandError("usage: type TEXT");
    }
    // Execute has trimmed the text: spaces inside it are typed, those at either end are not.
    // Unlike key names, its case is kept.
    m_host.input().QueueText(c.rest);
    RunFrames(1);
    return FrameAnswer();
}

Driver::Answer Driver::Pause(const Command& c) {
    ExpectWords(c.words, 0, "pause");
    // Runs no frame: the behaviours' OnPause calls and the saving of the prefs happen inside this
    // call.
    m_host.SetApplicationPaused(true);
    return Ok();
}

Driver::Answer Driver::Resume(const Command& c) {
    ExpectWords(c.words, 0, "resume");
    m_host.SetApplicationPaused(false);
    return Ok();
}

Driver::Answer Driver::Focus(const Command& c) {
    if (c.rest != "on" && c.rest != "off") {
        throw CommandError("usage: focus on|off");
    }
    m_host.SetApplicationFocus(c.rest == "on");
    return Ok();
}

Driver::Answer Driver::State(const Command& c) {
    ExpectWords(c.words, 0, "state");
    const auto* reporter = m_host.scene().FindObjectOfType<StateReporter>(true);
    if (!reporter) {
        throw CommandError("no game controller");
    }
    return {{"ok", true}, {"state", reporter->ReportState()}};
}

Driver::Answer Driver::Prefs(const Command& c) {
    ExpectWords(c.words, 0, "prefs");
    // Starts as an object so that a game without prefs answers {} and not null.
    Answer prefs = Answer::object();
    // Qualified because inside Driver the plain name Prefs finds the handler.
    for (const engine::Prefs::Entry& entry : m_host.prefs().Entries()) {
        // The visit hands over the value in its stored type, so numbers and strings stay distinct
        // in the JSON.
        std::visit([&](const auto& value) { prefs[entry.key] = value; }, entry.value);
    }
    return {{"ok", true}, {"prefs", std::move(prefs)}};
}

Driver::Answer Driver::Audio(const Command& c) {
    ExpectWords(c.words, 0, "audio");
    const AudioSystem& audio = AudioSystem::Of(m_host);
    Answer voices = Answer::array();
    for (AudioSystem::VoiceId voice = 0; voice < audio.voiceCount(); ++voice) {
        // Voices not in use are left out, so a position in the answer is not a voice id.
        if (audio.InUse(voice)) {
            voices.push_back({{"playing", audio.IsPlaying(voice)}, {"gain", audio.Gain(voice)}});
        }
    }
    return {{"ok", true}, {"muted", audio.muted()}, {"voices", std::move(voices)}};
}

Driver::Answer Driver::Text(const Command& c) {
    GameObject& object = Object(c);
    const auto* text = object.GetComponent<ui::Text>();
    if (!text) {
        throw CommandError("no text on '" + object.name() + "'");
    }
    return {{"ok", true}, {"text", text->text()}};
}

Driver::Answer Driver::Active(const Command& c) {
    return {{"ok", true}, {"active", Object(c).activeInHierarchy()}};
}

Driver::Answer Driver::Find(const Command& c) {
    const GameObject& object = Object(c);
    const Vec3 p = object.transform().position();
    Answer answer = {
        {"ok", true}, {"position", {p.x, p.y, p.z}}, {"active", object.activeInHierarchy()}};
    // Where a UI object is drawn, for taps at its place: its top-left corner and size in the
    // canvas points `tap` takes (y down; the UI's own rects count y up).
    if (const auto* rect = object.GetComponent<ui::RectTransform>()) {
        const ui::Rect drawn = rect->canvasRect();
        // With y up, max().y is the top edge, so its distance from the canvas height is the offset
        // down from the top: a top edge 30 points below the canvas height gives y = 30. Width and
        // height need no change.
        answer["rect"] = {drawn.min.x, Viewport::kCanvasHeight - drawn.max().y, drawn.size.x,
                          drawn.size.y};
    }
    return answer;
}

Driver::Answer Driver::Log(const Command& c) {
    ExpectWords(c.words, 0, "log");
    return {{"ok", true}, {"lines", LogCapture::Instance().Drain()}};
}

Driver::Answer Driver::Shot(const Command& c) {
    if (c.rest.empty()) {
        throw CommandError("usage: shot FILE");
    }
    // The system's file calls end a name at the first NUL, so the picture would land under a
    // shorter name than the one answered.
    if (c.rest.find('\0') != std::string_view::npos) {
        throw CommandError("a file name cannot hold a NUL byte");
    }
    const std::filesystem::path file{std::string(c.rest)};
    const PictureWrite written = RenderSystem::Of(m_host).Screenshot(file);
    if (!written) {
        std::error_code ec;
        // The full path shows which directory a relative name was resolved against. The error_code
        // form does not throw, and on failure the name is reported as given.
        const std::filesystem::path whole = std::filesystem::absolute(file, ec);
        throw CommandError("could not write '" + (ec ? file : whole).string() +
                           "': " + written.failure);
    }
    return {{"ok", true}, {"file", file.string()}};
}

Driver::Answer Driver::Stats(const Command& c) {
    ExpectWords(c.words, 0, "stats");
    const HostStats stats = HostStats::Of(m_host);
    return {{"ok", true},
            {"stats",
             {{"objects", stats.objects},
              {"activeObjects", stats.activeObjects},
              {"bodies", stats.bodies},
              {"awakeBodies", stats.awakeBodies},
              {"textures", stats.textures},
              {"textureBytes", stats.textureBytes},
              {"rssKiB", stats.rssKiB}}}};
}

Driver::Answer Driver::Quit(const Command& c) {
    ExpectWords(c.words, 0, "quit");
    // Set here as well as in Run, so finished() is also right for a caller that uses Execute
    // directly.
    m_finished = true;
    m_host.RequestQuit();
    return Ok();
}

}  // namespace engine
