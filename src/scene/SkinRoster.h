/*
 * Describes the birds as plain compile-time data, with no code that draws or picks them. The
 * scoped enums name the choices for each part, SkinProfile gathers one bird's choices with its
 * colours and flap style, and kSkins lists the birds as rows of that struct. A row is found by its
 * position, so inserting or reordering rows changes which bird a given index means. The table is
 * inline and constexpr, so it needs no set-up at start-up and files that include it share one
 * copy.
 */
#pragma once

#include "engine/Math.h"
#include "scene/Palette.h"
#include "shop/ShopBird.h"

#include <array>

// The skins of the flying character, in skin order. The first twelve are common, the next
// eight rare and the last four epic, matching the gift box, which turns fewer times for the
// rarer ones. Each is one bird drawn from a body shape, its colours, eyes, beak, something
// on its head and something extra.
namespace scene::skins {

// Being scoped enums, these part types don't convert into one another, so a row that puts eyes
// where the body shape belongs fails to compile.
enum class Body { Round, Egg, Chunky };
enum class Eyes { Wide, Sleepy, Angry, Shades, Cyclops, Stars };
enum class Beak { Short, Long, Hooked, Duck };
// None comes first and so has the value zero, which is also what a value-initialised profile would
// hold.
enum class Hat {
    None,
    Tuft,
    Crown,
    TopHat,
    Cap,
    Horns,
    Halo,
    Mohawk,
    Party,
    Headphones,
    Helmet,
    Flower,
    Wizard
};
// A bird has one slot for this and a separate one for its hat, so the two combine freely: KING
// KIWI wears a Crown and a Cape. Two extras on one bird, such as Scarf and Cape, can't be
// expressed.
enum class Extra { None, Mustache, Scarf, Stripes, Spots, Cape, Bowtie, Flame, Glow };

// The rows of kSkins fill this aggregate by position, so the order of the fields is part of the
// table's format. Adding or moving a field means going through the rows as well.
struct SkinProfile {
    const char* name;
    // 0 is common, 1 rare and 2 epic.
    int rarity;
    ShopBirdFlapAnimType flap;
    // The body, the belly and the wing.
    engine::Color body;
    // The three colours share a type, so swapping two of them in a row compiles without complaint
    // and only shows in the picture.
    engine::Color belly;
    engine::Color wing;
    Body shape;
    Eyes eyes;
    Beak beak;
    Hat hat;
    Extra extra;
    // Whether the bird squashes flat on the floor.
    bool willFlat;
};

namespace pal = palette;
using F = ShopBirdFlapAnimType;
using engine::Color;

// The size is fixed at 24: a further row won't compile until the number is raised, while a missing
// row would compile and leave a last profile with a null name. Rarity is written in each row and
// not worked out from the index, so keep the groups together by hand: indices 0 to 11 hold 0, 12
// to 19 hold 1, and 20 to 23 hold 2.
inline constexpr std::array<SkinProfile, 24> kSkins{{
    {"CHIRPY", 0, F::FLAPPY, pal::kSun, pal::Hex(0xFFF1B8), pal::kOrange, Body::Round, Eyes::Wide,
     Beak::Short, Hat::Tuft, Extra::None, true},
    {"BLUEBELL", 0, F::FLAPPY, pal::kSkyBlue, pal::Hex(0xDDF2FF), pal::kBlueDark, Body::Round,
     Eyes::Sleepy, Beak::Short, Hat::Flower, Extra::None, true},
    {"PEPPER", 0, F::FLIP, pal::kRed, pal::Hex(0xFFD0D5), pal::kRedDark, Body::Egg, Eyes::Angry,
     Beak::Hooked, Hat::Mohawk, Extra::None, false},
    {"MINTY", 0, F::FLAPPY, pal::kGreenLight, pal::kWhite, pal::kGreen, Body::Round, Eyes::Wide,
     Beak::Duck, Hat::Cap, Extra::None, true},
    {"COCOA", 0, F::REVERSEFLIP, pal::Hex(0x9A6B4F), pal::Hex(0xE7C9A9), pal::Hex(0x6B4430),
     Body::Chunky, Eyes::Sleepy, Beak::Short, Hat::None, Extra::Mustache, true},
    {"BUBBLES", 0, F::FLIPPY, pal::kPink, pal::Hex(0xFFE0EC), pal::Hex(0xE0559B), Body::Round,
     Eyes::Wide, Beak::Short, Hat::Party, Extra::Spots, true},
    {"SLATE", 0, F::FLAPPY, pal::kGrey, pal::Hex(0xE6EAF2), pal::kGreyDark, Body::Egg, Eyes::Shades,
     Beak::Long, Hat::None, Extra::Scarf, false},
    {"TANGO", 0, F::FLIP, pal::kOrange, pal::Hex(0xFFE3C4), pal::Hex(0xD0671A), Body::Chunky,
     Eyes::Wide, Beak::Short, Hat::Headphones, Extra::None, true},
    {"LILAC", 0, F::FLAPPY, pal::kPurple, pal::Hex(0xE9E0FF), pal::Hex(0x6A45D6), Body::Egg,
     Eyes::Sleepy, Beak::Short, Hat::None, Extra::Bowtie, true},
    {"ZEBRA", 0, F::REVERSEFLIP, pal::kWhite, pal::kWhite, pal::kInk, Body::Round, Eyes::Wide,
     Beak::Long, Hat::Tuft, Extra::Stripes, false},
    {"LIMEY", 0, F::FLIPPY, pal::Hex(0xC6F04A), pal::Hex(0xF1FFC9), pal::Hex(0x7FB21E), Body::Round,
     Eyes::Cyclops, Beak::Short, Hat::None, Extra::None, true},
    {"NAVY", 0, F::FLAPPY, pal::Hex(0x3450A8), pal::Hex(0xB9C8F5), pal::Hex(0x1F2F6E), Body::Egg,
     Eyes::Angry, Beak::Short, Hat::Cap, Extra::Scarf, false},
    {"KING KIWI", 1, F::FLAPPY, pal::kGreen, pal::Hex(0xD8F7C9), pal::kGreenDark, Body::Chunky,
     Eyes::Wide, Beak::Long, Hat::Crown, Extra::Cape, true},
    {"SIR HOOT", 1, F::REVERSEFLIP, pal::Hex(0x8C6A9E), pal::Hex(0xE3D3EC), pal::Hex(0x5B3F6B),
     Body::Round, Eyes::Wide, Beak::Hooked, Hat::TopHat, Extra::Mustache, false},
    {"VIKING", 1, F::FLIP, pal::Hex(0xD98A4A), pal::Hex(0xF7D9B5), pal::Hex(0x8F5426), Body::Chunky,
     Eyes::Angry, Beak::Short, Hat::Horns, Extra::None, true},
    {"ROBOBIRD", 1, F::FLIPPY, pal::Hex(0xB8C4D6), pal::Hex(0xE6ECF5), pal::Hex(0x6F7F99),
     Body::Chunky, Eyes::Cyclops, Beak::Short, Hat::Helmet, Extra::None, false},
    {"ANGEL", 1, F::FLAPPY, pal::kWhite, pal::Hex(0xFFF6D6), pal::Hex(0xDCE3F2), Body::Round,
     Eyes::Sleepy, Beak::Short, Hat::Halo, Extra::Glow, false},
    {"PUNK", 1, F::FLIP, pal::Hex(0x2B3160), pal::Hex(0x6B7299), pal::kPink, Body::Egg,
     Eyes::Shades, Beak::Hooked, Hat::Mohawk, Extra::Spots, false},
    {"DISCO", 1, F::FLIPPY, pal::Hex(0xFF5FD2), pal::Hex(0xFFD6F4), pal::kSun, Body::Round,
     Eyes::Stars, Beak::Short, Hat::Headphones, Extra::Bowtie, true},
    {"MERLIN", 1, F::REVERSEFLIP, pal::Hex(0x4B3FA0), pal::Hex(0xC9C2F2), pal::Hex(0x2F2670),
     Body::Egg, Eyes::Wide, Beak::Long, Hat::Wizard, Extra::Mustache, false},
    {"PHOENIX", 2, F::FLIPPY, pal::Hex(0xFF5A1F), pal::kSun, pal::kRedDark, Body::Egg, Eyes::Angry,
     Beak::Hooked, Hat::Crown, Extra::Flame, false},
    {"GALAXY", 2, F::REVERSEFLIP, pal::Hex(0x1B1F45), pal::Hex(0x6A5BD8), pal::kPurple, Body::Round,
     Eyes::Stars, Beak::Short, Hat::Halo, Extra::Spots, false},
    {"GOLDIE", 2, F::FLIP, pal::kGold, pal::kGoldLight, pal::kGoldDark, Body::Chunky, Eyes::Shades,
     Beak::Duck, Hat::Crown, Extra::Glow, true},
    {"SHADOW", 2, F::FLIPPY, pal::Hex(0x2A2A35), pal::Hex(0x4A4A5C), pal::kRed, Body::Egg,
     Eyes::Angry, Beak::Hooked, Hat::Horns, Extra::Cape, false},
}};

}  // namespace scene::skins
