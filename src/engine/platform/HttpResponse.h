#pragma once

#include <string>

namespace engine::platform {

// Outcome of one HTTP GET. `status` is the server's code (0 when no answer arrived);
// `error` says why the exchange failed and is empty when a response was received.
struct HttpResponse {
    int status = 0;
    std::string body;
    std::string error;

    bool received() const { return status != 0; }
};

}  // namespace engine::platform
