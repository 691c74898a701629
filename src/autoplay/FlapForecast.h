#pragma once

#include "autoplay/PingPongTracker.h"

#include <array>
#include <cstddef>

class PoleModeBase;
class PoleObject;

// Where the gaps ahead of the flying character will be: for each pipe column it has not yet
// passed, its x and half width and the gap's edges a while from now, learnt by watching the
// pipes move (moving poles swing, closing ones close, arriving ones settle), and the floor.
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
    };

    // Reads the poles of `mode` ahead of a character at `characterX` whose body reaches
    // `reach` beyond its centre.
    void Observe(const PoleModeBase& mode, float characterX, float reach, float dt);

    int columnCount() const { return m_count; }
    const Column& column(int index) const { return m_columns[std::size_t(index)]; }
    float TopEdge(int index, float seconds) const;
    float BottomEdge(int index, float seconds) const;
    float floorTop() const { return m_floorTop; }

private:
    // A jump this large in one frame is a pole placed anew, not motion.
    static constexpr float kTeleport = 40.f;

    struct Candidate {
        const PoleObject* pole = nullptr;
        bool second = false;
        float x = 0.f;
    };

    void AddCandidate(const PoleObject& pole, bool second, float characterX, float reach);
    Column Track(const Candidate& candidate, float dt) const;
    void ReadFloor(const PoleModeBase& mode);

    std::array<Column, kMaxColumns> m_columns{};
    int m_count = 0;
    std::array<Candidate, kMaxCandidates> m_candidates{};
    int m_candidateCount = 0;
    float m_floorTop = 0.f;
};
