#include "OMContextMenuItem.h"
#include "OMScriptViewController.h"
#include "OMTextContextMenu.h"
#include "OVContextMenuItem.h"
#include "OVElement.h"
#include "OVSelectionRangeSpec.h"
#include "OVUndoMgr.h"
#include "ThesaurusTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

// The word at a script pane's selection, the thesaurus words its context
// menu offers for it, and the command that puts one in its place.
class ThesaurusSuggestionsTest : public ThesaurusWindowTest
{
protected:
    void SetUp() override
    {
        ThesaurusWindowTest::SetUp();
        Build({{OVElement::kActionType, "I ran quickly, then 3rd 42 x."}});
    }
    std::string WordAt(int start, int end, OVGenericRange<int>& range)
    {
        Select(start, end);
        std::string word;
        range = Display().GetWordAtSelection(&Text(), word);
        return word;
    }
    std::vector<std::string> TitlesOf(const OVThesaurusTextPane::Items& items) const
    {
        std::vector<std::string> titles;
        for (const auto& item : items)
            titles.push_back(item->GetTitle());
        return titles;
    }
};

TEST_F(ThesaurusSuggestionsTest, TheWordRunsFromWordStartToWordEndWithoutTrailingNonLetters)
{
    struct Case
    {
        int mStart;
        int mEnd;
        const char* mWord;
        OVGenericRange<int> mRange;
    };
    const Case cases[] = {
        {8, 8, "quickly", {6, 13}},      // before the comma it ends at the comma
        {3, 10, "ran quickly", {2, 13}}, // across words: start of one to end of the other
        {21, 21, "3rd", {20, 23}},       // a word with a digit stays
        {25, 25, "", {24, 24}},          // digits alone are no word
    };
    for (const Case& c : cases) {
        OVGenericRange<int> range;
        EXPECT_EQ(WordAt(c.mStart, c.mEnd, range), c.mWord) << c.mStart;
        EXPECT_EQ(range, c.mRange) << c.mStart;
    }
}

TEST_F(ThesaurusSuggestionsTest, TheItemsAreTheFirstListsWordsUniqueAndAtMostTen)
{
    mEngine->mMeanings["quickly"] = {
        ThesaurusMeaningOf("adv", "", "fast", {{{"a1", "a2", "a3", "a4", "a5", "a6"}, {"slow"}}}),
        ThesaurusMeaningOf("adv", "", "soon", {{{"a1", "b1", "b2", "b3", "b4", "b5"}}}),
    };
    Select(8, 8);
    const OVThesaurusTextPane::Items items = Display().GetSuggestionItems(&Text());
    ASSERT_EQ(items.size(), 11u);
    EXPECT_EQ(items[0]->GetTitle(), "-");
    EXPECT_EQ(items[0]->GetCommandId(), 0);
    EXPECT_EQ(items[0]->GetKind(), "seperator");
    // The repeated "a1" is skipped without using an id; "b5" is the
    // eleventh word and stays out; the second list takes no part.
    EXPECT_EQ(TitlesOf(items), (std::vector<std::string>{"-", "a1", "a2", "a3", "a4", "a5", "a6",
                                                         "b1", "b2", "b3", "b4"}));
    for (std::size_t i = 1; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->GetCommandId(), 1259 + static_cast<int>(i));
        EXPECT_EQ(items[i]->GetKind(), "thesaurus");
        EXPECT_TRUE(items[i]->IsEnabled());
    }

    // A word the thesaurus does not know gives nothing, not even the
    // separator.
    Select(2, 2);
    EXPECT_TRUE(Display().GetSuggestionItems(&Text()).empty());
}

TEST_F(ThesaurusSuggestionsTest, AChosenWordReplacesOnlyTheWordAsOneUndoStep)
{
    mEngine->mMeanings["quickly"] = {
        ThesaurusMeaningOf("adv", "", "fast", {{{"fast", "rapidly", "speedily"}}}),
    };
    ThesaurusUsageRecorder usage;
    OVUndoMgr& undo = *Text().GetUndoMgr();
    Select(8, 8);
    const int steps = undo.GetUndoCount();
    EXPECT_TRUE(Display().ExecuteCommand(1261));
    EXPECT_EQ(AllOf(Text()).substr(0, 29), "I ran rapidly, then 3rd 42 x.");
    EXPECT_EQ(Selection(), OVGenericRange<int>(13, 13));
    EXPECT_EQ(undo.GetUndoCount(), steps + 1);
    EXPECT_EQ(usage.mEvents, std::vector<std::string>{"Thesaurus Synonym"});
    undo.Undo();
    EXPECT_EQ(AllOf(Text()).substr(0, 29), "I ran quickly, then 3rd 42 x.");

    // An index past the items of the text as it is now changes nothing.
    Select(8, 8);
    Display().ExecuteCommand(1265);
    EXPECT_EQ(AllOf(Text()).substr(0, 29), "I ran quickly, then 3rd 42 x.");
    EXPECT_EQ(undo.GetUndoCount(), steps);
}

TEST_F(ThesaurusSuggestionsTest, TheContextMenuOffersSynonymsOrNoSynonyms)
{
    mEngine->mMeanings["quickly"] = {
        ThesaurusMeaningOf("adv", "", "fast", {{{"fast", "rapidly"}}}),
    };
    OMQuireTextView& view = *PaneController().GetQuireTextView();
    Select(8, 8);
    const OVContextMenuItems items = OMTextContextMenu(view, QPoint()).BuildItems();
    ASSERT_FALSE(items.empty());
    auto* synonyms = dynamic_cast<OMContextMenuItem*>(items.back().get());
    ASSERT_NE(synonyms, nullptr);
    EXPECT_EQ(synonyms->GetTitle(), "Synonyms");
    EXPECT_EQ(synonyms->GetCommandId(), OMTextContextMenu::kSynonymsId);
    EXPECT_TRUE(synonyms->IsEnabled());
    EXPECT_EQ(TitlesOf(synonyms->GetSubItems()), (std::vector<std::string>{"fast", "rapidly"}));
    EXPECT_EQ(synonyms->GetSubItems().front()->GetCommandId(), 1260);

    Select(2, 2);
    const OVContextMenuItems none = OMTextContextMenu(view, QPoint()).BuildItems();
    ASSERT_FALSE(none.empty());
    EXPECT_EQ(none.back()->GetTitle(), "No Synonyms");
    EXPECT_FALSE(none.back()->IsEnabled());
}
