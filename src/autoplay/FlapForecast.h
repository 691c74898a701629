#pragma once

#include "autoplay/PingPongTracker.h"

#include <array>
#include <cstddef>

class PoleModeBase;
class PoleObject;

// Where the gaps ahead of the flying character will be: for each pipe column it has not yet
// passed, its x and half width and the gap's edges a while from now, learnt by watching the
// pipes move (moving poles swing, closing ones close, arriving ones settle), and the floor.
// Poles wake as the character reaches them: some jump, up when they stand low and down when
// high. Once it has seen one jump, the forecast knows where poles wake and by how much they
// jump, and until a pole ahead has woken it gives, from that point on, only the part of the
// gap that stays open whether the pole jumps or not.
class FlapForecast {
public:
    static constexpr int kMaxColumns = 4;
    // Columns looked at each frame: every pipe pair of a full pool.
    static constexpr int kMaxCandidates = 64;

    struct Column {
        float x = 0.f;
        float halfWidth = 0.f;
        // Lower edge of the top pipe and upper edge of the bottom one.
        PingPongTracker top{kTeleport};
        PingPongTracker bottom{kTeleport};
        const PoleObject* pole = nullptr;
        bool second = false;
        // The height the gap would move by if the pole jumped when the character reached its
        // wake point (0: it has woken, or no jumps have been seen).
        float jump = 0.f;
    };
    struct Gap {
        float bottom = 0.f;
        float top = 0.f;
    };

    // Reads the poles of `mode` ahead of a character at `characterX` whose body reaches
    // `reach` beyond its centre.
    void Observe(const PoleModeBase& mode, float characterX, float reach, float dt);

    int columnCount() const { return m_count; }
    const Column& column(int index) const { return m_columns[std::size_t(index)]; }
    // The gap of column `index` `seconds` from now, for a character then at `x`.
    Gap GapAt(int index, float x, float seconds, float reach) const;
    float floorTop() const { return m_floorTop; }

private:
    // A jump this large in one frame is a pole placed anew, or a pole waking, not motion.
    static constexpr float kTeleport = 40.f;
    // Poles whose gap is centred above this height jump down when they wake, others up.
    static constexpr float kJumpsDownAbove = 87.f;
    // A pole reached this far past its wake point without jumping will not jump.
    static constexpr float kWakeTolerance = 4.f;

    struct Candidate {
        const PoleObject* pole = nullptr;
        bool second = false;
        float x = 0.f;
    };

    void AddCandidate(const PoleObject& pole, bool second, float characterX, float reach);
    Column Track(const Candidate& candidate, float characterX, float dt);
    void ReadFloor(const PoleModeBase& mode);

    std::array<Column, kMaxColumns> m_columns{};
    int m_count = 0;
    std::array<Candidate, kMaxCandidates> m_candidates{};
    int m_candidateCount = 0;
    float m_floorTop = 0.f;
    // Learnt from the jumps seen: the character's x less the pole's when its pole jumped
    // (the earliest), and the largest jump.
    float m_wakeOffset = 0.f;
    float m_jumpSize = 0.f;
};
