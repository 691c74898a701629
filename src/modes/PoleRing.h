#pragma once

#include <array>
#include <cstddef>

class PoleObject;

// The poles a mode keeps track of, oldest first, in fixed storage: as many as the pool holds
// copies, since a copy the pool has handed out again is no longer the pole it was. Adding to a
// full ring forgets the oldest.
class PoleRing {
public:
    static constexpr size_t kCapacity = 20;

    void Clear() { m_first = m_count = 0; }
    bool empty() const { return m_count == 0; }
    size_t size() const { return m_count; }

    void Push(PoleObject* pole) {
        if (m_count == kCapacity) {
            Pop();
        }
        m_poles[(m_first + m_count) % kCapacity] = pole;
        ++m_count;
    }
    // The oldest pole, taken out; null when empty.
    PoleObject* Pop() {
        if (m_count == 0) {
            return nullptr;
        }
        PoleObject* pole = m_poles[m_first];
        m_first = (m_first + 1) % kCapacity;
        --m_count;
        return pole;
    }
    // The i-th oldest pole.
    PoleObject* operator[](size_t i) const { return m_poles[(m_first + i) % kCapacity]; }

private:
    std::array<PoleObject*, kCapacity> m_poles{};
    size_t m_first = 0;
    size_t m_count = 0;
};
