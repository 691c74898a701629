/*
 * Builds a decoration of fourteen stars and paper strips over a parent from a fixed table. Each
 * piece gets its own spin and bobbing motion, and the group holding them is returned so that the
 * caller can handle them together.
 */
#include "scene/Confetti.h"

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "scene/Palette.h"
#include "scene/ResourcePaths.h"
#include "scene/UiBuilder.h"
#include "ui/ZJumper.h"
#include "ui/ZRotator.h"

#include <array>

namespace scene {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
namespace pal = palette;

}  // namespace

GameObject& BuildConfetti(UiBuilder& ui, GameObject& parent, const std::string& name) {
    // `at` is the piece's place on the canvas, `size` its width, and the sign of `spin` sets the
    // direction it turns.
    struct Piece {
        Vec2 at;
        float size;
        bool star;
        Color color;
        float spin;
    };
    const std::array<Piece, 14> pieces{{
        {{150.f, 1010.f}, 34.f, true, pal::kSun, 90.f},
        {{585.f, 1030.f}, 30.f, true, pal::kPink, -120.f},
        {{220.f, 1110.f}, 30.f, false, pal::kSkyBlue, 200.f},
        {{505.f, 1120.f}, 30.f, false, pal::kGreen, -160.f},
        {{95.f, 880.f}, 28.f, false, pal::kOrange, 140.f},
        {{630.f, 900.f}, 28.f, false, pal::kPurple, -180.f},
        {{360.f, 1160.f}, 38.f, true, pal::kWhite, 60.f},
        {{110.f, 700.f}, 30.f, true, pal::kGreenLight, -90.f},
        {{615.f, 720.f}, 30.f, true, pal::kSun, 110.f},
        {{70.f, 520.f}, 28.f, false, pal::kPink, 170.f},
        {{650.f, 540.f}, 28.f, false, pal::kSkyBlue, -150.f},
        {{290.f, 1060.f}, 24.f, false, pal::kRed, 220.f},
        {{440.f, 1065.f}, 24.f, false, pal::kSun, -210.f},
        {{80.f, 1090.f}, 26.f, true, pal::kOrange, 80.f},
    }};
    engine::ui::RectTransform& area = ui.Group(parent, name, kCanvas * 0.5f, kCanvas);
    // The group starts at canvas size, which the table's positions assume, and then stretches with
    // its parent.
    area.Stretch();
    GameObject& confetti = area.gameObject();
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& piece = pieces[i];
        // Stars are square, strips half as high as wide: size 30 gives 30 by 15.
        const Vec2 size = piece.star ? Vec2(piece.size) : Vec2(piece.size, piece.size * 0.5f);
        GameObject& bit = ui.Picture(confetti, "confetti" + std::to_string(i),
                                     piece.star ? sprites::kStar : sprites::kConfetti, piece.at,
                                     size, piece.color)
                              .gameObject();
        bit.AddComponent<ZRotator>().speed = {0.f, 0.f, piece.spin};
        auto& bob = bit.AddComponent<ZJumper>();
        // The three remainders keep neighbours out of step. Piece 7 moves by 14 + 6 = 20, takes
        // 0.64 and starts after 0.05. As 4, 5 and 3 share no factor, a combination would return
        // only after 60 pieces, so these fourteen all differ.
        bob.positionChange = {0.f, 14.f + 2.f * float(i % 4), 0.f};
        bob.duration = 0.5f + 0.07f * float(i % 5);
        bob.startDelay = 0.05f * float(i % 3);
        bob.easeType = engine::Ease::InOutSine;
    }
    return confetti;
}

}  // namespace scene
