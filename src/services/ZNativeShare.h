#pragma once

#include <string>
#include <vector>

// The phone's share sheet with a content provider: a file goes out as a content link of the
// app's provider, readable by the app the player picks.
class ZNativeShare {
public:
    static constexpr const char* kChooserTitle = "Select sharing app";

    // Shares one file; the sheet is always titled kChooserTitle, whatever `chooserText` says.
    static void Share(const std::string& body, const std::string& filePath, const std::string& url,
                      const std::string& subject, const std::string& mimeType, bool chooser,
                      const std::string& chooserText);
    static void ShareMultiple(const std::string& body, const std::vector<std::string>& filePaths,
                              const std::string& url, const std::string& subject,
                              const std::string& mimeType, bool chooser,
                              const std::string& chooserText);
    // Sends `body` and `subject`, and as the stream the first file's content link, or else
    // `url` when not empty. With `chooser` the player picks the app from a sheet titled
    // `chooserText`.
    static void ShareAndroid(const std::string& body, const std::string& subject,
                             const std::string& url, const std::vector<std::string>& filePaths,
                             const std::string& mimeType, bool chooser,
                             const std::string& chooserText);

    // The provider's link to `filePath`: the provider is named after the app id and serves
    // the app's data folder under "files".
    static std::string ContentUri(const std::string& applicationId, const std::string& filePath);
};
