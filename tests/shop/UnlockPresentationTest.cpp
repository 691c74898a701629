/*
 * Follows the unlock screen from offer to play button, and checks which skin is offered and what
 * closing or a short balance does. ShowUnlock() opens a given skin, while UnlockNewItem() picks an
 * unowned one; UnlockBirdAnim() then pays and starts a timed sequence that the tests sample by
 * stepping the clock. The screen's state is flattened into one string, so a single comparison
 * covers captions and buttons.
 */
#include "ShopFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shop_test {
namespace {

class UnlockPresentationTest : public ShopFixture {
protected:
    // What the screen shows: caption, price line, and which of its buttons are up.
    std::string Screen() const {
        // Uses the state in the hierarchy, so a button under a hidden root counts as down even if
        // its own flag is on.
        const auto shown = [](const engine::GameObject* object) {
            return object->activeInHierarchy() ? "+" : "-";
        };
        return unlock->m_textPaninda->text() + "|" + unlock->m_textUnlockText->text() + "|unlock" +
               shown(unlock->m_objectPanindaButton) + " play" +
               shown(unlock->m_objectUnlockPlayButton) + " share" +
               shown(unlock->m_objectShareUnlock);
    }

    std::vector<std::string> ModelsShown() const {
        std::vector<std::string> names;
        for (const engine::Transform* model : unlock->m_rootUnlockObject->transform().children()) {
            // Checks the model's own flag, so the choice of model is seen independently of its
            // parents.
            if (model->gameObject().activeSelf()) {
                names.push_back(model->gameObject().name());
            }
        }
        return names;
    }
};

TEST_F(UnlockPresentationTest, OfferPressGrowthCelebrationThenPlayAndShareInThatOrder) {
    SeedCoins(250);
    StartShop();
    // The 200 given here is only what the price line shows. The press charges the current list
    // price of 100, so 250 coins become 150.
    unlock->ShowUnlock(5, 200);
    EXPECT_EQ(Screen(), "UNLOCK NOW!|200 FLIPS|unlock+ play- share-");
    EXPECT_EQ(unlock->m_rootUnlockObject->transform().localScale(), engine::Vec3(0.f));
    StepSeconds(0.5f);
    EXPECT_NEAR(unlock->m_objectGift->gameObject().transform().localPosition().y, 20.f, 1e-3f);

    unlock->UnlockBirdAnim();
    EXPECT_EQ(Screen(), "|200 FLIPS|unlock- play- share-");
    EXPECT_EQ(ModelsShown(), std::vector<std::string>{"model5"});
    EXPECT_TRUE(Owned(5));
    EXPECT_EQ(game->GetCurrentCoins(), 250 - kPrices[0]);

    // Times add up from the press: the gift has faded at 0.75 s, the model is full size at 1.55 s,
    // the buttons are still down at 4.45 s and up at 4.55 s. The checks bracket that last change
    // within a tenth of a second.
    StepSeconds(0.75f);
    EXPECT_NEAR(unlock->m_objectGift->color().a, 0.f, 1e-3f);
    StepSeconds(0.8f);
    EXPECT_EQ(Screen(), "UNLOCKED!|200 FLIPS|unlock- play- share-");
    EXPECT_NEAR(unlock->m_rootUnlockObject->transform().localScale().x, 40.f, 1e-3f);
    StepSeconds(2.9f);
    EXPECT_EQ(Screen(), "UNLOCKED!|200 FLIPS|unlock- play- share-");
    StepSeconds(0.1f);
    EXPECT_EQ(Screen(), "UNLOCKED!|200 FLIPS|unlock- play+ share+");

    unlock->PlayFromUnlock();
    EXPECT_FALSE(unlock->m_rootUnlock->activeSelf());
    EXPECT_EQ(game->GetCurrentSelectedBird(), 5);
    EXPECT_EQ(game->state(), GAME_STATE::IDLE);
}

TEST_F(UnlockPresentationTest, ClosingPaysNothingAndAShortBalanceKeepsTheOffer) {
    SeedCoins(kPrices[0] - 1);
    StartShop();
    ASSERT_TRUE(game->UnlockNewItem());
    const int offered = unlock->itemId();
    EXPECT_FALSE(Owned(offered));
    EXPECT_EQ(game->state(), GAME_STATE::SHOP);
    // With 99 coins against 100 the press is refused, and the screen must return to the offer
    // instead of starting the animation.
    unlock->UnlockBirdAnim();
    EXPECT_EQ(Screen(), "UNLOCK NOW!|100 FLIPS|unlock+ play- share-");
    unlock->CloseButton();
    EXPECT_FALSE(unlock->m_rootUnlock->activeSelf());
    EXPECT_FALSE(Owned(offered));
    EXPECT_EQ(game->GetCurrentCoins(), kPrices[0] - 1);
}

TEST_F(UnlockPresentationTest, TheRandomOfferIsAlwaysASkinNotOwned) {
    // Leaves skin 3 as the sole candidate, so ten random draws must agree. Once it is owned too,
    // UnlockNewItem() has nothing to offer and returns false.
    for (int skin : {0, 1, 2, 4, 5}) {
        host.prefs().SetInt(BirdOwnership::Key(skin), 1);
    }
    StartShop();
    for (int draw = 0; draw < 10; ++draw) {
        ASSERT_TRUE(game->UnlockNewItem());
        EXPECT_EQ(unlock->itemId(), 3);
    }
    host.prefs().SetInt(BirdOwnership::Key(3), 1);
    EXPECT_FALSE(game->UnlockNewItem());
}

}  // namespace
}  // namespace shop_test
