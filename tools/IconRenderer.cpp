// Writes the program's icon, rasterised from its vector art, as the PNG files of the hicolor
// icon theme: <folder>/hicolor/<N>x<N>/apps/<application id>.png for every size the desktop
// asks for. Run by the build; the install rules copy the folder.
#include "engine/platform/Platform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "scene/AppIcon.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::string name = std::string(engine::platform::Platform::kApplicationId) + ".png";
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 192, 256, 512}) {
        const std::filesystem::path apps =
            folder / "hicolor" / fmt::format("{0}x{0}", size) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(apps, ec);
        const auto sprite = scene::AppIcon(size).Rasterise();
        SDL_Surface* pixels = sprite ? sprite->texture()->surface() : nullptr;
        if (!pixels || IMG_SavePNG(pixels, (apps / name).c_str()) != 0) {
            std::fprintf(stderr, "cannot write the %dx%d icon in '%s': %s\n", size, size,
                         apps.c_str(), SDL_GetError());
            return 1;
        }
    }
    return 0;
}
