#pragma once

#include <array>

class JumpForecast;

// Decides, frame by frame, whether tapping now gives the running agent its best way through
// the gap. It weighs every plan of one tap or two against waiting: the agent's path is
// ballistic (the physics steps' own integration) and rolls on the ground, and the gap's edges
// come from the forecast. A plan's worth is its clearance: the least room left between the
// agent and either barrier while it crosses them.
class JumpPlanner {
public:
    struct Agent {
        float x = 0.f;
        float y = 0.f;
        float velocityY = 0.f;
        // Running speed; a standing agent has nothing to plan.
        float speed = 0.f;
        float radius = 0.5f;
        // Downward acceleration (positive).
        float gravity = 9.81f;
        // Upward speed the next tap gives, and every tap after it.
        float nextJump = 15.f;
        float laterJump = 12.5f;
        // How many more taps may help: 0, 1 or 2.
        int tapsLeft = 2;
    };

    // Whether the best plan taps now; `step` is the physics step in seconds.
    bool TapNow(const Agent& agent, const JumpForecast& forecast, float step);

    // Longest look ahead, in physics steps.
    static constexpr int kMaxSteps = 400;
    // Fewest steps between two taps of one plan.
    static constexpr int kTapSpacing = 6;
    // A plan that taps now must beat waiting by this much clearance.
    static constexpr float kPreferWaiting = 0.01f;

private:
    using Track = std::array<float, kMaxSteps + 1>;

    struct Tables {
        // A path tapped at step n clears every later crossing step when its height at the
        // tap lies between low[n] and high[n]; its clearance is the distance to the nearer.
        Track high;
        Track low;
    };

    bool FindCrossing(const Agent& agent, const JumpForecast& forecast, float step);
    void RollWithoutTapping(const Agent& agent);
    void FillTables(float jumpSpeed, Tables& tables) const;
    // The best clearance of the plans that tap at `first` and again later, up to the end of
    // the crossing (a tap in the gap turns a fall into a climb).
    float BestSecondTap(const Agent& agent, int first) const;
    // Rise after `n` steps of a path that started up at `speed`.
    float Rise(float speed, int n) const;
    float TapClearance(const Tables& tables, int tap, float height) const;

    float m_step = 0.f;
    float m_gravity = 0.f;
    // Crossing steps: the agent overlaps the barriers' column from m_crossFrom to m_crossTo.
    int m_crossFrom = 0;
    int m_crossTo = 0;
    // Per step from now: the room the agent's centre has between the barriers, and the
    // lowest its centre can be above the ground.
    Track m_ceiling{};
    Track m_floor{};
    Track m_groundRest{};
    // The path without further taps, and the least clearance it keeps up to each step.
    Track m_rollHeight{};
    Track m_rollClearance{};
    Tables m_nextTap{};
    Tables m_laterTap{};
};
