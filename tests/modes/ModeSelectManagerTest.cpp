/*
 * Checks what the mode list shows when it opens: stored bests, a tint for each entry and a pulse
 * on the current one. All of this is worked out as the panel is switched on, so the tests store
 * bests and set the current mode first, then open or reopen the panel. Between openings they step
 * the host to watch the pulse run.
 */
#include "control/ControlFixture.h"

#include "engine/Prefs.h"
#include "engine/Tween.h"
#include "modes/ModeSelectManager.h"
#include "modes/ModesEntry.h"
#include "support/ChangeParts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Color;

const Color kSelected{1.f, 0.8f, 0.f, 1.f};
const Color kDefault{0.9f, 0.9f, 0.9f, 1.f};
const Color kNewMode{0.f, 1.f, 0.5f, 1.f};

// A play scene whose controller sits in a chosen mode, and a mode list of `count` entries (one
// place left empty when asked), each keeping its best under "best" + its index.
class ModeSelectManagerTest : public control_test::ControlFixture {
protected:
    void Open(int entries, int current, int emptyPlace = -1) {
        Start();
        support::ChangeModes(*game, [current](ModeSet& modes) { modes.m_currentMode = current; });
        panel = &host.scene().CreateObject("objectModeSelect");
        // The panel stays off while the list, its colours and its entries are put in, so that the
        // first opening finds them complete.
        panel->SetActive(false);
        list = &panel->AddComponent<ModeSelectManager>();
        list->m_selcetedColor = kSelected;
        list->m_defaultColor = kDefault;
        list->m_newModeDefaultColor = kNewMode;
        for (int i = 0; i < entries; ++i) {
            // An empty place is kept as a null, so the entries after it keep the index of their
            // mode.
            list->m_listOfModeEntries.push_back(i == emptyPlace ? nullptr : &AddEntry(i));
        }
        panel->SetActive(true);
    }

    ModesEntry& AddEntry(int index) {
        engine::GameObject& object = panel->CreateChild("entry" + std::to_string(index));
        auto& entry = object.AddComponent<ModesEntry>();
        entry.m_strSaveFile = "best" + std::to_string(index);
        entry.m_objectImage = &object.CreateChild("image");
        entry.m_objectImage->AddComponent<engine::ui::Image>();
        entry.m_textBestScore = &object.CreateChild("best").AddComponent<engine::ui::Text>();
        return entry;
    }

    // Switching off and on again is what makes the list read its bests and the current mode
    // afresh.
    void Reopen() {
        panel->SetActive(false);
        panel->SetActive(true);
    }

    // Must not be asked for the place left empty, since it dereferences the pointer.
    ModesEntry& Entry(int index) const { return *list->m_listOfModeEntries[size_t(index)]; }
    Color Tint(int index) const {
        return Entry(index).m_objectImage->GetComponent<engine::ui::Image>()->color();
    }
    float Scale(int index) const { return Entry(index).transform().localScale().x; }

    engine::GameObject* panel = nullptr;
    ModeSelectManager* list = nullptr;
};

struct TintCase {
    int current;
    int selected;
};

// The fixture already derives from the GoogleTest base class, so the parameter comes in through
// WithParamInterface; TestWithParam would add that base a second time.
class ModeSelectTintTest : public ModeSelectManagerTest,
                           public ::testing::WithParamInterface<TintCase> {};

TEST_P(ModeSelectTintTest, CurrentEntryPulsesInTheSelectionColourAndTheRestByPlace) {
    Open(16, GetParam().current);
    for (int i = 0; i < 16; ++i) {
        // Selection wins over place: entry 14 or 15 shows the new-mode colour unless it is the
        // current one. The pulse is a tween on the entry's own object, so it must run there and on
        // no other entry.
        const Color expected = i == GetParam().selected ? kSelected : i >= 14 ? kNewMode : kDefault;
        EXPECT_EQ(Tint(i), expected) << "entry " << i;
        EXPECT_EQ(host.tweens().IsTweening(Entry(i).gameObject()), i == GetParam().selected) << i;
    }
}

// 14 and 15 are new modes that are also selected. 16 and -1 lie just outside the list of 16, where
// no entry may be selected and nothing may be indexed.
INSTANTIATE_TEST_SUITE_P(Entries, ModeSelectTintTest,
                         ::testing::Values(TintCase{0, 0}, TintCase{15, 15}, TintCase{14, 14},
                                           TintCase{16, -1}, TintCase{-1, -1}));

TEST_F(ModeSelectManagerTest, EntriesShowTheStoredBestsAndAnEmptyPlaceKeepsTheNumbering) {
    host.prefs().SetInt("best0", 7);
    host.prefs().SetInt("best3", 120);
    Open(4, 2, 1);
    EXPECT_EQ(Entry(0).m_textBestScore->text(), "BEST 7");
    // Nothing is stored under best2 yet, and a missing best shows as 0.
    EXPECT_EQ(Entry(2).m_textBestScore->text(), "BEST 0");
    EXPECT_EQ(Entry(3).m_textBestScore->text(), "BEST 120");
    EXPECT_EQ(Tint(2), kSelected) << "the third place is mode 2 although the second is empty";

    host.prefs().SetInt("best2", 9);
    Reopen();
    EXPECT_EQ(Entry(2).m_textBestScore->text(), "BEST 9") << "every opening reads the bests";
}

TEST_F(ModeSelectManagerTest, PulseGrowsAndShrinksAndAReopeningStartsItFromRest) {
    Open(3, 1);
    // The pulse grows to 1.03 in 0.7 s and shrinks back in another 0.7 s. Halfway up, the bounds
    // are wide enough not to depend on the exact easing curve.
    StepSeconds(0.35f);
    EXPECT_GT(Scale(1), 1.005f);
    EXPECT_LT(Scale(1), 1.025f);
    StepSeconds(0.35f);
    EXPECT_NEAR(Scale(1), 1.03f, 1e-3f);
    StepSeconds(0.7f);
    EXPECT_NEAR(Scale(1), 1.f, 1e-3f);
    EXPECT_FLOAT_EQ(Scale(0), 1.f);

    StepSeconds(0.35f);
    Reopen();
    EXPECT_FLOAT_EQ(Scale(1), 1.f) << "a pulse cut short does not leave the entry larger";
    // A pulse started afresh peaks 0.7 s after the reopening; one that went on from halfway up
    // would already be shrinking.
    StepSeconds(0.7f);
    EXPECT_NEAR(Scale(1), 1.03f, 1e-3f);

    support::ChangeModes(*game, [](ModeSet& modes) { modes.m_currentMode = 2; });
    Reopen();
    StepSeconds(0.35f);
    EXPECT_FLOAT_EQ(Scale(1), 1.f) << "the old entry's pulse stops";
    EXPECT_GT(Scale(2), 1.005f);
}

}  // namespace
