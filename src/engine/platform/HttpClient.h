#pragma once

#include "engine/platform/HttpResponse.h"

#include <atomic>
#include <cstddef>
#include <string>

namespace engine::platform {

// One HTTP GET on the calling thread (libcurl): redirects followed within http and https,
// the whole exchange bounded by the time-out, the body bounded in size.
class HttpClient {
public:
    static constexpr std::size_t kMaxBodyBytes = std::size_t{8} << 20;
    static constexpr int kMaxRedirects = 5;

    // `abort`, when given and set, ends a transfer early with an error.
    static HttpResponse Get(const std::string& url, int timeoutMs,
                            const std::atomic<bool>* abort = nullptr);
};

}  // namespace engine::platform
