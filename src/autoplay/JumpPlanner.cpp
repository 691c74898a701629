/*
 * Finds the tap plan with the largest least clearance and taps when that plan starts now.
 * FindCrossing must run first, as it fills the limits per step and the crossing range that the
 * rest reads. RollWithoutTapping then lays down the untapped path, and FillTables turns the limits
 * into allowed heights at each tap step. TapNow compares plans tapping at step 0 with those that
 * tap later or not at all, using BestSecondTap for pairs.
 */
#include "autoplay/JumpPlanner.h"

#include "autoplay/JumpForecast.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Stands for no limit, so a minimum or maximum with it leaves the other value unchanged.
constexpr float kOpen = std::numeric_limits<float>::infinity();
}  // namespace

bool JumpPlanner::TapNow(const Agent& agent, const JumpForecast& forecast, float step) {
    m_step = step;
    m_gravity = agent.gravity;
    // The negated comparison also turns away a step that is not a number.
    if (agent.tapsLeft <= 0 || agent.speed <= 0.f || !(step > 0.f) ||
        !FindCrossing(agent, forecast, step)) {
        return false;
    }
    RollWithoutTapping(agent);
    FillTables(agent.nextJump, m_nextTap);
    // Waiting starts from the worth of never tapping, then improves with each plan whose first tap
    // comes after step 0.
    float wait = m_rollClearance[size_t(m_crossTo)];
    float now = -kOpen;
    for (int n = 0; n < m_crossTo; ++n) {
        // The path rolls up to the tap and flies after it, so its worth is the smaller clearance
        // of the two parts.
        const float clearance = std::min(m_rollClearance[size_t(n)],
                                         TapClearance(m_nextTap, n, m_rollHeight[size_t(n)]));
        float& best = n == 0 ? now : wait;
        best = std::max(best, clearance);
    }
    if (agent.tapsLeft >= 2) {
        FillTables(agent.laterJump, m_laterTap);
        // The bound leaves room for at least one second tap before the crossing ends.
        for (int first = 0; first + kTapSpacing < m_crossTo; ++first) {
            const float best = BestSecondTap(agent, first);
            float& kept = first == 0 ? now : wait;
            kept = std::max(kept, best);
        }
    }
    return now > wait + kPreferWaiting;
}

// The first tap's path is extended one step at a time, so the clearance before each possible
// second tap is carried along instead of recomputed.
float JumpPlanner::BestSecondTap(const Agent& agent, int first) const {
    const float start = m_rollHeight[size_t(first)];
    // Least clearance so far along the first tap's path, rolling once it lands.
    float kept = m_rollClearance[size_t(first)];
    float best = -kOpen;
    for (int second = first + 1; second < m_crossTo; ++second) {
        const size_t i = size_t(second);
        const float height =
            std::max(start + Rise(agent.nextJump, second - first), m_groundRest[i]);
        kept = std::min(kept, std::min(m_ceiling[i] - height, height - m_floor[i]));
        if (second - first >= kTapSpacing) {
            best = std::max(best, std::min(kept, TapClearance(m_laterTap, second, height)));
        }
    }
    return best;
}

// Entries past m_crossTo may be left from an earlier call, so later loops must stop there. Returns
// false when no step within the look-ahead overlaps the column.
bool JumpPlanner::FindCrossing(const Agent& agent, const JumpForecast& forecast, float step) {
    const float reach = forecast.columnHalfWidth() + agent.radius;
    m_crossFrom = 0;
    m_crossTo = 0;
    for (int j = 1; j <= kMaxSteps; ++j) {
        const float t = step * float(j);
        const float x = agent.x + agent.speed * t;
        const float off = std::abs(x - forecast.columnX());
        const size_t i = size_t(j);
        m_groundRest[i] = forecast.GroundTop(t) + agent.radius;
        if (off >= reach) {
            m_ceiling[i] = kOpen;
            m_floor[i] = -kOpen;
            if (m_crossFrom > 0) {
                break;
            }
            continue;
        }
        // Beside the column only the corner is in reach: the circle's height over it.
        const float beside = std::max(0.f, off - forecast.columnHalfWidth());
        // With radius 0.5 and the centre 0.3 beside the column, the circle reaches sqrt(0.25 -
        // 0.09) = 0.4 up and down at the corner. The reach test above keeps the root's argument
        // positive.
        const float halfChord = std::sqrt(agent.radius * agent.radius - beside * beside);
        m_ceiling[i] = forecast.TopEdge(t) - halfChord;
        m_floor[i] = forecast.BottomEdge(t) + halfChord;
        if (m_crossFrom == 0) {
            m_crossFrom = j;
        }
        m_crossTo = j;
    }
    return m_crossFrom > 0;
}

void JumpPlanner::RollWithoutTapping(const Agent& agent) {
    float y = agent.y;
    float velocity = agent.velocityY;
    m_rollHeight[0] = y;
    // The present position is not judged, since no tap can change it.
    m_rollClearance[0] = kOpen;
    for (int j = 1; j <= m_crossTo; ++j) {
        const size_t i = size_t(j);
        velocity -= m_gravity * m_step;
        y += velocity * m_step;
        // Landing cancels the fall but keeps an upward speed, so a jump just begun is not lost.
        if (y < m_groundRest[i]) {
            y = m_groundRest[i];
            velocity = std::max(velocity, 0.f);
        }
        m_rollHeight[i] = y;
        const float room = std::min(m_ceiling[i] - y, y - m_floor[i]);
        m_rollClearance[i] = std::min(m_rollClearance[i - 1], room);
    }
}

// A tap replaces the vertical speed, so the flight after it depends only on the height at the tap.
// Subtracting the rise moves each later limit back to that moment: a ceiling of 10 reached after a
// rise of 2 allows a height of at most 8.
void JumpPlanner::FillTables(float jumpSpeed, Tables& tables) const {
    for (int n = 0; n < m_crossTo; ++n) {
        float high = kOpen;
        float low = -kOpen;
        for (int j = std::max(n + 1, m_crossFrom); j <= m_crossTo; ++j) {
            const size_t i = size_t(j);
            const float rise = Rise(jumpSpeed, j - n);
            high = std::min(high, m_ceiling[i] - rise);
            // Landing before the barriers are behind would end the flight this plan counts on.
            low = std::max(low, std::max(m_floor[i], m_groundRest[i]) - rise);
        }
        tables.high[size_t(n)] = high;
        tables.low[size_t(n)] = low;
    }
}

float JumpPlanner::Rise(float speed, int n) const {
    // Each physics step adds gravity to the speed first, then moves by the new speed.
    const float steps = float(n);
    // The closed form equals the step loop: at speed 5, gravity 10 and step 0.02, two steps rise
    // 0.02 * 4.8 + 0.02 * 4.6 = 0.188.
    return m_step * (steps * speed - m_gravity * m_step * steps * (steps + 1.f) * 0.5f);
}

float JumpPlanner::TapClearance(const Tables& tables, int tap, float height) const {
    // Negative when the height lies outside the allowed range, which still ranks failing plans by
    // how far they miss.
    return std::min(tables.high[size_t(tap)] - height, height - tables.low[size_t(tap)]);
}
