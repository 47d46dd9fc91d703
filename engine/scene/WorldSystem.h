#pragma once

namespace rt {

class World;

// A platform service that takes part in the frame (input, physics, animation, drawing, sound).
// The world calls each hook of every system at its place in the frame order.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void PollInput(World&) {}         // step 1
    virtual void FixedStep(World&, float) {}  // step 4, before FixedUpdate
    virtual void AdvanceAnimation(World&, float) {}  // step 7
    virtual void Render(World&) {}            // step 9
    virtual void Present(World&) {}           // after the end-of-frame routines of step 10
};

}  // namespace rt
