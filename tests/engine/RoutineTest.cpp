/*
 * Checks how coroutines run as routines of a behaviour: when they start, in which frame each kind
 * of await resumes, and what ends them. A test starts a routine on an Owner, advances the host
 * with Step and looks at what the routine wrote through its references. The log capture and the
 * frame pool are shared by the whole process, so tests clear the one and compare the other with a
 * count taken beforehand.
 */
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/RoutineFramePool.h"
#include "engine/Scene.h"
#include "engine/platform/RecordingPlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::Host;
using engine::Routine;
using engine::RoutineHandle;
using Transcript = std::vector<std::string>;

// A behaviour that can start routines from within its own Update and log its updates, so that
// tests can place a start or a resume exactly within a frame.
class Owner : public engine::Cloneable<Owner> {
public:
    // Runs in this behaviour's Update, once, when the given frame comes.
    std::function<void(Owner&)> onUpdate;
    // Frame counts start at 0, so -1 matches none and leaves onUpdate unused.
    int64_t updateFrame = -1;
    Transcript* transcript = nullptr;

    void Update() override {
        const int64_t frame = host().time().frameCount;
        if (transcript) {
            transcript->push_back("update " + std::to_string(frame));
        }
        if (onUpdate && frame == updateFrame) {
            onUpdate(*this);
        }
    }
};

// Marks its flag when the routine frame holding it is destroyed.
struct FrameSentinel {
    bool* destroyed;
    // The flag lies outside the coroutine frame, so it can still be read after the frame is gone.
    ~FrameSentinel() { *destroyed = true; }
};

// Reads the current host because the coroutines below are free functions without one of their own.
int64_t Frame() {
    return Host::Current()->time().frameCount;
}

// Loops until it is stopped from outside. It counts once inside Start and once per frame after
// that, so three steps give 4. Both references must outlive the routine.
Routine CountFrames(int& resumes, bool& frameDestroyed) {
    // A local of a coroutine lives in its frame, so destroying a suspended routine runs this
    // destructor too.
    FrameSentinel sentinel{&frameDestroyed};
    for (;;) {
        ++resumes;
        co_await engine::NextFrame();
    }
}

// Still awaits after the last record, so the routine finishes one frame later than its last entry.
Routine RecordFrames(std::vector<int64_t>& frames, int count) {
    for (int i = 0; i < count; ++i) {
        frames.push_back(Frame());
        co_await engine::NextFrame();
    }
}

Routine WaitThenRecord(float seconds, int64_t& resumedAt) {
    co_await engine::Wait(seconds);
    resumedAt = Frame();
}

// The text is taken by value because the routine outlives the caller's temporary string; a
// reference would dangle after the first await. Each round awaits before it writes, so starting it
// adds no entry.
Routine Note(Transcript& transcript, std::string what, bool endOfFrame, int times) {
    for (int i = 0; i < times; ++i) {
        if (endOfFrame) {
            co_await engine::EndOfFrame();
        } else {
            co_await engine::NextFrame();
        }
        transcript.push_back(what + " " + std::to_string(Frame()));
    }
}

Routine Fetch(std::string url, engine::platform::HttpResponse& response, int64_t& resumedAt,
              bool& frameDestroyed) {
    FrameSentinel sentinel{&frameDestroyed};
    // The response is assigned on resuming, so a routine stopped during the request leaves it as
    // it was.
    response = co_await engine::WebRequest(url, 5000);
    resumedAt = Frame();
}

// The counters and flags are declared before the host. Members are destroyed in reverse order, so
// the host and its routines go first, while the sentinels can still write to their flags.
class RoutineTest : public ::testing::Test {
protected:
    Owner& MakeOwner(const std::string& name, GameObject* parent = nullptr) {
        return host.scene().CreateObject(name, parent).AddComponent<Owner>();
    }
    engine::Routines& routines() { return host.routines(); }
    engine::platform::RecordingPlatform& platform() {
        // The cast to a reference throws if the default host does not use the recording platform,
        // rather than yielding null.
        return dynamic_cast<engine::platform::RecordingPlatform&>(host.platform());
    }

    // Routines that outlive a test body write here while the host shuts down.
    int resumes = 0;
    int otherResumes = 0;
    bool frameDestroyed = false;
    bool otherDestroyed = false;
    Host host;
};

struct StopCase {
    const char* name;
    // Ends the owner's activity: acts on the owner's object, its parent or the behaviour.
    std::function<void(Host&, Owner&, GameObject& parent)> end;
};

// Lets GoogleTest print the name of a failing case instead of its raw bytes.
void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

