/*
 * Keeps a short list of the nearest pole columns the flyer has not yet cleared and predicts the
 * gap in each. Observe runs once per frame: it reads the floor, gathers candidates from the object
 * pool, keeps the nearest ones in order and passes each to Track, which carries over what was
 * learnt about that column in the last frame. Besides steady movement, it learns how far poles
 * leap and where the character stands when they do. GapAt then answers from this memory and
 * narrows the gap where a leap may still come.
 */
#include "autoplay/FlapForecast.h"

#include "app/ZObjectMgr.h"
#include "engine/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "flight/PoleObject.h"
#include "modes/PoleModeBase.h"

#include <algorithm>
#include <cmath>

namespace {

// The first solid collider at or under a pipe.
const engine::BoxCollider2D* PipeCollider(const engine::GameObject* pipe) {
    if (!pipe) {
        return nullptr;
    }
    // A trigger does not count as a wall. Only the pipe's direct children are searched after the
    // pipe itself.
    const auto* own = pipe->GetComponent<engine::BoxCollider2D>();
    if (own && !own->isTrigger()) {
        return own;
    }
    for (const engine::Transform* child : pipe->transform().children()) {
        const auto* collider = child->gameObject().GetComponent<engine::BoxCollider2D>();
        if (collider && !collider->isTrigger() && collider->enabled()) {
            return collider;
        }
    }
    return nullptr;
}

// The world height of the collider's edge on `side` (+1 top, -1 bottom) and its half width.
float Edge(const engine::BoxCollider2D& collider, float side) {
    const engine::Vec2 offset = collider.offset();
    const engine::Vec2 size = collider.size();
    // Goes through the transform, so position and scale are included. A box 4 high with no offset,
    // unscaled at height 5, has its bottom edge at 3.
    return collider.transform().TransformPoint({offset.x, offset.y + side * 0.5f * size.y, 0.f}).y;
}

float HalfWidth(const engine::BoxCollider2D& collider) {
    const engine::Vec3 scale = collider.transform().lossyScale();
    return collider.ScaledHalfExtents(glm::abs(engine::Vec2(scale))).x;
}

}  // namespace

void FlapForecast::Observe(const PoleModeBase& mode, float characterX, float reach, float dt) {
    ReadFloor(mode);
    m_candidateCount = 0;
    const auto& pool = ZObjectMgr::Instance()->objectContainer;
    // The pool is keyed by prefab name; a mode without a pole prefab gets the end iterator and so
    // no columns.
    const auto copies = mode.m_prefabPoles ? pool.find(mode.m_prefabPoles->name()) : pool.end();
    if (copies != pool.end()) {
        for (const engine::GameObject* copy : copies->second) {
            // Inactive copies are passed over; an active pole offers up to two columns, one for
            // each pair of pipes.
            const auto* pole =
                copy->activeInHierarchy() ? copy->GetComponent<PoleObject>() : nullptr;
            if (pole) {
                AddCandidate(*pole, false, characterX, reach);
                AddCandidate(*pole, true, characterX, reach);
            }
        }
    }
    // Nearest first: insertion into the few kept.
    std::array<Candidate, kMaxColumns> nearest{};
    int kept = 0;
    for (int i = 0; i < m_candidateCount; ++i) {
        const Candidate& candidate = m_candidates[size_t(i)];
        int at = kept;
        // With 3 and 7 kept, a candidate at 5 steps back to slot 1 and the 7 moves up to slot 2. A
        // candidate farther than all those in a full list ends past the last slot and is dropped.
        while (at > 0 && candidate.x < nearest[size_t(at - 1)].x) {
            --at;
        }
        if (at >= kMaxColumns) {
            continue;
        }
        // In a full list the shift starts at the last slot, so the farthest column falls off.
        for (int j = std::min(kept, kMaxColumns - 1); j > at; --j) {
            nearest[size_t(j)] = nearest[size_t(j - 1)];
        }
        nearest[size_t(at)] = candidate;
        kept = std::min(kept + 1, kMaxColumns);
    }
    // Built apart from m_columns, because Track still searches the last frame's columns while this
    // loop runs.
    std::array<Column, kMaxColumns> next{};
    for (int i = 0; i < kept; ++i) {
        next[size_t(i)] = Track(nearest[size_t(i)], characterX, dt);
    }
    m_columns = next;
    m_count = kept;
}

void FlapForecast::AddCandidate(const PoleObject& pole, bool second, float characterX,
                                float reach) {
    const engine::GameObject* topPipe = second ? pole.m_topPipeObject2 : pole.m_topPipeObject;
    const engine::BoxCollider2D* top = PipeCollider(topPipe);
    const engine::BoxCollider2D* bottom =
        PipeCollider(second ? pole.m_bottomPipeObject2 : pole.m_bottomPipeObject);
    // A top collider implies a top pipe, so the pipe can be used here without its own null test.
    if (!top || !bottom || !topPipe->activeInHierarchy() || m_candidateCount >= kMaxCandidates) {
        return;
    }
    const float x = top->transform().position().x;
    // A column counts until the character is wholly past it. With a half width of 0.5 and a reach
    // of 0.3 it is dropped once the character is more than 0.8 beyond its centre.
    if (x + HalfWidth(*top) + reach >= characterX) {
        m_candidates[size_t(m_candidateCount++)] = {&pole, second, x};
    }
}

