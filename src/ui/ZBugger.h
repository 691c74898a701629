#pragma once

#include "engine/Behaviour.h"
#include "engine/Math.h"

// A screen glitch: every 1 to 3 seconds its object jitters around where it first stood for
// 5 to 11 frames; the last jittered spot stays until the next glitch.
class ZBugger : public engine::Cloneable<ZBugger> {
public:
    // Frames left in the current glitch.
    int debugcount = 0;
    engine::Vec3 currentpos{0.f};

    void OnStart() override;
    void Update() override;
    void Debug();

private:
    void ScheduleDebug();
};
