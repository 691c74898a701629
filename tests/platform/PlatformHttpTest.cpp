/*
 * Tests the web requests of DesktopPlatform against a LoopbackServer, so no outside network is
 * needed. HttpGetBlocking returns its response directly, while HttpGet hands the work on and runs
 * its callback inside a later Poll, which the tests call themselves, often through PollUntil. The
 * last test takes a request through a coroutine that Host::Step drives. Across the tests, a status
 * of 0 with an error text means that no usable answer came, whereas a 404 is a normal answer with
 * an empty error.
 */
#include "LoopbackServer.h"

#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/platform/DesktopPlatform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

namespace {

using engine::platform::DesktopPlatform;
using engine::platform::HttpResponse;
namespace fs = std::filesystem;

// Results of the worker thread need real time to arrive; this bounds the wait.
constexpr auto kPatience = std::chrono::seconds(10);

// Callbacks run inside Poll on this thread, so the condition may read plain local variables
// without a lock. It is checked once more at the end, so a result delivered by the last Poll
// before the deadline still counts.
bool PollUntil(engine::platform::Platform& platform, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        platform.Poll();
        std::this_thread::yield();
    }
    return done();
}

class PlatformHttpTest : public ::testing::Test {
protected:
    // The replies cover a plain page, an unusual success code that must come through unchanged, a
    // redirect within the server and one that leaves HTTP.
    PlatformHttpTest()
        : server({{"/ok", LoopbackServer::Reply(200, "<html>roost marker</html>")},
                  {"/almost", LoopbackServer::Reply(299, "odd")},
                  {"/moved", LoopbackServer::Reply(302, "", "Location: /ok\r\n")},
                  {"/to-file",
                   LoopbackServer::Reply(302, "", "Location: file:///etc/hostname\r\n")}}) {
        // Loopback requests must not wander off to a proxy of the machine.
        for (const char* name : {"http_proxy", "https_proxy", "all_proxy", "ALL_PROXY"}) {
            unsetenv(name);
        }
        dataFolder = fs::temp_directory_path() / ("tumbleroost-http-" + std::to_string(getpid()));
        platform = std::make_unique<DesktopPlatform>(dataFolder);
    }
    ~PlatformHttpTest() override {
        // The platform goes before its folder is deleted, and before the server, which is a member
        // and is destroyed later. If a test has moved the platform away, the reset does nothing.
        platform.reset();
        fs::remove_all(dataFolder);
    }

    LoopbackServer server;
    fs::path dataFolder;
    std::unique_ptr<DesktopPlatform> platform;
};

struct BlockingCase {
    const char* path;
    int status;
    const char* body;
};

// Names a failing case by its path in the test output.
void PrintTo(const BlockingCase& c, std::ostream* os) {
    *os << c.path;
}

class PlatformBlockingGetTest : public PlatformHttpTest,
                                public ::testing::WithParamInterface<BlockingCase> {};

TEST_P(PlatformBlockingGetTest, ReturnsStatusAndBody) {
    const HttpResponse response = platform->HttpGetBlocking(server.Url(GetParam().path), 5000);
    EXPECT_EQ(response.status, GetParam().status);
    EXPECT_EQ(response.body, GetParam().body);
    // Holds for the 404 case as well: the error is about the transfer, not about the status.
    EXPECT_EQ(response.error, "");
}

// "/moved" answers 302 with a relative Location. The client follows it and reports the 200 and the
// body of "/ok", so the redirect itself is not visible to the caller.
INSTANTIATE_TEST_SUITE_P(
    Answers, PlatformBlockingGetTest,
    ::testing::Values(BlockingCase{"/ok", 200, "<html>roost marker</html>"},
                      BlockingCase{"/almost", 299, "odd"}, BlockingCase{"/nothing-here", 404, ""},
                      BlockingCase{"/moved", 200, "<html>roost marker</html>"}));

TEST_F(PlatformHttpTest, BlockingGetGivesUpAtItsTimeOut) {
    const auto start = std::chrono::steady_clock::now();
    const HttpResponse response = platform->HttpGetBlocking(server.Url("/silent"), 300);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(response.status, 0);
    EXPECT_NE(response.error.find("timed out"), std::string::npos) << response.error;
    // Ten times the limit leaves room for a slow machine, yet still shows that the call ended
    // because of its own time-out.
    EXPECT_LT(waited, std::chrono::seconds(3));
}

