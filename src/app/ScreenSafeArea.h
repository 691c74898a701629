#pragma once

// The top of the screen a notch takes: whether the screen has one, and how far down the panels
// that reach the top edge move to clear it. Scene data.
struct ScreenSafeArea {
    bool hasNotch = false;
    float notchOffset = 25.f;
};
