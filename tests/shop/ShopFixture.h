/*
 * Builds a complete skin shop in memory on top of the controller's scene, so that shop tests can
 * drive real panels without a scene asset. StartShop() first runs the base Build(), which the shop
 * parts depend on, then adds the shop data, panel, roulette and unlock screen, and lastly steps a
 * frame so that the components start. The parts are linked by index: skin i, its button, its
 * roulette bottle and its unlock model are created in the same order. Coins and ownership live in
 * the host's preferences, which tests seed before starting and read back afterwards.
 */
#pragma once

// The controller's fixture scene with the skin shop added: six skins (the last two rare and
// epic), three skin prices, a gift order, the shop panel with one button per skin, the
// roulette, the unlock screen and a gift box. Tests seed the store, then Start().

#include "control/ControlFixture.h"
#include "engine/Prefs.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/ScrollView.h"
#include "shop/BirdOwnership.h"
#include "shop/CasinoShop.h"
#include "shop/ShopScene.h"
#include "shop/ZUnlockManager.h"
#include "support/ChangeParts.h"

#include <string>
#include <vector>

namespace shop_test {

class ShopFixture : public control_test::ControlFixture {
protected:
    static constexpr int kSkins = 6;
    // Skin prices 100, 250 and 400; the fixture's agents cost 0, 100 and 300.
    inline static const std::vector<int> kPrices = {100, 250, 400};

    void StartShop() {
        Build();
        {
            // The inner block ends the scene build before the first step, so that frame runs with
            // the shop fully wired.
            engine::SceneBuild build(host.scene());
            BuildShop();
        }
        host.Step();
        // A failed assertion here returns from StartShop() alone; the calling test goes on unless
        // it checks for a fatal failure itself.
        ASSERT_TRUE(game->isActiveAndEnabled()) << "the fixture scene is incomplete";
    }

    void SeedCoins(int coins) { host.prefs().SetInt("Hit", coins); }

    // Reads the store afresh on each call, so it shows what has been written there, not what a
    // panel currently displays.
    bool Owned(int skin) { return BirdOwnership(host.prefs()).IsOwned(skin); }

    void BuildShop() {
        engine::Scene& scene = host.scene();
        // A local copy, which hides the member of the same name. Nothing added to it reaches the
        // controller until SetShop() below; the widgets are handled the same way with
        // SetWidgets().
        ShopState shop = game->shop();
        shop.m_listPrices = kPrices;
        // Gift order by skin index. Skin 0 is owned from the start, so the first gift is skin 2 at
        // position 1; skin 1 comes last.
        shop.m_listToRandomUnlock = {0, 2, 3, 4, 5, 1};
        shop.m_achievementCollector = "ach_collector";
        support::ChangeSounds(*game, [](GameSceneSounds& sounds) {
            sounds.m_audioButton = control_test::MakeClip("Button");
        });
        GameSceneWidgets widgets = game->widgets();
        widgets.m_textHit2 = &AddText("textHit2");
        widgets.m_textName = &AddText("textSkinName");
        for (int i = 0; i < kSkins; ++i) {
            ShopBird skin;
            skin.imagePortrait = control_test::MakeSprite();
            skin.m_textCharacterName = "Skin" + std::to_string(i);
            // Index 4 gets rarity 1, index 5 gets 2 and the first four get 0. The gift test relies
            // on this when it expects RARE after receiving skin 4.
            skin.rarity = i == 4 ? 1 : i == 5 ? 2 : 0;
            skin.objectCharacter = &scene.CreateObject("body" + std::to_string(i));
            shop.m_listShopBirds.push_back(skin);
        }
        game->SetShop(std::move(shop));
        widgets.m_objectBox = &scene.CreateObject("objectBox");
        widgets.m_objectBox->SetActive(false);
        game->SetWidgets(std::move(widgets));
        BuildShopPanel(scene);
        BuildRoulette(scene);
        BuildUnlockScreen(scene);
    }

