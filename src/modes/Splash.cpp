/*
 * Takes copies from the pool by prefab name and gives each a random push and an optional tint,
 * passing over a copy that lacks the component for either.
 */
#include "modes/Splash.h"

#include "app/ZObjectMgr.h"
#include "engine/ColorTarget.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/physics/Rigidbody2D.h"

namespace {
constexpr float kPush = 1000.f;
}

void SpawnSplash(engine::Random& random, const engine::GameObject& prefab, int drawFrom, int drawTo,
                 engine::Vec2 at, std::optional<engine::Color> tint) {
    ZObjectMgr* pool = ZObjectMgr::Instance();
    for (int count = 0; count < random.RangeInt(drawFrom, drawTo); ++count) {
        engine::GameObject* copy = pool->Spawn2D(prefab.name(), at);
        // An empty hand from the pool ends the burst early, so fewer than drawFrom copies may come
        // out.
        if (!copy) {
            return;
        }
        if (auto* body = copy->GetComponent<engine::Rigidbody2D>()) {
            body->AddForce({random.RangeFloat(-kPush, kPush), random.RangeFloat(-kPush, kPush)});
        }
        if (tint) {
            if (auto* colored = copy->GetComponent<engine::ColorTarget>()) {
                colored->SetColor(*tint);
            }
        }
    }
}
