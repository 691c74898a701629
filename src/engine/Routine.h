#pragma once
// PLACEHOLDER: replaced by the routines. Host relies on these members only.
namespace engine {
class Behaviour;
class Routines {
public:
    void Update() {}
    void EndOfFrame() {}
    void StopOwnedBy(const Behaviour& /*owner*/) {}
};
}  // namespace engine