    void BuildShopPanel(engine::Scene& scene) {
        engine::GameObject& root = scene.CreateObject("ShopScene");
        ShopScene& panel = root.AddComponent<ShopScene>();
        panel.m_objectButton = &scene.CreateObject("btn_gift", &root);
        panel.m_objectRoulette = &scene.CreateObject("btn_roulette", &root);
        panel.m_objectButtonUnlock = &scene.CreateObject("btn_unlocknow", &root);
        panel.m_objectShopContainer = &scene.CreateObject("grid", &root);
        panel.m_textName = &AddText("shopCaption");
        panel.m_textRarity = &AddText("textRarity");
        panel.m_textButtonPrice = &AddText("textButtonPrice");
        // The same sprite objects are kept by the fixture, so a test can tell locked from unlocked
        // by comparing pointers.
        panel.m_spriteLocked = spriteLocked;
        panel.m_spriteUnlocked = spriteUnlocked;
        panel.m_colorBird = kWorn;
        panel.m_colorNotbought = kOther;
        panel.m_particleCelebrate =
            &scene.CreateObject("particleCelebrate").AddComponent<engine::ParticleSystem>();
        for (int i = 0; i < kSkins; ++i) {
            // Filled in and then copied into the list, so the button for skin i must be pushed in
            // step i to keep the indexes aligned.
            ZShopButton button;
            button.m_imageButtonImage = &AddImage("skinBack" + std::to_string(i));
            button.m_imageButtonOverlay = &AddImage("skinLock" + std::to_string(i));
            button.m_imageCharacterPortrait = &AddImage("skinPortrait" + std::to_string(i));
            button.m_textLabel = &AddText("skinLabel" + std::to_string(i));
            panel.m_listButtons.push_back(button);
        }
        shop = &panel;
        // Needs ZGameMgr::instance to exist already, one reason why Build() has to run before
        // BuildShop().
        ZGameMgr::instance->AddScene(&panel);
    }

    void BuildRoulette(engine::Scene& scene) {
        engine::GameObject& root = scene.CreateObject("CasinoShop");
        CasinoShop& panel = root.AddComponent<CasinoShop>();
        panel.m_casinoCam = &scene.CreateObject("casinoCam", &root);
        panel.m_casinoButtons = &scene.CreateObject("casinoButtons", &root);
        panel.m_casinoBottles = &scene.CreateObject("casinoBottles", &root);
        panel.m_objectUnlockButton = &scene.CreateObject("btn_spin", &root);
        panel.m_objectStopButton = &scene.CreateObject("btn_stop", &root);
        panel.m_textPrice = &AddText("textCasinoPrice");
        panel.m_colorSelected = kWorn;
        panel.m_colorNotSelected = kOther;
        for (int i = 0; i < kSkins; ++i) {
            const std::string name = "bottle" + std::to_string(i);
            panel.m_listOfButtons.push_back(&AddImage("slot" + std::to_string(i)));
            panel.m_objectBottles.push_back(&AddImage(name).gameObject());
            // Two separate objects share the name bottleN: the image above, listed in
            // m_objectBottles, and this plain child of m_casinoBottles. A lookup by name alone is
            // therefore ambiguous.
            scene.CreateObject(name, panel.m_casinoBottles);
        }
        casino = &panel;
        ZGameMgr::instance->AddScene(&panel);
    }

    void BuildUnlockScreen(engine::Scene& scene) {
        engine::GameObject& root = scene.CreateObject("rootUnlock");
        // Placed outside the root it controls, so hiding rootUnlock doesn't deactivate the manager
        // along with it.
        ZUnlockManager& manager =
            scene.CreateObject("UnlockManager").AddComponent<ZUnlockManager>();
        manager.m_rootUnlock = &root;
        manager.m_rootUnlockObject = &scene.CreateObject("rootUnlockObject", &root);
        for (int i = 0; i < kSkins; ++i) {
            // Child order is the skin index: offering item 5 must show the sixth child, model5.
            scene.CreateObject("model" + std::to_string(i), manager.m_rootUnlockObject);
        }
        manager.m_objectGift = &AddImage("objectGift");
        manager.m_objectPanindaButton = &scene.CreateObject("btn_unlock", &root);
        manager.m_objectUnlockPlayButton = &scene.CreateObject("btn_unlockplay", &root);
        manager.m_objectShareUnlock = &scene.CreateObject("btn_unlockshare", &root);
        manager.m_textUnlockText = &AddText("textUnlockText");
        manager.m_textPaninda = &AddText("textPaninda");
        manager.m_textItemUnlocked = &AddText("textItemUnlocked");
        root.SetActive(false);
        unlock = &manager;
    }

    // Runs the gift box from the press to the skin owned.
    void RunGift() {
        shop->OpenGift();
        shop->UnlockNow();
        StepSeconds(9.f);
    }

    std::shared_ptr<engine::Sprite> spriteLocked = control_test::MakeSprite();
    std::shared_ptr<engine::Sprite> spriteUnlocked = control_test::MakeSprite();
    inline static const engine::Color kWorn{1.f, 0.8f, 0.f, 1.f};
    inline static const engine::Color kOther{0.9f, 0.9f, 0.9f, 1.f};
    // Non-owning pointers to components of the scene, null until StartShop() has built them.
    ShopScene* shop = nullptr;
    CasinoShop* casino = nullptr;
    ZUnlockManager* unlock = nullptr;
};

}  // namespace shop_test