class RoutineStopTest : public RoutineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RoutineStopTest, RoutineEndsWithItsOwnersActivity) {
    GameObject& parent = host.scene().CreateObject("Parent");
    Owner& owner = MakeOwner("Child", &parent);
    const RoutineHandle handle = routines().Start(owner, CountFrames(resumes, frameDestroyed));
    host.Step(3);
    ASSERT_EQ(resumes, 4);
    ASSERT_TRUE(handle.running());

    GetParam().end(host, owner, parent);
    // Gives each way of ending one frame to take effect. That deactivation works without a step is
    // checked separately by DeactivationDestroysTheFrameAtOnce.
    host.Step(1);
    EXPECT_TRUE(frameDestroyed) << GetParam().name;
    EXPECT_FALSE(handle.running());
    // Taken after the step, so this test does not fix whether the routine resumed once more in
    // that frame.
    const int resumesAtStop = resumes;
    host.Step(3);
    EXPECT_EQ(resumes, resumesAtStop) << "a stopped routine never resumes";
    EXPECT_EQ(routines().runningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Owners, RoutineStopTest,
    ::testing::Values(
        StopCase{"deactivate",
                 [](Host&, Owner& o, GameObject&) { o.gameObject().SetActive(false); }},
        StopCase{"deactivate parent", [](Host&, Owner&, GameObject& p) { p.SetActive(false); }},
        StopCase{"disable", [](Host&, Owner& o, GameObject&) { o.SetEnabled(false); }},
        StopCase{"destroy",
                 [](Host& h, Owner& o, GameObject&) { h.scene().Destroy(o.gameObject()); }},
        StopCase{"destroy parent", [](Host& h, Owner&, GameObject& p) { h.scene().Destroy(p); }}),
    [](const auto& info) {
        // GoogleTest accepts letters, digits and underscores in a case name, so the spaces have to
        // go.
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(RoutineTest, DeactivationDestroysTheFrameAtOnce) {
    Owner& owner = MakeOwner("A");
    routines().Start(owner, CountFrames(resumes, frameDestroyed));
    owner.gameObject().SetActive(false);
    EXPECT_TRUE(frameDestroyed);
    owner.gameObject().SetActive(true);
    host.Step(2);
    // The one count comes from Start itself.
    EXPECT_EQ(resumes, 1) << "reactivation does not revive the routine";
}

TEST_F(RoutineTest, OtherOwnersRoutinesKeepRunning) {
    Owner& first = MakeOwner("A");
    Owner& second = MakeOwner("B");
    routines().Start(first, CountFrames(resumes, frameDestroyed));
    routines().Start(second, CountFrames(otherResumes, otherDestroyed));
    first.gameObject().SetActive(false);
    host.Step(2);
    EXPECT_TRUE(frameDestroyed);
    EXPECT_FALSE(otherDestroyed);
    // One count from Start and one for each of the two steps.
    EXPECT_EQ(otherResumes, 3);
}

TEST_F(RoutineTest, StartRunsAtOnceAndNextFrameResumesOncePerFrame) {
    Owner& owner = MakeOwner("A");
    host.Step(2);
    std::vector<int64_t> frames;
    routines().Start(owner, RecordFrames(frames, 4));
    EXPECT_EQ(frames, (std::vector<int64_t>{2}));
    // Three steps complete the list, a fourth lets the routine leave its last await and finish,
    // and the fifth shows that nothing more is added.
    host.Step(5);
    EXPECT_EQ(frames, (std::vector<int64_t>{2, 3, 4, 5}));
    EXPECT_EQ(routines().runningCount(), 0u) << "a finished routine frees its slot";
}

TEST_F(RoutineTest, RoutineStartedInAnUpdateResumesTheNextFrame) {
    Owner& owner = MakeOwner("A");
    std::vector<int64_t> frames;
    owner.updateFrame = 3;
    owner.onUpdate = [&](Owner& self) {
        self.host().routines().Start(self, RecordFrames(frames, 3));
    };
    host.Step(6);
    // Routines resume after the updates of a frame, yet one started during frame 3 must wait for
    // frame 4. Resuming in the same frame would record 3 twice.
    EXPECT_EQ(frames, (std::vector<int64_t>{3, 4, 5}));
}

struct WaitCase {
    float timeScale;
    float seconds;
    // The first frame in which the routine runs again, counted from a start at frame 0. A frame
    // lasts 1/60 s before scaling, so 0.5 s at scale 0.5 takes 0.5 / 0.5 * 60 = 60 frames.
    int64_t resumeFrame;
};

void PrintTo(const WaitCase& c, std::ostream* os) {
    *os << c.seconds << " s at scale " << c.timeScale;
}

class RoutineWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTest, WaitFollowsScaledTime) {
    const WaitCase& c = GetParam();
    Owner& owner = MakeOwner("A");
    host.time().timeScale = c.timeScale;
    int64_t resumedAt = -1;
    routines().Start(owner, WaitThenRecord(c.seconds, resumedAt));
    // For a wait of zero or less this steps 0 frames, which shows that even such a wait does not
    // finish within Start.
    host.Step(static_cast<int>(c.resumeFrame) - 1);
    EXPECT_EQ(resumedAt, -1) << "still waiting one frame before";
    host.Step(1);
    EXPECT_EQ(resumedAt, c.resumeFrame);
}

// The values in a row are scale, seconds and resume frame. The last two rows show that a zero or
// negative wait still costs one frame.
INSTANTIATE_TEST_SUITE_P(Waits, RoutineWaitTest,
                         ::testing::Values(WaitCase{1.f, 0.5f, 30}, WaitCase{0.5f, 0.5f, 60},
                                           WaitCase{2.f, 1.f, 30}, WaitCase{1.f, 0.1f, 6},
                                           WaitCase{1.f, 0.f, 1}, WaitCase{1.f, -1.f, 1}));

TEST_F(RoutineTest, WaitDoesNotAdvanceWhileTimeIsStopped) {
    Owner& owner = MakeOwner("A");
    int64_t resumedAt = -1;
    routines().Start(owner, WaitThenRecord(0.25f, resumedAt));
    // Set after the wait has begun, so a wait whose end was fixed in real time at the start would
    // fail here.
    host.time().timeScale = 0.f;
    host.Step(100);
    EXPECT_EQ(resumedAt, -1);
    host.time().timeScale = 1.f;
    host.Step(15);
    // 100 stopped frames add nothing, then 0.25 s at 60 frames a second takes 15 more.
    EXPECT_EQ(resumedAt, 115);
}

TEST_F(RoutineTest, EndOfFrameComesAfterUpdatesAndTheRoutinePass) {
    Transcript transcript;
    Owner& owner = MakeOwner("A");
    owner.transcript = &transcript;
    // Started before the other routine but expected after it, so the order must come from the
    // phase of the frame and not from the order of starting.
    routines().Start(owner, Note(transcript, "eof", true, 2));
    routines().Start(owner, Note(transcript, "next", false, 2));
    host.Step(2);
    EXPECT_EQ(transcript,
              (Transcript{"update 1", "next 1", "eof 1", "update 2", "next 2", "eof 2"}));
}

TEST_F(RoutineTest, EndOfFrameAwaitedInAnUpdateResumesThatSameFrame) {
    Transcript transcript;
    Owner& owner = MakeOwner("A");
    owner.updateFrame = 2;
    owner.onUpdate = [&](Owner& self) {
        self.host().routines().Start(self, Note(transcript, "eof", true, 2));
    };
    host.Step(4);
    // The first await, made in the update, ends in the same frame. The second is made during the
    // end-of-frame pass and must wait for the next one, or that pass could go on without end.
    EXPECT_EQ(transcript, (Transcript{"eof 2", "eof 3"}));
}

TEST_F(RoutineTest, WebRequestResumesWithTheResponseInTheFrameItArrives) {
    const std::string url = "http://games.example/store/apps/details?id=com.orvo.other";
    platform().SetHttpAnswer(url, {.status = 404, .body = "gone", .error = {}});
    Owner& owner = MakeOwner("A");
    engine::platform::HttpResponse response;
    int64_t resumedAt = -1;
    routines().Start(owner, Fetch(url, response, resumedAt, frameDestroyed));
    // The request goes out within Start, as the routine runs up to its first suspension there.
    ASSERT_EQ(platform().httpCalls().size(), 1u);
    EXPECT_EQ(platform().httpCalls()[0].timeoutMs, 5000);
    EXPECT_FALSE(platform().httpCalls()[0].blocking);
    EXPECT_EQ(resumedAt, -1) << "the answer comes with a later poll";

    host.Step(1);
    EXPECT_EQ(resumedAt, 1);
    EXPECT_EQ(response.status, 404);
    EXPECT_EQ(response.body, "gone");
    EXPECT_TRUE(frameDestroyed);
}

TEST_F(RoutineTest, RoutineStoppedWhileAwaitingTheWebIgnoresTheLateAnswer) {
    const std::string url = "https://games.example/a";
    platform().SetHttpAnswer(url, {.status = 200, .body = "ok", .error = {}});
    Owner& owner = MakeOwner("A");
    engine::platform::HttpResponse response;
    int64_t resumedAt = -1;
    routines().Start(owner, Fetch(url, response, resumedAt, frameDestroyed));
    owner.gameObject().SetActive(false);
    EXPECT_TRUE(frameDestroyed);
    // The freed slot is taken by a new routine before the old answer arrives.
    owner.gameObject().SetActive(true);
    // If the late answer went by slot alone, it would wake this routine instead and add a count.
    routines().Start(owner, CountFrames(otherResumes, otherDestroyed));
    host.Step(2);
    EXPECT_EQ(resumedAt, -1);
    EXPECT_EQ(response.status, 0);
    // One count from Start and two from the steps, with none caused by the answer.
    EXPECT_EQ(otherResumes, 3);
}

TEST_F(RoutineTest, HandleStopsOnlyItsOwnRoutine) {
    Owner& owner = MakeOwner("A");
    const RoutineHandle first = routines().Start(owner, CountFrames(resumes, frameDestroyed));
    first.Stop();
    EXPECT_TRUE(frameDestroyed);
    const RoutineHandle second = routines().Start(owner, CountFrames(otherResumes, otherDestroyed));
    // By now the slot may belong to the second routine, so the handle has to recognise that its
    // own routine is over and do nothing.
    first.Stop();
    EXPECT_FALSE(first.running());
    EXPECT_TRUE(second.running()) << "a stale handle does not stop the slot's next routine";
    host.Step(1);
    EXPECT_EQ(otherResumes, 2);
}

// Ends its own owner while running. A coroutine cannot have its frame destroyed beneath it, so the
// lines up to the next await still run and the routine ends there.
Routine DeactivateOwnerThenWait(Owner& owner, Transcript& transcript) {
    transcript.push_back("before");
    owner.gameObject().SetActive(false);
    transcript.push_back("after deactivation");
    co_await engine::NextFrame();
    transcript.push_back("never");
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnerEndsAtItsNextAwait) {
    Owner& owner = MakeOwner("A");
    Transcript transcript;
    const RoutineHandle handle =
        routines().Start(owner, DeactivateOwnerThenWait(owner, transcript));
    host.Step(2);
    EXPECT_EQ(transcript, (Transcript{"before", "after deactivation"}));
    EXPECT_FALSE(handle.running());
}

TEST_F(RoutineTest, InactiveOwnerGetsNoRoutine) {
    Owner& owner = MakeOwner("Sleeper");
    owner.gameObject().SetActive(false);
    engine::LogCapture::Instance().Clear();
    // Counted before the call to CountFrames, because that call already takes a frame from the
    // pool, before Start can refuse it.
    const size_t framesInUse = engine::RoutineFramePool::Instance().blocksInUse();
    const RoutineHandle handle = routines().Start(owner, CountFrames(resumes, frameDestroyed));
    EXPECT_FALSE(handle.running());
    // The body has not begun, so no sentinel exists to set frameDestroyed. The pool's count is
    // what shows that the frame was released.
    EXPECT_EQ(resumes, 0);
    EXPECT_EQ(engine::RoutineFramePool::Instance().blocksInUse(), framesInUse)
        << "the unstarted frame is released";
    EXPECT_TRUE(engine::LogCapture::Instance().Contains(
        "Routines: 'Sleeper' is not active, routine not started"));
}

// Awaits first, so the exception arises while the host steps and not inside Start.
Routine Throw() {
    co_await engine::NextFrame();
    throw std::runtime_error("bad data");
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineWithAnErrorLine) {
    Owner& owner = MakeOwner("A");
    engine::LogCapture::Instance().Clear();
    const RoutineHandle handle = routines().Start(owner, Throw());
    host.Step(1);
    EXPECT_FALSE(handle.running());
    EXPECT_TRUE(
        engine::LogCapture::Instance().Contains("Routine stopped by an exception: bad data"));
}

TEST_F(RoutineTest, FramesComeFromThePoolAndReuseIt) {
    Owner& owner = MakeOwner("A");
    auto& pool = engine::RoutineFramePool::Instance();
    std::vector<int64_t> frames;
    const size_t inUse = pool.blocksInUse();
    routines().Start(owner, RecordFrames(frames, 2));
    EXPECT_EQ(pool.blocksInUse(), inUse + 1);
    // The first step records the second entry and the second lets the routine finish and return
    // its block.
    host.Step(2);
    EXPECT_EQ(pool.blocksInUse(), inUse);

    // Read after one routine has come and gone, so that growth on first use is not counted.
    const size_t owned = pool.blocksOwned();
    // Each round has two frames alive at once and ends both in its single step. A block that was
    // not returned or not reused would make the pool grow within 200 rounds.
    for (int round = 0; round < 200; ++round) {
        routines().Start(owner, RecordFrames(frames, 1));
        routines().Start(owner, RecordFrames(frames, 1));
        host.Step(1);
    }
    EXPECT_EQ(pool.blocksOwned(), owned) << "steady state takes no new blocks";
    EXPECT_EQ(pool.blocksInUse(), inUse);
}

}  // namespace
