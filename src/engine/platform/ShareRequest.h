#pragma once

#include <filesystem>
#include <string>

namespace engine::platform {

// What the share sheet is asked to send: a picture file, a text and the sheet's titles.
struct ShareRequest {
    std::filesystem::path imagePath;
    std::string text;
    std::string mimeType = "image/png";
    std::string subject;
    std::string chooserTitle;
};

}  // namespace engine::platform
