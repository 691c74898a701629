#pragma once
// Allocation counting for the benchmarks and the allocation test. AllocationCounter.cpp
// replaces the program's global operator new to count every allocation; a program that
// counts links it in.

#include <cstdint>

// Counts the allocations the program makes from its construction on.
class AllocationCounter {
public:
    AllocationCounter();

    long count() const;
    // The allocations so far shared out over `iterations` (a benchmark's iterations).
    double PerIteration(int64_t iterations) const;

private:
    long m_start;
};
