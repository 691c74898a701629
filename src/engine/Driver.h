#pragma once

#include "engine/Math.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Host;

// Automation of a running host over text lines: one command a line in, one JSON object a
// line out ({"ok":true,...} or {"ok":false,"error":"..."}). Bad commands get an error answer,
// never a crash. Commands that give input run the frames the gesture needs: `tap` and `key`
// deliver the press in one frame and the release in the next; `click` presses and releases a
// button, then runs one frame. Input is bounded: a command runs at most kMaxFramesPerCommand
// frames, and a line longer than kMaxLineBytes is refused without being read into memory whole.
class Driver {
public:
    // One hour of game time at 60 frames a second.
    static constexpr int64_t kMaxFramesPerCommand = 216000;
    static constexpr size_t kMaxLineBytes = 64 * 1024;

    // Keys keep their order, so "ok" leads every answer.
    using Answer = nlohmann::ordered_json;
    using FrameRunner = std::function<void()>;

    // `runFrame` advances the application one frame (default: one fixed headless frame).
    Driver(Host& host, std::istream& in, std::ostream& out, FrameRunner runFrame = {});

    // Answers commands until `quit`, the end of the input, or the game asks to quit.
    void Run();
    // Runs one command line and gives its answer.
    Answer Execute(std::string_view line);
    bool finished() const { return m_finished; }

private:
    struct Command {
        std::string_view line;
        std::string_view name;
        // The words after the name, and the same text as one trimmed string (object names and
        // file names may contain spaces).
        std::vector<std::string_view> words;
        std::string_view rest;
    };
    using Handler = Answer (Driver::*)(const Command&);
    struct Entry {
        std::string_view name;
        Handler handler;
    };
    static const std::vector<Entry>& Commands();

    Answer Step(const Command& c);
    Answer Wait(const Command& c);
    Answer Tap(const Command& c);
    Answer Down(const Command& c);
    Answer Up(const Command& c);
    Answer Click(const Command& c);
    Answer Key(const Command& c);
    // Types text into the text field being edited (nothing is taken while none is).
    Answer Type(const Command& c);
    Answer Pause(const Command& c);
    Answer Resume(const Command& c);
    // The window gains (on) or loses (off) the focus, as when the player leaves for a link.
    Answer Focus(const Command& c);
    Answer State(const Command& c);
    Answer Prefs(const Command& c);
    // The sound players' voices: whether each plays and the gain it plays at.
    Answer Audio(const Command& c);
    Answer Text(const Command& c);
    Answer Active(const Command& c);
    Answer Find(const Command& c);
    Answer Log(const Command& c);
    Answer Shot(const Command& c);
    // What the run holds now (see HostStats), for watching growth.
    Answer Stats(const Command& c);
    Answer Quit(const Command& c);

    // The next line of input, at most one byte past the limit; false at the end of the input.
    bool ReadLine(std::string& line);
    void RunFrames(int64_t frames);
    Answer FrameAnswer() const;
    // The canvas point of "[X Y]" (the canvas centre when absent).
    Vec2 PointArgument(const Command& c) const;
    // An object by name, active ones first; throws an error answer when there is none.
    GameObject& Object(const Command& c) const;

    Host& m_host;
    std::istream& m_in;
    std::ostream& m_out;
    FrameRunner m_runFrame;
    bool m_finished = false;
};

}  // namespace engine
