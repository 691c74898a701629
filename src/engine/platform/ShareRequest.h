#pragma once

#include <filesystem>
#include <string>

namespace engine::platform {

// What the share sheet is asked to send, as the phone's share intent carries it: a picture
// file, a text, the content link the receiving app reads, and the sheet's titles.
struct ShareRequest {
    std::filesystem::path imagePath;
    std::string text;
    std::string mimeType = "image/png";
    std::string subject;
    std::string chooserTitle;
    // The link the receiving app reads the content from (a file or content link, or a web
    // address); empty sends none.
    std::string stream;
    // Whether the player picks the receiving app from a sheet titled chooserTitle.
    bool chooser = true;
};

}  // namespace engine::platform
