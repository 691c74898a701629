#pragma once
// PLACEHOLDER: replaced by the tweening facility. Host relies on these members only.
namespace engine {
class GameObject;
class Tweens {
public:
    void Update(float /*scaledDt*/, float /*unscaledDt*/) {}
    void Cancel(GameObject& /*target*/) {}
};
}  // namespace engine
