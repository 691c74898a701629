#pragma once

#include "engine/platform/HttpResponse.h"

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Behaviour;
class Routines;
struct Time;
namespace platform {
class Platform;
}

// A resumable routine: a coroutine that returns Routine and awaits Wait, NextFrame,
// EndOfFrame or WebRequest. Nothing runs until it is started with
// host.routines().Start(owner, MyRoutine(...)); then it runs at once up to its first await.
//
//   engine::Routine Blink(Lamp& lamp) {
//       for (;;) { lamp.Toggle(); co_await engine::Wait(0.5f); }
//   }
class Routine {
public:
    struct promise_type {
        Routines* routines = nullptr;
        uint32_t slot = 0;

        Routine get_return_object() noexcept;
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        // Frames come from a pool of fixed blocks, so routines do not touch the heap once
        // the pool has grown to the game's needs.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    // A routine that was never started is dropped with its frame.
    ~Routine();

private:
    friend class Routines;
    explicit Routine(Handle handle) : m_handle(handle) {}
    Handle Release();

    Handle m_handle;
};

// Names one started routine; stays valid (and harmless) after the routine ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    bool running() const;
    void Stop() const;

private:
    friend class Routines;
    RoutineHandle(Routines* routines, uint32_t slot, uint32_t generation)
        : m_routines(routines), m_slot(slot), m_generation(generation) {}

    Routines* m_routines = nullptr;
    uint32_t m_slot = 0;
    uint32_t m_generation = 0;
};

// Resumes the routine after `seconds` of scaled time, in the routine pass of the first
// later frame that reaches it (zero or less: the next frame).
class Wait {
public:
    explicit Wait(float seconds) : m_seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}

private:
    float m_seconds;
};

// Resumes the routine in the routine pass of the next frame.
class NextFrame {
public:
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Resumes the routine at the end of the current frame, after every update and routine pass
// (at the end of the next frame when awaited from the end-of-frame pass itself).
class EndOfFrame {
public:
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// An HTTP GET through the platform; the routine resumes with the response in the routine
// pass of the frame in which it arrived.
class WebRequest {
public:
    explicit WebRequest(std::string url, int timeoutMs = kDefaultTimeoutMs)
        : m_url(std::move(url)), m_timeoutMs(timeoutMs) {}
    static constexpr int kDefaultTimeoutMs = 10000;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle);
    platform::HttpResponse await_resume();

private:
    std::string m_url;
    int m_timeoutMs;
    Routines* m_routines = nullptr;
    uint32_t m_slot = 0;
};

// The host's routine scheduler. Every routine belongs to a behaviour and is stopped, its
// frame destroyed, when that behaviour stops being active (deactivated, disabled or
// destroyed). Main thread only.
class Routines {
public:
    Routines(const Time& time, platform::Platform& platform);
    Routines(const Routines&) = delete;
    Routines& operator=(const Routines&) = delete;
    ~Routines();

    // Runs the routine up to its first await. An owner that is inactive gets an error line
    // and no routine.
    RoutineHandle Start(const Behaviour& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopOwnedBy(const Behaviour& owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t runningCount() const { return m_slots.size() - m_freeSlots.size(); }

    // Frame passes, called by the host after the updates.
    void Update();
    void EndOfFrame();

private:
    friend class Wait;
    friend class NextFrame;
    friend class engine::EndOfFrame;
    friend class WebRequest;

    enum class Await { Nothing, Seconds, NextFrame, EndOfFrame, Web };

    struct Slot {
        Routine::Handle frame;
        const Behaviour* owner = nullptr;
        uint32_t generation = 0;
        Await await = Await::Nothing;
        int64_t awaitFrame = 0;
        uint64_t awaitPass = 0;
        double resumeAt = 0.0;
        uint64_t httpRequest = 0;
        bool webDone = false;
        platform::HttpResponse response;
        bool resuming = false;
        bool stopRequested = false;
    };

    void Suspend(uint32_t slot, Await await);
    void SuspendSeconds(uint32_t slot, float seconds);
    void SuspendWeb(uint32_t slot, const std::string& url, int timeoutMs);
    platform::HttpResponse TakeResponse(uint32_t slot);
    bool ReadyInUpdate(const Slot& slot) const;
    void Resume(uint32_t slot);
    void Destroy(uint32_t slot);
    void StopSlot(uint32_t slot);

    const Time& m_time;
    platform::Platform& m_platform;
    std::vector<Slot> m_slots;
    std::vector<uint32_t> m_freeSlots;
    // Counts passes, so a routine that awaits during a pass is not resumed by the same pass.
    uint64_t m_pass = 0;
};

}  // namespace engine
