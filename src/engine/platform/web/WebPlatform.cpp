/*
 * Carries out the engine's platform requests through browser calls. Small JavaScript functions
 * reach the navigator, clipboard and share sheet, while HTTP goes through emscripten's fetch.
 * DoHttpGet hands the browser a heap context holding the request id and returns; OnFetchDone later
 * takes the context back, turns the fetch into an HttpResponse and passes it to the live platform
 * through g_live. The constructor sets that pointer and the destructor clears it, so a fetch
 * outliving the platform still frees its memory but delivers nothing. What a page cannot do
 * answers at once with false or an error.
 */
#include "engine/platform/web/WebPlatform.h"

#include "engine/platform/HttpClient.h"
#include "engine/platform/Validation.h"

#include <emscripten.h>
#include <emscripten/fetch.h>
#include <spdlog/spdlog.h>

#include <cstring>
#include <memory>

namespace engine::platform {

namespace {

// The platform fetches complete into; null once it is gone (late answers are dropped).
WebPlatform* g_live = nullptr;

// clang-format off
EM_JS(int, JsOnLine, (), { return navigator.onLine ? 1 : 0; });

// Without "noopener", which would hide whether a blocker stopped it; the opener is cut instead.
EM_JS(int, JsOpenInNewTab, (const char* url), {
    const opened = window.open(UTF8ToString(url), '_blank');
    if (!opened) return 0;
    opened.opener = null;
    return 1;
});

// The write is asynchronous, so a refusal shows up as a console warning and never reaches the C++
// caller.
EM_JS(void, JsCopyText, (const char* text), {
    const value = UTF8ToString(text);
    if (!navigator.clipboard) {
        console.warn('Platform: this browser gives the page no clipboard');
        return;
    }
    navigator.clipboard.writeText(value).catch(function (error) {
        console.warn('Platform: the clipboard refused the text: ' + error);
    });
});

// The picture through the share sheet when the browser has one that takes files, else as a
// download; the text goes along (on the clipboard when downloading).
EM_JS(int, JsShare, (const char* path, const char* text, const char* title, const char* type), {
    const file = UTF8ToString(path);
    const words = UTF8ToString(text);
    const heading = UTF8ToString(title);
    const mime = UTF8ToString(type) || 'image/png';
    const name = file.split('/').pop() || 'tumbleroost.png';
    let parts = [];
    if (file) {
        // FS.readFile throws when the file is missing. With text to send, the share goes on
        // without the picture; with neither, it fails with 0.
        try {
            parts = [new File([FS.readFile(file)], name, {type: mime})];
        } catch (error) {
            console.warn('Platform: cannot read ' + file + ' to share: ' + error);
            if (!words) return 0;
        }
    }
    const data = {title: heading, text: words};
    if (parts.length) data.files = parts;
    if (navigator.share && (!navigator.canShare || navigator.canShare(data))) {
        // The promise also rejects when the player closes the sheet, so that is logged as
        // information. The result is already 1 by then: it means the sheet was asked for, not that
        // anything was shared.
        navigator.share(data).catch(function (error) {
            console.info('Platform: share ended: ' + error);
        });
        return 1;
    }
    if (parts.length) {
        // A browser starts a download from script through a clicked link, so a temporary one is
        // added to the page and removed again.
        const link = document.createElement('a');
        link.href = URL.createObjectURL(parts[0]);
        link.download = name;
        document.body.appendChild(link);
        link.click();
        link.remove();
        // The download may still be reading the blob after the click returns, so its URL stays
        // valid for a minute before the memory is released.
        setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
    }
    if (words && navigator.clipboard) navigator.clipboard.writeText(words).catch(function () {});
    return 1;
});
// clang-format on

struct FetchContext {
    Platform::HttpRequestId id = 0;
};

// Status 0 means that no usable answer came, and error then says why. An HTTP failure such as 404
// keeps its status and body and leaves error unset here.
HttpResponse ResponseOf(const emscripten_fetch_t& fetch) {
    HttpResponse response;
    response.status = fetch.status;
    if (fetch.status == 0) {
        response.error = fetch.statusText[0] != '\0' ? fetch.statusText : "no answer";
        return response;
    }
    // Checked before the copy, so an oversized body is never duplicated. A body of exactly
    // kMaxBodyBytes still passes.
    if (fetch.numBytes > HttpClient::kMaxBodyBytes) {
        return HttpResponse{.status = 0, .body = {}, .error = "body too large"};
    }
    response.body.assign(fetch.data, static_cast<size_t>(fetch.numBytes));
    return response;
}

// Serves success and failure alike. The unique_ptr takes over the context allocated in DoHttpGet,
// so it is freed even when no platform is left to answer.
void OnFetchDone(emscripten_fetch_t* fetch) {
    const std::unique_ptr<FetchContext> context(static_cast<FetchContext*>(fetch->userData));
    if (g_live) {
        g_live->FetchDone(context->id, ResponseOf(*fetch));
    }
    // Closing frees the fetch and its data, so it must come after ResponseOf has copied the body
    // out.
    emscripten_fetch_close(fetch);
}

}  // namespace

WebPlatform::WebPlatform(std::filesystem::path dataFolder) : Platform(std::move(dataFolder)) {
    g_live = this;
}

WebPlatform::~WebPlatform() {
    g_live = nullptr;
}

// navigator.onLine does not tell the kind of connection, so being online is reported as the local
// network even on mobile data.
Reachability WebPlatform::networkReachability() const {
    return JsOnLine() ? Reachability::ViaLocalAreaNetwork : Reachability::NotReachable;
}

// The text is remembered first, so clipboardText() returns it even if the browser refuses the
// copy.
bool WebPlatform::SetClipboardText(const std::string& text) {
    m_clipboard = text;
    JsCopyText(text.c_str());
    return true;
}

bool WebPlatform::DoOpenURL(const std::string& url) {
    const std::string link = BrowserLink(url);
    spdlog::info("Platform: opening {} in a new tab", link);
    if (!JsOpenInNewTab(link.c_str())) {
        spdlog::warn("Platform: the browser did not open {}", link);
        return false;
    }
    return true;
}

void WebPlatform::DoHttpGet(HttpRequestId id, const std::string& url, int timeoutMs) {
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    // Zero sets no time limit; a negative timeout is turned into zero rather than wrapping to a
    // huge unsigned value.
    attributes.timeoutMSecs = timeoutMs > 0 ? static_cast<unsigned long>(timeoutMs) : 0;
    attributes.userData = new FetchContext{id};
    attributes.onsuccess = OnFetchDone;
    attributes.onerror = OnFetchDone;
    emscripten_fetch(&attributes, url.c_str());
}

// Fails in the same form as a fetch without an answer, status 0 with an error, so callers need no
// special case.
HttpResponse WebPlatform::DoHttpGetBlocking(const std::string& url, int /*timeoutMs*/) {
    spdlog::warn("Platform: a web page cannot wait for {}; asked without waiting only", url);
    return HttpResponse{.status = 0, .body = {}, .error = "blocking requests are not available"};
}

bool WebPlatform::DoShare(const ShareRequest& request) {
    spdlog::info("Platform: share '{}' with the browser: '{}'", request.imagePath.string(),
                 request.text);
    // JsShare copies the strings into JavaScript before it returns, so the request need not
    // outlive this call.
    return JsShare(request.imagePath.c_str(), request.text.c_str(), request.subject.c_str(),
                   request.mimeType.c_str()) != 0;
}

bool WebPlatform::DoScheduleNotification(const NotificationRequest& request) {
    spdlog::info("Platform: reminder {} refused: a web page cannot remind while it is closed",
                 request.id);
    return false;
}

// Nothing to do, as DoScheduleNotification never accepts a reminder.
void WebPlatform::DoCancelNotification(int /*id*/) {}

bool WebPlatform::DoIsInstalled(const std::string& /*bundleId*/) {
    // A page cannot see the apps of the device.
    return false;
}

bool WebPlatform::DoLaunch(const std::string& bundleId) {
    spdlog::warn("Platform: a web page cannot launch '{}'", bundleId);
    return false;
}

}  // namespace engine::platform
