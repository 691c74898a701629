#pragma once

#include <cstdint>

namespace engine {

// Frame timing as gameplay reads it. Scaled values follow timeScale; unscaled ones follow
// the wall clock (or the fixed headless frame).
struct Time {
    float deltaTime = 0.f;
    float unscaledDeltaTime = 0.f;
    double time = 0.0;
    double unscaledTime = 0.0;
    float timeScale = 1.f;
    // Length of one physics step in scaled seconds.
    float fixedDeltaTime = 1.f / 60.f;
    int targetFrameRate = 60;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine
