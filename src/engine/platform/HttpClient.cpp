/*
 * Performs one blocking GET with a fresh curl handle and turns the outcome into an HttpResponse.
 * While curl_easy_perform runs, it calls OnData and OnProgress on the same thread, and both share
 * the Transfer on Get's stack. OnData collects the body and OnProgress watches the caller's abort
 * flag; either can end the transfer early.
 */
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace engine::platform {

namespace {

struct Transfer {
    std::string body;
    bool tooLarge = false;
    const std::atomic<bool>* abort = nullptr;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // The limit is 8 << 20, or 8388608 bytes, counted after curl has undone any compression.
    // Returning fewer bytes than were offered makes curl stop with a write error, and tooLarge
    // lets Get name the real cause.
    if (transfer.body.size() + bytes > HttpClient::kMaxBodyBytes) {
        transfer.tooLarge = true;
        return 0;
    }
    transfer.body.append(data, bytes);
    return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& transfer = *static_cast<Transfer*>(user);
    // A nonzero result makes curl abort the transfer. The flag is atomic since another thread may
    // set it.
    return transfer.abort && transfer.abort->load() ? 1 : 0;
}

void InitCurlOnce() {
    static std::once_flag once;
    // Get can be entered from several threads at once, and call_once makes the later ones wait
    // until the global set-up is done.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpResponse HttpClient::Get(const std::string& url, int timeoutMs,
                             const std::atomic<bool>* abort) {
    InitCurlOnce();
    CURL* curl = curl_easy_init();
    if (!curl) {
        return HttpResponse{.status = 0, .body = {}, .error = "cannot create an HTTP handle"};
    }
    Transfer transfer;
    transfer.abort = abort;
    char errorText[CURL_ERROR_SIZE] = {};
    // curl reads 0 as its default instead of an immediate time-out, so zero and negative values
    // become 1 ms. The type is long because curl_easy_setopt expects that for numbers.
    const long timeout = std::max(1, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    // Signals cannot carry time-outs across threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeout);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeout);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, long{kMaxRedirects});
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Tumbleroost");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    // Progress calls are off by default; without this OnProgress would not run and abort would
    // have no effect.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);

    HttpResponse response;
    const CURLcode rc = curl_easy_perform(curl);
    // CURLE_OK means that an exchange took place, not that it went well: a 404 comes through here
    // with its status and body. On failure status stays 0 and a partial body is discarded.
    if (rc == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        response.body = std::move(transfer.body);
    } else if (transfer.tooLarge) {
        response.error = "response body too large";
    } else {
        response.error = errorText[0] ? errorText : curl_easy_strerror(rc);
    }
    curl_easy_cleanup(curl);
    return response;
}

}  // namespace engine::platform
