/*
 * Checks the narrator panel's logic without a window: a recording subclass stands in for the
 * checkboxes, and the lists, actors and preferences are plain locals. Element flags make a round
 * trip, loaded from the stored name set into the subclass, changed there by the test, then saved
 * back into the set. The other tests check actor names against the actor list and convert between
 * slider values and levels.
 */
#include "OVSpeechEditNarratorPanel.h"

#include "OVActor.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVVoicePrefs.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// Keeps the flags the panel hands it, one per element in list order.
class RecordingNarratorPanel : public OVSpeechEditNarratorPanel
{
public:
    using OVSpeechEditNarratorPanel::OVSpeechEditNarratorPanel;

    // Flags are appended, so an index passed to IsElementInSet matches its element only if the
    // panel adds them once each, from 0 upwards. The argument is inverted here: true in mInSet
    // means the element is passed over.
    void AddElementPref(int index, bool notInSet) override
    {
        mIndexes.push_back(index);
        mInSet.push_back(!notInSet);
    }
    bool IsElementInSet(int index) const override { return mInSet.at(index); }

    std::vector<int> mIndexes;
    std::vector<bool> mInSet;
};

OVElementList ElementsNamed(const std::vector<std::string>& names)
{
    OVElementList list;
    for (const std::string& name : names) {
        OVElement element;
        element.SetName(name);
        list.GetElements().push_back(element);
    }
    return list;
}

std::vector<OVActor> ActorsNamed(const std::vector<std::string>& names)
{
    std::vector<OVActor> actors;
    for (const std::string& name : names)
        actors.emplace_back(name);
    return actors;
}

} // namespace

TEST(SpeechEditNarratorPanelTest, ElementFlagsLoadFromThePassedOverSetAndStoreBackUpperCased)
{
    OVElementList elements =
        ElementsNamed({"General", "Action", "Character", "Dialogue", "Sh\x8Et"});
    std::vector<OVActor> actors;
    OVVoicePrefs prefs;
    // "Sh\x8Et" has a Mac OS Roman e-acute: upper-cased as the player does.
    prefs.SetNarratorElements({"ACTION", "SH\x83T", "GONE"});
    // The panel is given pointers, so the locals must outlive it, and later changes to them are
    // seen by its next call.
    RecordingNarratorPanel panel(&elements, &actors, &prefs);

    panel.LoadNarratorElements();
    EXPECT_EQ(panel.mIndexes, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(panel.mInSet, (std::vector<bool>{false, true, false, false, true}));

    // Read Action aloud again, pass over Character.
    panel.mInSet = {false, false, true, false, true};
    panel.SaveNarratorElements();
    EXPECT_EQ(prefs.GetNarratorElements(), (std::set<std::string>{"CHARACTER", "SH\x83T"}))
        << "names of elements the script no longer has are not kept";
}

TEST(SpeechEditNarratorPanelTest, ActorNamesAreExactAndNewNamesCountUpFromTheNumberOfActors)
{
    OVElementList elements;
    OVVoicePrefs prefs;
    std::vector<OVActor> actors = ActorsNamed({"Joe", "Actor 3", "Actor 4"});
    RecordingNarratorPanel panel(&elements, &actors, &prefs);

    EXPECT_EQ(panel.FindActor("Actor 4"), 2);
    EXPECT_EQ(panel.FindActor("joe"), -1) << "letter case counts";
    EXPECT_EQ(panel.FindActor(""), -1);

    struct NameCase
    {
        const char* mName;
        int mExcept;
        bool mCheckAll;
        bool mValid;
    };
    // Joe is at index 0: excepting 1 makes the name a clash, excepting 0 lets Joe keep it, and
    // checking all ignores the exception. With -1 no actor is excepted.
    const std::vector<NameCase> cases{
        {"", 0, false, false},    {"joe", 1, false, true}, {"Joe", 1, false, false},
        {"Joe", 0, false, true},  {"Joe", 0, true, false}, {"Actor 4", 0, false, false},
        {"Deep", -1, true, true},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(panel.IsValidActorName(c.mName, c.mExcept, c.mCheckAll), c.mValid)
            << c.mName << " except " << c.mExcept << " all " << c.mCheckAll;

    // Three actors, so the count starts at 3; "Actor 3" and "Actor 4" are taken, which leaves 5.
    // With two actors left, "Actor 2" is free at once.
    EXPECT_EQ(panel.MakeNewActorName("Actor "), "Actor 5");
    actors.pop_back();
    EXPECT_EQ(panel.MakeNewActorName("Actor "), "Actor 2");
    actors.clear();
    EXPECT_EQ(panel.MakeNewActorName("Actor "), "Actor 0");
}

TEST(SpeechEditNarratorPanelTest, SliderValuesAndLevelsMapBothWays)
{
    for (int level = 0; level < OVSpeechEditNarratorPanel::kLevelCount; ++level) {
        const std::optional<int> value = OVSpeechEditNarratorPanel::SliderValueForLevel(level);
        // Fatal on purpose: an empty optional must not reach the dereference below.
        ASSERT_EQ(value, 20 * (level + 1));
        EXPECT_EQ(OVSpeechEditNarratorPanel::LevelForSliderValue(*value), level);
    }
    EXPECT_EQ(OVSpeechEditNarratorPanel::SliderValueForLevel(-1), std::nullopt);
    EXPECT_EQ(OVSpeechEditNarratorPanel::SliderValueForLevel(5), std::nullopt);
    // Only the exact values 20, 40, 60 and 80 give a lower level; anything else, even 0 or 21,
    // falls to level 4.
    for (int value : {0, 21, 50, 99, 100, 120})
        EXPECT_EQ(OVSpeechEditNarratorPanel::LevelForSliderValue(value), 4) << value;
}
