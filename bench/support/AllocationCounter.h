#pragma once
// Allocation counting for the benchmarks and the allocation test. AllocationCounter.cpp
// replaces the program's global operator new, and where it can malloc, calloc and realloc, to
// count every allocation; a program that counts links it in.

#include <cstdint>

// Counts the allocations the program makes from its construction on.
class AllocationCounter {
public:
    AllocationCounter();

    long count() const;
    // Whether malloc, calloc and realloc are counted (not under a sanitizer).
    static bool CountsCAllocations();
    // The allocations so far shared out over `iterations` (a benchmark's iterations).
    double PerIteration(int64_t iterations) const;

private:
    long m_start;
};
