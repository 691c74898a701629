/*
 * Runs coroutines in slots of a vector, one slot per live routine, resumed by two passes per
 * frame. Start takes the frame out of the Routine, puts it in a slot and resumes it; each co_await
 * then records in that slot what the routine waits for. Update and EndOfFrame resume the slots
 * whose wait is over, and Destroy frees a slot when its routine ends or is stopped. A slot's
 * generation rises each time it is freed, which tells old handles and late web answers from its
 * next user.
 */
#include "engine/Routine.h"

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/RoutineFramePool.h"
#include "engine/Time.h"
#include "engine/platform/Platform.h"

#include <spdlog/spdlog.h>

#include <exception>
#include <utility>

namespace engine {

namespace {

// Scaled time accumulates float frame steps; this keeps a wait of exactly N frames from
// slipping to N + 1.
constexpr double kTimeTolerance = 1e-6;
constexpr size_t kExpectedRoutines = 64;

bool CanOwnRoutines(const Behaviour& owner) {
    const GameObject& object = owner.gameObject();
    return owner.enabled() && object.activeInHierarchy() && !object.destroyed();
}

}  // namespace

// --- Routine ---------------------------------------------------------------------------------

Routine Routine::promise_type::get_return_object() noexcept {
    return Routine(Handle::from_promise(*this));
}

// Rethrowing is the way to reach the exception's type here. Afterwards the coroutine goes to its
// final suspend point, so Resume sees it as done and frees the slot as after a normal end.
void Routine::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        spdlog::error("Routine stopped by an exception: {}", e.what());
    } catch (...) {
        spdlog::error("Routine stopped by an unknown exception");
    }
}

void* Routine::promise_type::operator new(std::size_t size) {
    return RoutineFramePool::Instance().Allocate(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    RoutineFramePool::Instance().Free(frame, size);
}

Routine::Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    // Without this check a self-move would destroy the frame and keep a handle to it.
    if (this != &other) {
        if (m_handle) {
            m_handle.destroy();
        }
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) {
        m_handle.destroy();
    }
}

// Hands ownership to the caller: the destructor then finds an empty handle and leaves the frame
// alone.
Routine::Handle Routine::Release() {
    return std::exchange(m_handle, {});
}

// --- handle and awaitables -------------------------------------------------------------------

bool RoutineHandle::running() const {
    return m_routines && m_routines->IsRunning(*this);
}

void RoutineHandle::Stop() const {
    if (m_routines) {
        m_routines->Stop(*this);
    }
}

// The awaitables find their scheduler and slot in the promise, which Start fills in before the
// first resume.
void Wait::await_suspend(Routine::Handle handle) const {
    handle.promise().routines->SuspendSeconds(handle.promise().slot, m_seconds);
}

void NextFrame::await_suspend(Routine::Handle handle) const {
    handle.promise().routines->Suspend(handle.promise().slot, Routines::Await::NextFrame);
}

void EndOfFrame::await_suspend(Routine::Handle handle) const {
    handle.promise().routines->Suspend(handle.promise().slot, Routines::Await::EndOfFrame);
}

void WebRequest::await_suspend(Routine::Handle handle) {
    // Remembered because await_resume receives no handle, yet must fetch the response from the
    // same slot.
    m_routines = handle.promise().routines;
    m_slot = handle.promise().slot;
    m_routines->SuspendWeb(m_slot, m_url, m_timeoutMs);
}

platform::HttpResponse WebRequest::await_resume() {
    return m_routines->TakeResponse(m_slot);
}

// --- scheduler -------------------------------------------------------------------------------

Routines::Routines(const Time& time, platform::Platform& platform)
    : m_time(time), m_platform(platform) {
    m_slots.reserve(kExpectedRoutines);
    m_freeSlots.reserve(kExpectedRoutines);
}

Routines::~Routines() {
    for (uint32_t i = 0; i < m_slots.size(); ++i) {
        // Destroy also cancels a request still under way, whose callback holds a pointer to this
        // scheduler.
        if (m_slots[i].frame) {
            Destroy(i);
        }
    }
}

RoutineHandle Routines::Start(const Behaviour& owner, Routine routine) {
    const Routine::Handle frame = routine.Release();
    if (!frame) {
        return {};
    }
    if (!CanOwnRoutines(owner)) {
        spdlog::error("Routines: '{}' is not active, routine not started",
                      owner.gameObject().name());
        // Release has taken the frame away from `routine`, so it must be destroyed by hand.
        frame.destroy();
        return {};
    }
    uint32_t index = 0;
    if (!m_freeSlots.empty()) {
        index = m_freeSlots.back();
        m_freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(m_slots.size());
        m_slots.emplace_back();
    }
    Slot& slot = m_slots[index];
    slot.frame = frame;
    slot.owner = &owner;
    slot.stopRequested = false;
    frame.promise().routines = this;
    frame.promise().slot = index;
    // Made before the first resume, because the routine may end during it and raise the slot's
    // generation. The returned handle then correctly reads as not running.
    const RoutineHandle handle(this, index, slot.generation);
    Resume(index);
    return handle;
}

bool Routines::IsRunning(RoutineHandle handle) const {
    if (handle.m_routines != this || handle.m_slot >= m_slots.size()) {
        return false;
    }
    const Slot& slot = m_slots[handle.m_slot];
    // Example: a routine in slot 3 with generation 0 ends, and the slot moves to generation 1. The
    // old handle still says 0, so it cannot stop a newer routine in slot 3.
    return slot.frame && slot.generation == handle.m_generation;
}