TEST_F(PlatformHttpTest, RedirectsOutsideHttpAreRefused) {
    // The first address is ordinary HTTP and passes, so the refusal has to happen while the
    // redirect is followed. The file's content must not turn up as the body.
    const HttpResponse response = platform->HttpGetBlocking(server.Url("/to-file"), 5000);
    EXPECT_EQ(response.status, 0);
    EXPECT_EQ(response.body, "");
    EXPECT_FALSE(response.error.empty());
}

TEST_F(PlatformHttpTest, AsyncResultsArriveOnlyInPollOnTheCallingThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<HttpResponse> responses;
    std::vector<std::thread::id> threads;
    for (const char* path : {"/ok", "/almost"}) {
        platform->HttpGet(server.Url(path), 5000, [&](const HttpResponse& response) {
            responses.push_back(response);
            threads.push_back(std::this_thread::get_id());
        });
    }
    EXPECT_TRUE(responses.empty()) << "nothing is delivered inside the request call";
    // Asserted because both entries are indexed below. They are expected in the order of the
    // requests.
    ASSERT_TRUE(PollUntil(*platform, [&] { return responses.size() == 2; }));
    EXPECT_EQ(responses[0].status, 200);
    EXPECT_EQ(responses[0].body, "<html>roost marker</html>");
    EXPECT_EQ(responses[1].status, 299);
    EXPECT_EQ(threads, (std::vector<std::thread::id>{mainThread, mainThread}));
}

TEST_F(PlatformHttpTest, AsyncTimeOutAndCancelledRequests) {
    bool cancelledCalled = false;
    HttpResponse late;
    bool lateDone = false;
    HttpResponse after;
    bool afterDone = false;
    const auto cancelled = platform->HttpGet(server.Url("/ok"), 5000,
                                             [&](const HttpResponse&) { cancelledCalled = true; });
    // The callback must stay silent however far the request has got by now.
    platform->CancelHttp(cancelled);
    platform->HttpGet(server.Url("/silent"), 200, [&](const HttpResponse& response) {
        late = response;
        lateDone = true;
    });
    // One worker runs requests in order: once this one is back, the others are too.
    platform->HttpGet(server.Url("/almost"), 5000, [&](const HttpResponse& response) {
        after = response;
        afterDone = true;
    });
    ASSERT_TRUE(PollUntil(*platform, [&] { return afterDone; }));
    // Means something only after the later request has finished; before that, the callback might
    // simply not have run yet.
    EXPECT_FALSE(cancelledCalled);
    EXPECT_TRUE(lateDone);
    EXPECT_EQ(late.status, 0);
    EXPECT_NE(late.error.find("timed out"), std::string::npos) << late.error;
    EXPECT_EQ(after.status, 299);
}

TEST_F(PlatformHttpTest, RefusedAddressesNeverReachTheNetwork) {
    bool done = false;
    HttpResponse refused;
    platform->HttpGet("file:///etc/hostname", 5000, [&](const HttpResponse& response) {
        refused = response;
        done = true;
    });
    // Even a refusal that needs no network is not delivered inside the call. A single Poll is then
    // enough, with no waiting.
    EXPECT_FALSE(done);
    platform->Poll();
    EXPECT_TRUE(done);
    EXPECT_EQ(refused.status, 0);
    EXPECT_EQ(refused.error, "refused address");
    EXPECT_EQ(platform->HttpGetBlocking("ftp://127.0.0.1/", 5000).error, "refused address");
    EXPECT_EQ(server.served(), 0);
}

// An empty component, there because a routine is started on an owner.
class Fetcher : public engine::Cloneable<Fetcher> {};

// The address is taken by value so that the coroutine keeps its own copy: it is suspended while
// the caller's temporary string is destroyed. The two references must outlive the routine, which
// is why the test declares their targets outside the host's block.
engine::Routine FetchInto(std::string url, HttpResponse& into, bool& done) {
    into = co_await engine::WebRequest(url, 5000);
    done = true;
}

TEST_F(PlatformHttpTest, RoutineAwaitsARealRequest) {
    HttpResponse response;
    bool done = false;
    {
        engine::HostConfig config;
        // The host takes over the platform, leaving the fixture's pointer empty.
        config.platform = std::move(platform);
        engine::Host host(std::move(config));
        Fetcher& owner = host.scene().CreateObject("Fetcher").AddComponent<Fetcher>();
        host.routines().Start(owner, FetchInto(server.Url("/ok"), response, done));
        // The loop is bounded by real time and not by a number of steps, because the answer comes
        // over a real socket.
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (!done && std::chrono::steady_clock::now() < deadline) {
            host.Step(1);
            std::this_thread::yield();
        }
    }
    ASSERT_TRUE(done);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "<html>roost marker</html>");
}

}  // namespace
