// What a player sees of each screen of the real game: every label and button on screen, and
// the notices and pictures named for that screen, keep clear of one another and of the
// canvas edges. A widget behind a full-screen backdrop is out of sight and out of reach, so
// only what is drawn in front of the frontmost backdrop counts.
#include "JumpGameFixture.h"

#include "control/GameScene.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "services/ZAdsMgr.h"
#include "shop/ZRewardsMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::GameObject;
using engine::ui::Rect;

// Edges may touch, and a rounding's worth more.
constexpr float kTouch = 1.f;
// DejaVu Sans, per unit of font size: the line box's room below the baseline, and above the
// capitals' tops.
constexpr float kDescent = 0.236f;
constexpr float kAboveCapitals = 0.199f;

struct Widget {
    std::string name;
    Rect rect;
    const GameObject* object;
};

Rect Bounds(const engine::ui::RectTransform& rect, const Rect& local) {
    const glm::mat3 toCanvas = rect.localToCanvas();
    engine::Vec2 low(1e9f);
    engine::Vec2 high(-1e9f);
    for (const engine::Vec2 corner :
         {local.min, local.max(), engine::Vec2(local.min.x, local.max().y),
          engine::Vec2(local.max().x, local.min.y)}) {
        const engine::Vec2 p = engine::Vec2(toCanvas * glm::vec3(corner, 1.f));
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    return {low, high - low};
}

std::ostream& operator<<(std::ostream& out, const Widget& w) {
    return out << w.name << " (" << w.rect.min.x << ", " << w.rect.min.y << ")-(" << w.rect.max().x
               << ", " << w.rect.max().y << ")";
}

// The part of `a` inside `b`; empty when they do not meet.
Rect Intersection(const Rect& a, const Rect& b) {
    const engine::Vec2 low = glm::max(a.min, b.min);
    const engine::Vec2 high = glm::min(a.max(), b.max());
    return {low, glm::max(high - low, engine::Vec2(0.f))};
}

bool Overlap(const Rect& a, const Rect& b) {
    const float wide = std::min(a.max().x, b.max().x) - std::max(a.min.x, b.min.x);
    const float high = std::min(a.max().y, b.max().y) - std::max(a.min.y, b.min.y);
    return wide > kTouch && high > kTouch;
}

bool Visible(const GameObject& object) {
    return object.activeInHierarchy() && !object.destroyed();
}

// No scroll view above: nothing is clipped, so a widget past the canvas edge is seen there.
const Rect kUnclipped{engine::Vec2(-1e6f), engine::Vec2(2e6f)};

// Every screen has the advert banner along its bottom edge and the coin counter at the top.
const std::vector<std::string> kAlwaysOnTop = {"HouseAdBanner", "coinCounterLayer"};

class ScreenLayoutTest : public JumpGameTest {
protected:
    // The texts, buttons and named pictures in sight under the screens' roots.
    std::vector<Widget> InSight(std::vector<std::string> roots,
                                const std::set<std::string>& pictures) {
        roots.insert(roots.end(), kAlwaysOnTop.begin(), kAlwaysOnTop.end());
        std::vector<Widget> seen;
        for (const std::string& root : roots) {
            GameObject* object = host().scene().FindActive(root);
            EXPECT_NE(object, nullptr) << root << " is not on screen";
            if (object) {
                Walk(*object, pictures, kUnclipped, seen);
            }
        }
        return seen;
    }

    // `clip` is the part of the canvas a scroll view above lets show.
    void Walk(GameObject& object, const std::set<std::string>& pictures, Rect clip,
              std::vector<Widget>& seen) {
        if (!Visible(object)) {
            return;
        }
        const auto* rect = object.GetComponent<engine::ui::RectTransform>();
        const auto* view = object.GetComponent<engine::ui::ScrollView>();
        if (rect && view && view->clipContent && view->isActiveAndEnabled()) {
            clip = Intersection(clip, rect->canvasRect());
        }
        if (rect) {
            auto* text = object.GetComponent<engine::ui::Text>();
            const auto* button = object.GetComponent<engine::ui::Button>();
            if (text && text->isActiveAndEnabled() && !text->text().empty() &&
                text->color().a > 0.f) {
                Add({object.name(), Bounds(*rect, InkRect(*text, *rect)), &object}, clip, seen);
            } else if ((button && button->isActiveAndEnabled()) ||
                       pictures.contains(object.name())) {
                Add({object.name(), rect->canvasRect(), &object}, clip, seen);
            }
        }
        for (engine::Transform* child : object.transform().children()) {
            // A canvas inside another is a layer of its own, listed by name when it counts.
            if (!child->gameObject().GetComponent<engine::ui::Canvas>()) {
                Walk(child->gameObject(), pictures, clip, seen);
            }
        }
    }

    // What the glyphs cover: a label that fits on one line is as wide as its glyphs, a wrapped
    // one fills its width; from the baseline of the last line to the capitals' tops of the
    // first (the font's line box also holds room for accents and descenders).
    static Rect InkRect(engine::ui::Text& text, const engine::ui::RectTransform& rect) {
        engine::ui::Text line = text;
        line.SetWrap(false);
        Rect ink = line.GlyphRect(rect, 1.f);
        if (ink.width() > rect.rect().width()) {
            ink = text.GlyphRect(rect, 1.f);
        }
        const float size = float(text.fontSize());
        ink.min.y += kDescent * size;
        ink.size.y -= (kDescent + kAboveCapitals) * size;
        return ink;
    }

    static void Add(Widget widget, const Rect& clip, std::vector<Widget>& seen) {
        widget.rect = Intersection(widget.rect, clip);
        if (widget.rect.width() > kTouch && widget.rect.height() > kTouch) {
            seen.push_back(widget);
        }
    }

    // `inner` is part of `outer`: under it, or a sibling lying wholly inside it (a button's hit
    // area laid over its notice's label).
    static bool OnItsOwn(const Widget& inner, const Widget& outer) {
        const engine::Transform& a = inner.object->transform();
        const engine::Transform& b = outer.object->transform();
        if (a.IsChildOf(b)) {
            return true;
        }
        const Rect within = Intersection(inner.rect, outer.rect);
        return a.parent() == b.parent() && within.width() >= inner.rect.width() - kTouch &&
               within.height() >= inner.rect.height() - kTouch;
    }

    // Every pair of widgets in sight is apart, but a label on its own button (or a picture on
    // it) and a label over its own shadow; each lies inside the canvas.
    void ExpectApart(const std::string& screen, const std::vector<std::string>& roots,
                     const std::set<std::string>& pictures = {}) {
        const std::vector<Widget> seen = InSight(roots, pictures);
        ASSERT_FALSE(seen.empty()) << screen;
        for (size_t i = 0; i < seen.size(); ++i) {
            const Widget& a = seen[i];
            EXPECT_TRUE(a.rect.min.x >= -kTouch && a.rect.min.y >= -kTouch &&
                        a.rect.max().x <= engine::ui::Canvas::kWidth + kTouch &&
                        a.rect.max().y <= engine::ui::Canvas::kHeight + kTouch)
                << screen << ": " << a << " runs off the screen";
            for (size_t j = i + 1; j < seen.size(); ++j) {
                const Widget& b = seen[j];
                const bool nested = OnItsOwn(a, b) || OnItsOwn(b, a);
                const bool shadow = a.name == b.name + "Shadow" || b.name == a.name + "Shadow";
                if (!nested && !shadow) {
                    EXPECT_FALSE(Overlap(a.rect, b.rect))
                        << screen << ": " << a << " and " << b << " overlap";
                }
            }
        }
    }
};

// The screens by their roots; a new widget on one of them is checked with the others.
const std::vector<std::string> kHome = {"objectHomeShop", "rewardLayer"};
const std::vector<std::string> kModeList = {"objectModeSelect", "rewardLayer"};

TEST_F(ScreenLayoutTest, ThePrivacyPanelAndTheHomeScreenKeepTheirWidgetsApart) {
    Do("wait 0.5");
    ExpectApart("privacy panel", {"objectPrivacyPolicy"});
    Do("click btn_privacy_accept");
    Do("click objectPrivacyPolicyOK");
    Do("wait 0.5");
    ASSERT_TRUE(Active("objectMenuReward")) << "the menu's reward is due at the first start";
    ExpectApart("home screen", kHome, {"imageChar"});
    Do("click btn_menureward");
    Do("wait 0.5");
    ASSERT_TRUE(Active("objectButtons"));
    ExpectApart("home screen with the menu's offer", kHome, {"imageChar"});
}

TEST_F(ScreenLayoutTest, TheModeListFitsTitleCardsAndCloseButtonOnTheCanvas) {
    AcceptPrivacyAndPlay();
    Do("click btn_modes");
    Do("wait 0.5");
    ExpectApart("mode list", kModeList);
    // Each name on one line: no taller than a line of its font.
    for (engine::ui::Text* name : host().scene().FindObjectsOfType<engine::ui::Text>()) {
        if (name->gameObject().name().starts_with("textModeName")) {
            const auto& rect = *name->gameObject().GetComponent<engine::ui::RectTransform>();
            EXPECT_LT(name->GlyphRect(rect, 1.f).height(), 1.5f * float(name->fontSize()))
                << name->text() << " wraps";
        }
    }
}

// A returning player with coins for a skin and more: the home screen calls out the ready skin,
// its offer opens, and the shop, the gift and the roulette follow.
TEST_F(ScreenLayoutTest, TheShopScreensKeepTheirWidgetsApart) {
    RestartReturning({{"Hit", 1000}});
    Do("click btn_play");
    Do("click btn_home");
    Do("wait 0.5");
    ASSERT_TRUE(Active("btn_unlockready"));
    ExpectApart("home screen with a skin ready", kHome, {"imageChar"});

    Do("click btn_unlockready");
    Do("wait 2");
    ASSERT_TRUE(Active("rootUnlock"));
    ExpectApart("unlock offer", {"objectUnlockScreen"}, {"objectGift"});
    Do("click btn_unlockclose");
    Do("wait 1");

    // The menu's offer, taken out on the home screen, waits under the shop opened from there.
    ZRewardsMgr::instance->m_currentLeaderboardTime = 0.f;
    Do("step 1");
    Do("click btn_menureward");
    ASSERT_TRUE(Active("objectButtons"));
    Do("click btn_skins");
    Do("wait 1");
    ExpectApart("skin shop", {"ShopScene"}, {"skinGridView"});
    const engine::Vec2 offer = host()
                                   .scene()
                                   .FindActive("btn_reward")
                                   ->GetComponent<engine::ui::RectTransform>()
                                   ->canvasRect()
                                   .center();
    const GameObject* front = engine::ui::UISystem::Of(host()).WidgetAt(offer);
    ASSERT_NE(front, nullptr);
    EXPECT_TRUE(front->transform().IsChildOf(host().scene().Find("ShopScene")->transform()))
        << front->name() << " is in front of the shop";
    Do("click btn_roulette");
    Do("click btn_spin");
    Do("wait 1");
    Do("click btn_stop");
    Do("wait 8");
    ASSERT_TRUE(Active("textCasinoWon"));
    ExpectApart("roulette's win", {"CasinoShop"});
}

// A death that brings the balance to the next agent's price, with a continue video loaded:
// the failure word, the continue offer, the results' reward offer and the new-agent notice
// all show at once.
TEST_F(ScreenLayoutTest, TheResultsStepKeepsItsNoticesApart) {
    RestartReturning({{"Hit", 49}});
    Do("click btn_play");
    ASSERT_TRUE(StepUntil(20, [&] { return Active("rendererTutorial"); }));
    Do("wait 0.5");
    ASSERT_TRUE(Active("objectWatchVideo"));
    ExpectApart("results step", {"GameScene", "newAgentLayer", "rewardLayer"},
                {"rendererTutorial", "objectMiss", "objectWatchVideo"});
}

TEST_F(ScreenLayoutTest, TheInterstitialKeepsItsWidgetsApart) {
    AcceptPrivacyAndPlay();
    Do("wait 1");
    ASSERT_TRUE(ZAdsMgr::Instance()->IsInterstitialAvailable());
    ZAdsMgr::Instance()->ShowInsterstitial();
    Do("wait 1");
    ExpectApart("interstitial", {"HouseAdInterstitial"});
}

}  // namespace
