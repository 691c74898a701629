#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Fixed-size blocks for coroutine frames, kept on a free list. Blocks are carved from chunks
// that live until the program ends; frames larger than a block go to the heap. Main thread
// only, like the routines themselves.
class RoutineFramePool {
public:
    static constexpr std::size_t kBlockSize = 1024;
    static constexpr std::size_t kBlocksPerChunk = 64;

    // The pool of the process. It is never destroyed, so frames freed during static
    // destruction still find it.
    static RoutineFramePool& Instance();

    void* Allocate(std::size_t size);
    void Free(void* frame, std::size_t size) noexcept;

    std::size_t blocksInUse() const { return m_inUse; }
    std::size_t blocksOwned() const { return m_chunks.size() * kBlocksPerChunk; }

private:
    struct FreeBlock {
        FreeBlock* next;
    };

    void Grow();

    std::vector<std::byte*> m_chunks;
    FreeBlock* m_free = nullptr;
    std::size_t m_inUse = 0;
};

}  // namespace engine
