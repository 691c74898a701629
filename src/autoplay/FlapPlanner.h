#pragma once

class FlapForecast;

// Decides, physics step by physics step, whether a flap now keeps the flying character in the
// gaps ahead best. It weighs the plans that first flap now or after a wait within its
// look-ahead, and the plan of not flapping; after its first flap a plan flaps again whenever
// it sinks below the lower part of the gap ahead, as a steady player does. The path follows
// the physics steps' own integration, with the extra pull on a falling body, and the gaps'
// edges come from the forecast. A plan is worth how long it stays clear and, among the ones
// that stay clear as long, the room it keeps step by step.
class FlapPlanner {
public:
    struct Flyer {
        float x = 0.f;
        float y = 0.f;
        float velocityY = 0.f;
        float forwardSpeed = 0.f;
        float radius = 6.5f;
        // Downward accelerations (positive) while rising and while falling.
        float gravity = 700.f;
        float fallingGravity = 1000.f;
        // The vertical speed a flap gives.
        float flapSpeed = 227.f;
    };

    // Whether the best plan flaps now; `step` is the physics step in seconds.
    bool FlapNow(const Flyer& flyer, const FlapForecast& forecast, float step) const;

    // Look-ahead, in physics steps.
    static constexpr int kSteps = 54;
    // Room kept from every edge.
    static constexpr float kMargin = 1.5f;
    // Room above the floor and away from the pipes counts up to this much a step.
    static constexpr float kEnoughRoom = 40.f;
    // Later flaps aim this far up the gap ahead (0 its bottom, 1 its top), at most this often;
    // between the pipes only a sink to this much above the bottom one makes them flap.
    static constexpr float kAimInGap = 0.3f;
    static constexpr float kAimInColumn = 3.f;
    static constexpr int kFlapSpacing = 5;
    // Without a gap ahead, the height over the floor to keep.
    static constexpr float kCruiseHeight = 80.f;

private:
    struct Worth {
        int clearSteps = 0;
        float room = 0.f;
        bool operator<(const Worth& other) const;
    };

    // The path that flaps after `wait` steps (never, past the look-ahead), then keeps up.
    Worth Evaluate(const Flyer& flyer, const FlapForecast& forecast, float step, int wait) const;
    // The height below which a plan flaps again, at `x` after `seconds`: in the lower part of
    // the gap ahead, or just over the bottom pipe while between the pipes.
    float AimHeight(const Flyer& flyer, const FlapForecast& forecast, float x, float seconds) const;
};
