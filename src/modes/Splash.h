#pragma once

#include "engine/Math.h"

#include <optional>

namespace engine {
class GameObject;
class Random;
}  // namespace engine

// Throws pooled particles from `at`: copies are taken while a counter stays below a number
// drawn afresh before each copy from [drawFrom, drawTo), so at least drawFrom come out. Each
// gets a random push and, when given, a tint.
void SpawnSplash(engine::Random& random, const engine::GameObject& prefab, int drawFrom, int drawTo,
                 engine::Vec2 at, std::optional<engine::Color> tint);
