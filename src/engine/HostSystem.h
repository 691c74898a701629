#pragma once

namespace engine {

class Host;

// A subsystem of the host (physics, UI, audio, rendering) with hooks at fixed points of the
// frame. Systems run in the order they were added.
class HostSystem {
public:
    virtual ~HostSystem() = default;
    // After input is gathered, before any behaviour runs (UI hit testing, audio upkeep).
    virtual void OnFrameStart(Host& /*host*/) {}
    // One physics step of `dt` scaled seconds, after the FixedUpdate pass.
    virtual void OnFixedStep(Host& /*host*/, float /*dt*/) {}
    // After the frame's late work: draw.
    virtual void OnRender(Host& /*host*/) {}
};

}  // namespace engine