// Relies on AddCandidate having found both colliders, and uses them without a test.
FlapForecast::Column FlapForecast::Track(const Candidate& candidate, float characterX, float dt) {
    const PoleObject& pole = *candidate.pole;
    const bool second = candidate.second;
    Column column;
    bool seen = false;
    // Keep what was learnt about this column in the last frame.
    for (int i = 0; i < m_count; ++i) {
        // Matched by pole and pair, not by slot, since a column changes slots as nearer ones drop
        // out.
        if (m_columns[size_t(i)].pole == &pole && m_columns[size_t(i)].second == second) {
            column = m_columns[size_t(i)];
            seen = true;
        }
    }
    const engine::BoxCollider2D& top =
        *PipeCollider(second ? pole.m_topPipeObject2 : pole.m_topPipeObject);
    const engine::BoxCollider2D& bottom =
        *PipeCollider(second ? pole.m_bottomPipeObject2 : pole.m_bottomPipeObject);
    const float topEdge = Edge(top, -1.f);
    const float bottomEdge = Edge(bottom, +1.f);
    // A pole placed anew stands elsewhere; a waking one stays where it stands.
    const bool inPlace = seen && std::abs(candidate.x - column.x) <= kWakeTolerance;
    if (!inPlace) {
        // Not woken yet: a jump of the size seen before, the way poles at its height go (the
        // second pair's pole wakes at the first).
        const float middle = 0.5f * (topEdge + bottomEdge);
        // Until a jump has been measured, a size of 0 means that none is expected.
        column.jump = second ? 0.f : middle > kJumpsDownAbove ? -m_jumpSize : m_jumpSize;
    } else if (!second) {
        // Compares with the last frame's edges, so it must run before the two Observe calls below
        // replace them.
        const float topMove = topEdge - column.top.value();
        const float bottomMove = bottomEdge - column.bottom.value();
        // A change this large within one frame is taken as a leap, not as steady movement.
        if (std::max(std::abs(topMove), std::abs(bottomMove)) > kTeleport) {
            // Woken: this is where poles wake; both pipes going one way is a jump.
            const float offset = characterX - candidate.x;
            // Once a jump size is known, the earliest wake point seen is kept: offsets of -4 and
            // then -5 leave -5. Before that, the newest one replaces the old.
            m_wakeOffset = m_jumpSize > 0.f ? std::min(m_wakeOffset, offset) : offset;
            // The product is positive only when both edges moved the same way; a gap that opens or
            // closes teaches no jump size.
            if (topMove * bottomMove > 0.f) {
                m_jumpSize =
                    std::max(m_jumpSize, std::max(std::abs(topMove), std::abs(bottomMove)));
            }
            column.jump = 0.f;
        } else if (characterX > candidate.x + m_wakeOffset + kWakeTolerance) {
            column.jump = 0.f;
        }
    }
    column.pole = &pole;
    column.second = second;
    column.x = candidate.x;
    column.halfWidth = HalfWidth(top);
    column.top.Observe(topEdge, dt);
    column.bottom.Observe(bottomEdge, dt);
    return column;
}

// Takes the first active block's floor it finds. If there is none, m_floorTop keeps its last
// value.
void FlapForecast::ReadFloor(const PoleModeBase& mode) {
    if (!mode.m_prefabBlock) {
        return;
    }
    const auto& pool = ZObjectMgr::Instance()->objectContainer;
    const auto blocks = pool.find(mode.m_prefabBlock->name());
    if (blocks == pool.end()) {
        return;
    }
    for (const engine::GameObject* block : blocks->second) {
        if (!block->activeInHierarchy()) {
            continue;
        }
        for (const engine::Transform* child : block->transform().children()) {
            const auto* floor = child->gameObject().GetComponent<engine::BoxCollider2D>();
            if (floor && child->gameObject().CompareTag("Floor")) {
                m_floorTop = Edge(*floor, +1.f);
                return;
            }
        }
    }
}

FlapForecast::Gap FlapForecast::GapAt(int index, float x, float seconds, float reach) const {
    const Column& at = column(index);
    Gap gap{at.bottom.Predict(seconds), at.top.Predict(seconds)};
    // Before the character reaches the wake point the leap cannot have happened, so the plain
    // prediction holds.
    if (at.jump == 0.f || x < at.x + m_wakeOffset) {
        return gap;
    }
    // Keeps the heights open both with and without the leap. A gap from 0 to 4 with a jump of -1
    // becomes 0 to 3. With a jump of -3 only 0 to 1 is left, too narrow for a reach of 0.6, so the
    // plain gap is returned.
    const Gap hedged{std::max(gap.bottom, gap.bottom + at.jump),
                     std::min(gap.top, gap.top + at.jump)};
    // Where no height survives both, the gap as it stands.
    return hedged.top - hedged.bottom > 2.f * reach ? hedged : gap;
}