void Routines::Stop(RoutineHandle handle) {
    if (IsRunning(handle)) {
        StopSlot(handle.m_slot);
    }
}

void Routines::StopOwnedBy(const Behaviour& owner) {
    for (uint32_t i = 0; i < m_slots.size(); ++i) {
        if (m_slots[i].frame && m_slots[i].owner == &owner) {
            StopSlot(i);
        }
    }
}

void Routines::Update() {
    ++m_pass;
    // Slots added during the pass are left for a later one. A routine started in a reused slot is
    // held back by awaitPass, which equals m_pass if it awaited during this pass.
    const size_t count = m_slots.size();
    for (uint32_t i = 0; i < count; ++i) {
        const Slot& slot = m_slots[i];
        if (slot.frame && slot.awaitPass < m_pass && ReadyInUpdate(slot)) {
            Resume(i);
        }
    }
}

void Routines::EndOfFrame() {
    // This pass has its own number. If Update was pass 7, a routine that awaited EndOfFrame there
    // runs in pass 8. If it awaits EndOfFrame again, it stores 8 and waits for pass 10, the end of
    // the next frame.
    ++m_pass;
    const size_t count = m_slots.size();
    for (uint32_t i = 0; i < count; ++i) {
        const Slot& slot = m_slots[i];
        if (slot.frame && slot.await == Await::EndOfFrame && slot.awaitPass < m_pass) {
            Resume(i);
        }
    }
}

bool Routines::ReadyInUpdate(const Slot& slot) const {
    switch (slot.await) {
        case Await::NextFrame:
            // The frame check matters for a routine that awaited earlier in this frame, before the
            // pass began: the pass number alone would let it run at once.
            return slot.awaitFrame < m_time.frameCount;
        case Await::Seconds:
            // With resumeAt 0.5 and a time of 0.4999995, the tolerance gives 0.5000005 and the
            // wait is over.
            return slot.awaitFrame < m_time.frameCount &&
                   m_time.time + kTimeTolerance >= slot.resumeAt;
        case Await::Web:
            return slot.webDone;
        case Await::Nothing:
        case Await::EndOfFrame:
            return false;
    }
    return false;
}

void Routines::Suspend(uint32_t index, Await await) {
    Slot& slot = m_slots[index];
    slot.await = await;
    slot.awaitFrame = m_time.frameCount;
    slot.awaitPass = m_pass;
}

void Routines::SuspendSeconds(uint32_t index, float seconds) {
    Suspend(index, Await::Seconds);
    m_slots[index].resumeAt = m_time.time + seconds;
}

void Routines::SuspendWeb(uint32_t index, const std::string& url, int timeoutMs) {
    Suspend(index, Await::Web);
    Slot& slot = m_slots[index];
    // Cleared before the request goes out, so that an answer delivered during HttpGet itself would
    // still count.
    slot.webDone = false;
    const uint32_t generation = slot.generation;
    slot.httpRequest = m_platform.HttpGet(
        url, timeoutMs, [this, index, generation](const platform::HttpResponse& response) {
            // The callback looks the slot up by index because the vector may have moved. An answer
            // for a routine that has since ended fails the generation check and is dropped.
            Slot& waiting = m_slots[index];
            if (waiting.frame && waiting.generation == generation && waiting.await == Await::Web) {
                waiting.response = response;
                waiting.webDone = true;
            }
        });
}

platform::HttpResponse Routines::TakeResponse(uint32_t index) {
    // Leaves an empty response behind, so the slot does not hold on to the body.
    return std::exchange(m_slots[index].response, {});
}

void Routines::Resume(uint32_t index) {
    const Routine::Handle frame = m_slots[index].frame;
    // The old wait is cleared before the routine runs; its next co_await writes the new one
    // through Suspend.
    m_slots[index].await = Await::Nothing;
    m_slots[index].resuming = true;
    frame.resume();
    // The routine may have started others: the slot vector may have moved.
    Slot& slot = m_slots[index];
    slot.resuming = false;
    // A routine that asked to stop is now suspended, so its frame may be destroyed. If it stopped
    // at a new web request, Destroy cancels that too.
    if (frame.done() || slot.stopRequested) {
        Destroy(index);
    }
}

// A coroutine that is running must not be destroyed. This also covers indirect stops, such as a
// routine whose own call leads to StopOwnedBy for its owner.
void Routines::StopSlot(uint32_t index) {
    if (m_slots[index].resuming) {
        // A routine that stops itself ends at its next await.
        m_slots[index].stopRequested = true;
        return;
    }
    Destroy(index);
}

void Routines::Destroy(uint32_t index) {
    Slot& slot = m_slots[index];
    if (slot.await == Await::Web && !slot.webDone) {
        m_platform.CancelHttp(slot.httpRequest);
    }
    // The handle is copied out because the slot is emptied and back on the free list before the
    // frame goes. A destructor that starts a new routine may therefore take this very slot, so
    // `slot` must not be used after the destroy.
    const Routine::Handle frame = slot.frame;
    slot.frame = {};
    slot.owner = nullptr;
    slot.await = Await::Nothing;
    slot.webDone = false;
    slot.stopRequested = false;
    slot.response = {};
    ++slot.generation;
    m_freeSlots.push_back(index);
    // Last: destructors of the routine's locals may call back into the scheduler.
    frame.destroy();
}

}  // namespace engine
