/*
 * Serves blocks from a free list threaded through the unused blocks themselves, while larger
 * requests go to the heap, so Free must get the same size as Allocate to take the matching path.
 */
#include "engine/RoutineFramePool.h"

#include <new>

namespace engine {

RoutineFramePool& RoutineFramePool::Instance() {
    static RoutineFramePool* pool = new RoutineFramePool;
    return *pool;
}

void* RoutineFramePool::Allocate(std::size_t size) {
    if (size > kBlockSize) {
        return ::operator new(size);
    }
    if (!m_free) {
        Grow();
    }
    FreeBlock* block = m_free;
    m_free = block->next;
    ++m_inUse;
    return block;
}

void RoutineFramePool::Free(void* frame, std::size_t size) noexcept {
    if (size > kBlockSize) {
        ::operator delete(frame, size);
        return;
    }
    m_free = new (frame) FreeBlock{m_free};
    --m_inUse;
}

void RoutineFramePool::Grow() {
    // Plain operator new aligns for any frame; chunks are kept for the whole run.
    auto* chunk = static_cast<std::byte*>(::operator new(kBlockSize* kBlocksPerChunk));
    m_chunks.push_back(chunk);
    // Runs backwards so that block 0 ends up at the head and a fresh chunk is handed out in
    // ascending address order.
    for (std::size_t i = kBlocksPerChunk; i-- > 0;) {
        m_free = new (chunk + i * kBlockSize) FreeBlock{m_free};
    }
}

}  // namespace engine
