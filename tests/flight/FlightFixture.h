/*
 * Sets up the smallest scene in which a flying character can run: a controller with one skin, and
 * a player object with body, collider and flight rules. The flight tests derive from it, change
 * modes, shop or state through game, and advance time with StepSeconds or the host's Step.
 */
#pragma once

#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Host.h"
#include "engine/Scene.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "flight/KVCharacter.h"
#include "modes/KVGamesceneFlappy.h"
#include "support/ChangeParts.h"

#include <gtest/gtest.h>

namespace flight_test {

// A controller that only answers what the flight pieces ask (preset, worn skin, state) and a
// flying character with its body, under the classic mode's flight rules.
class FlightFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Lives until SetUp returns, so the objects and components below are all made while it
        // exists.
        engine::SceneBuild build(host.scene());
        engine::Scene& scene = host.scene();
        game = &scene.CreateObject("GameController").AddComponent<GameScene>();
        ShopBird skin;
        skin.flipAnimType = ShopBirdFlapAnimType::FLAPPY;
        skin.willFlat = true;
        support::ChangeShop(*game, [&](ShopState& shop) { shop.m_listShopBirds = {skin}; });

        engine::GameObject& object = scene.CreateObject("scriptCharacter");
        object.SetTag("Player");
        body = &object.AddComponent<engine::Rigidbody2D>();
        // Without gravity, a change in the body's velocity comes from the character or the test.
        body->SetGravityScale(0.f);
        object.AddComponent<engine::CircleCollider2D>().SetRadius(6.5f);
        character = &object.AddComponent<KVCharacter>();
        character->m_RigidBody2D = body;
        character->SetFlightRules(kClassic);
    }

    static constexpr const FlightRules& kClassic = KVGamesceneFlappy::kRules.flight;

    // Runs 60 steps for each second. Adding 0.5 rounds to the nearest step, so a product that
    // falls just short of a whole number does not lose one.
    void StepSeconds(float seconds) { host.Step(int(seconds * 60.f + 0.5f)); }

    engine::Host host;
    // The three pointers refer to components in the host's scene and are valid once SetUp has run.
    GameScene* game = nullptr;
    engine::Rigidbody2D* body = nullptr;
    KVCharacter* character = nullptr;
};

}  // namespace flight_test
