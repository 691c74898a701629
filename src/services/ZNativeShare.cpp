/*
 * Builds one share request and hands it to the running host's platform. The three share calls form
 * a chain: Share wraps its file in a list, ShareMultiple passes everything on in another order,
 * and ShareAndroid fills the request. No state is kept, and the host is looked up on every share.
 */
#include "services/ZNativeShare.h"

#include "engine/Host.h"
#include "engine/platform/Platform.h"

#include <spdlog/spdlog.h>

#include <filesystem>

void ZNativeShare::Share(const std::string& body, const std::string& filePath,
                         const std::string& url, const std::string& subject,
                         const std::string& mimeType, bool chooser,
                         const std::string& /*chooserText*/) {
    spdlog::info("ZShare");
    // The list has exactly one entry on this route, so the file's content link takes the place of
    // `url` as the stream.
    ShareMultiple(body, {filePath}, url, subject, mimeType, chooser, kChooserTitle);
}

void ZNativeShare::ShareMultiple(const std::string& body, const std::vector<std::string>& filePaths,
                                 const std::string& url, const std::string& subject,
                                 const std::string& mimeType, bool chooser,
                                 const std::string& chooserText) {
    spdlog::info("ShareMultiple");
    // The argument order changes here: `subject` and `url` move ahead of the files. Several
    // neighbours are plain strings, so a swapped pair would still compile.
    ShareAndroid(body, subject, url, filePaths, mimeType, chooser, chooserText);
}

void ZNativeShare::ShareAndroid(const std::string& body, const std::string& subject,
                                const std::string& url, const std::vector<std::string>& filePaths,
                                const std::string& mimeType, bool chooser,
                                const std::string& chooserText) {
    spdlog::info("ShareAndroid");
    engine::Host* host = engine::Host::Current();
    if (!host) {
        spdlog::error("ZNativeShare: no running app to share from");
        return;
    }
    // `url` is only the starting value of the stream; a file replaces it below.
    engine::platform::ShareRequest request{.imagePath = {},
                                           .text = body,
                                           .mimeType = mimeType,
                                           .subject = subject,
                                           .chooserTitle = chooserText,
                                           .stream = url,
                                           .chooser = chooser};
    if (!filePaths.empty()) {
        // The request carries the file twice: as the raw path here, and as the provider's link in
        // the stream.
        request.imagePath = filePaths.front();
        request.stream =
            ContentUri(std::string(host->platform().applicationId()), filePaths.front());
    }
    host->platform().Share(request);
}

std::string ZNativeShare::ContentUri(const std::string& applicationId,
                                     const std::string& filePath) {
    const std::string authority = applicationId + ".provider";
    return "content://" + authority + "/files/" +
           std::filesystem::path(filePath).filename().string();
}
