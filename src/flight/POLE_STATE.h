#pragma once

// The gap behaviour of a pole: what its activation trigger starts when the character arrives.
enum class POLE_STATE {
    GAPFIXED = 0,
    GAPMOVING = 1,
    GAPCLOSING = 2,
    GAPCHANGEPOS = 3,
    GAPCHOMPING = 4,
    GAPFIXEDANIM = 5,
};
