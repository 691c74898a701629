#pragma once

#include <string>

namespace engine {

// The outcome of writing a picture: true when it was written whole, else why not.
struct PictureWrite {
    std::string failure;
    explicit operator bool() const { return failure.empty(); }
};

}  // namespace engine
