#pragma once

#include "engine/Math.h"
#include "scene/Palette.h"

#include <array>

// The eight agents of the home screen, in the order they are bought. Prices climb so that the
// first ones come after a few minutes of play (a success pays 10 coins, a failure 1).
// Movement classes of the jump character: 0 steady, 1 fast, 2 small and slow.
namespace scene::roster {

struct AgentProfile {
    const char* name;
    const char* desc;
    const char* agentno;
    int price;
    int type;
    engine::Color body;
    engine::Color tail;
};

// Agent 6 stands the barriers still; agent 7 splits into three on its second jump.
inline constexpr int kFreezeAgent = 6;
inline constexpr int kSplitAgent = 7;

inline constexpr std::array<AgentProfile, 8> kAgents{{
    {"PIP", "The rookie of the roost. Steady legs, big dreams.", "AGENT 001", 0, 0,
     palette::Hex(0xFFD23F), palette::Hex(0xFF9F1C)},
    {"BLAZE", "Runs hot and fast. Jump early or eat the barrier!", "AGENT 002", 50, 1,
     palette::Hex(0xFF6B4A), palette::Hex(0xC93A2B)},
    {"MOSS", "Small and in no hurry, so every gap feels wider.", "AGENT 003", 100, 2,
     palette::Hex(0x6BD66F), palette::Hex(0x2E9E45)},
    {"SKYE", "Cool shades, calm head, a steady stride.", "AGENT 004", 150, 0,
     palette::Hex(0x4FB3FF), palette::Hex(0x1F6FD1)},
    {"ROSIE", "Quick as a wink. Don't blink at the barrier!", "AGENT 005", 250, 1,
     palette::Hex(0xFF8FC8), palette::Hex(0xE0559B)},
    {"NOVA", "A tiny star that takes its time to shine.", "AGENT 006", 400, 2,
     palette::Hex(0xA47BFF), palette::Hex(0x6A45D6)},
    {"FROST", "Chills the air around it: the barriers freeze in place.", "AGENT 007", 600, 0,
     palette::Hex(0x9FE8FF), palette::Hex(0x3FB0DA)},
    {"TRIO", "Jump twice and it splits into three little agents!", "AGENT 008", 1000, 1,
     palette::Hex(0x2FD1C5), palette::Hex(0xFF9A3C)},
}};

}  // namespace scene::roster
