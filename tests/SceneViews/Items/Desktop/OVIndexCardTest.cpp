/*
 * Checks how an index card picks its fonts and colours, lays itself out and draws. Two
 * table-driven tests cover the derived fonts and the card tints without a document. The others
 * share a three-scene script whose middle scene has an empty heading: Card builds a 300 by 180
 * card for a scene index, and Drawn turns one Draw into the list of text and rectangle calls found
 * in the fake graphics log. Has then compares the start of those calls, so drawing is checked as
 * text and not as pixels.
 */
#include "OVIndexCard.h"
#include "OVColor.h"
#include "OVElement.h"
#include "OVSPDocument.h"
#include "OVScenePaneFont.h"
#include "SceneCardColor.h"
#include "ScriptXMLTestSupport.h"
#include "StFakeGraphicsFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

struct SceneFieldFontCase
{
    const char* mName;
    OVFontSpec (*mFont)(const OVScenePaneFont&);
    int mStyle;
    OVColor mColor;
};

// A placeholder adds 2 to its field's plain style: title 1 becomes 3 and summary 0 becomes 2. The
// heading goes from 0x8001 to 3, so its high bit is dropped as well. All three placeholders share
// one grey, whatever colour the real field has.
const SceneFieldFontCase kSceneFieldFontCases[] = {
    {"heading", [](const OVScenePaneFont& f) { return f.GetHeadingFont(false); }, 0x8001,
     OVColor(0, 0, 40000)},
    {"heading placeholder", [](const OVScenePaneFont& f) { return f.GetHeadingFont(true); }, 3,
     OVColor(32896, 32896, 32896)},
    {"title", [](const OVScenePaneFont& f) { return f.GetTitleFont(false); }, 1, OVColor(0, 0, 0)},
    {"title placeholder", [](const OVScenePaneFont& f) { return f.GetTitleFont(true); }, 3,
     OVColor(32896, 32896, 32896)},
    {"summary", [](const OVScenePaneFont& f) { return f.GetSummaryFont(false); }, 0,
     OVColor(0, 0, 0)},
    {"summary placeholder", [](const OVScenePaneFont& f) { return f.GetSummaryFont(true); }, 2,
     OVColor(32896, 32896, 32896)},
    {"scene number", [](const OVScenePaneFont& f) { return f.GetSceneNumberFont(); }, 1,
     OVColor(40000, 0, 0)},
    {"page label", [](const OVScenePaneFont& f) { return f.GetPageLabelFont(); }, 1,
     OVColor(0, 0, 40000)},
};

} // namespace

TEST(ScenePaneFont, DerivesEveryFieldFromTheBaseFont)
{
    const OVScenePaneFont font(
        OVFontSpec("Courier Orvane", 12, 0, OVColor(0, 0, 0), OVColor(65535, 65535, 65535), 0, 0));
    for (const SceneFieldFontCase& test : kSceneFieldFontCases) {
        SCOPED_TRACE(test.mName);
        const OVFontSpec spec = test.mFont(font);
        EXPECT_EQ(spec.GetFont(), "Courier Orvane");
        EXPECT_EQ(spec.GetSize(), 12);
        EXPECT_EQ(spec.GetStyle(), test.mStyle);
        EXPECT_EQ(spec.GetTextColor(), test.mColor);
    }
    EXPECT_EQ(OVScenePaneFont().GetBaseFont().GetFont(), "Verdana");
    EXPECT_EQ(OVScenePaneFont().GetBaseFont().GetSize(), 11);
}

TEST(SceneCardColors, TintEveryNamedColourAndKeepAnyOther)
{
    struct Tint
    {
        OVColor mScene;
        OVColor mCard;
    };
    // The first row has -1 in each component and gives plain white. The last row is none of the
    // named colours, so it must come back exactly as it went in.
    const Tint tints[] = {
        {OVColor(-1, -1, -1), OVColor(65535, 65535, 65535)},
        {OVColor(65535, 0, 0), OVColor(64507, 49601, 49601)},
        {OVColor(0, 65535, 0), OVColor(49344, 61423, 48573)},
        {OVColor(0, 0, 65535), OVColor(47031, 57311, 65021)},
        {OVColor(65535, 65535, 0), OVColor(65535, 63993, 47288)},
        {OVColor(65535, 51400, 0), OVColor(65535, 55512, 49087)},
        {OVColor(65535, 0, 65535), OVColor(53456, 48316, 60652)},
        {OVColor(32896, 32896, 32896), OVColor(54227, 54227, 54227)},
        {OVColor(1000, 2000, 3000), OVColor(1000, 2000, 3000)},
    };
    for (const Tint& tint : tints)
        EXPECT_EQ(SceneCardColor(tint.mScene), tint.mCard)
            << tint.mScene.GetRed() << " " << tint.mScene.GetGreen();
}

// Three scenes measured and drawn with fake graphics: every character 10
// wide, every line 10 + 2 + 0 leading.
class IndexCardItem : public ScriptXMLTest
{
protected:
    // Scene 1 has an empty heading but a non-empty action, which the placeholder and script text
    // tests rely on. RebuildScenes comes last because the cards look scenes up by index.
    IndexCardItem() : mDocument(NewScript())
    {
        OVScript& script = *mDocument->GetScript();
        AddStandardElements(script);
        SetParagraphs(script, {{OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
                               {OVElement::kActionType, "Rain falls."},
                               {OVElement::kSceneHeadingType, ""},
                               {OVElement::kActionType, "Mud."},
                               {OVElement::kSceneHeadingType, "INT. ATTIC - DAWN"},
                               {OVElement::kActionType, "Dust."}});
        script.RebuildScenes();
    }

    std::unique_ptr<OVIndexCard> Card(int index, bool selected = false, bool placeholders = false,
                                      bool scriptText = false)
    {
        return std::make_unique<OVIndexCard>(
            index, OVGenericRect<int>(0, 0, 300, 180), mDocument->GetScript(), OVGraphics(),
            OVScenePaneFont(), false, selected, placeholders, scriptText, false);
    }
    // The log is cleared first, so calls made while the card was built, or by an earlier card,
    // can't satisfy a check on this one.
    std::vector<std::string> Drawn(OVIndexCard& card)
    {
        mGraphics->mLog.mCalls.clear();
        card.Draw();
        std::vector<std::string> drawn;
        for (const std::string& call : mGraphics->mLog.mCalls)
            if (call.rfind("DrawTextInRect", 0) == 0 || call.rfind("DrawRect", 0) == 0)
                drawn.push_back(call);
        return drawn;
    }
    // Searching backwards from position 0 can match at the very start only, which makes this a
    // prefix test; whatever follows the given text in the call is ignored.
    static bool Has(const std::vector<std::string>& calls, const std::string& start)
    {
        return std::any_of(calls.begin(), calls.end(),
                           [&](const std::string& call) { return call.rfind(start, 0) == 0; });
    }

    // Declared before mDocument, so the fake factory exists when the constructor creates the
    // document and is destroyed after it.
    StFakeGraphicsFactory mGraphics;
    std::unique_ptr<OVSPDocument> mDocument;
};

TEST_F(IndexCardItem, LaysOutTheHeadingLineAndTheSummaryArea)
{
    auto card = Card(0);
    // One line of text is 10 + 2 + 0 = 12 high, and the heading line adds 2.
    EXPECT_EQ(card->GetHeadingLineHeight(), 14);
    EXPECT_EQ(card->GetHeadingRect(), OVGenericRect<int>(15, 15, 273, 14));
    EXPECT_EQ(card->GetPageLabel(), "p.1");
    // Three characters of 10 plus 5 make 35, and 253 + 35 = 288 is the heading's right edge. The
    // scene number takes no width here, so the heading text keeps 273 - 0 - 35 = 238.
    EXPECT_EQ(card->GetPageLabelRect(), OVGenericRect<int>(253, 15, 35, 14));
    EXPECT_EQ(card->GetSceneNumberRect(), OVGenericRect<int>(15, 15, 0, 14));
    EXPECT_EQ(card->GetHeadingTextRect(), OVGenericRect<int>(15, 15, 238, 14));
    // The area begins 6 below the heading line, 15 + 14 + 6 = 35, and ends at 35 + 133 = 168, 12
    // above the card's bottom. Its text is inset by 3 on each side: 273 - 6 = 267 and 133 - 6 =
    // 127.
    EXPECT_EQ(card->GetSummaryArea(), OVGenericRect<int>(15, 35, 273, 133));
    EXPECT_EQ(card->GetSummaryTextRect(), OVGenericRect<int>(18, 38, 267, 127));
    EXPECT_EQ(card->GetTitleRect(), OVGenericRect<int>());
}

TEST_F(IndexCardItem, DrawsARingOfFourWhenSelectedAndTwoWhenNot)
{
    const std::vector<std::string> plain = Drawn(*Card(0));
    EXPECT_TRUE(Has(plain, "DrawRect 3 3 295 175"));
    const std::vector<std::string> selected = Drawn(*Card(0, true));
    // The wider ring moves the rectangle in by 2 more on each side, so 295 - 4 = 291 and 175 - 4 =
    // 171.
    EXPECT_TRUE(Has(selected, "DrawRect 5 5 291 171"));
    EXPECT_TRUE(Has(selected, "DrawTextInRect INT. HOUSE - DAY"));
}

TEST_F(IndexCardItem, OnlyTheLastSelectedEmptyHeadingShowsItsPlaceholder)
{
    // The card is selected in both heading checks, so the placeholder flag alone decides the
    // outcome.
    EXPECT_TRUE(Has(Drawn(*Card(1, true, true)), "DrawTextInRect Add Scene Heading"));
    EXPECT_FALSE(Has(Drawn(*Card(1, true, false)), "DrawTextInRect Add Scene Heading"));
    EXPECT_TRUE(Has(Drawn(*Card(1, true, true)), "DrawTextInRect Add Scene Summary"));
}

TEST_F(IndexCardItem, ScriptTextStopsAtTheEndOfItsScene)
{
    // Scene 1 lies between two others, so reading past its end would bring in the next heading and
    // "Dust.".
    const std::vector<std::string> drawn = Drawn(*Card(1, false, false, true));
    EXPECT_TRUE(Has(drawn, "DrawTextInRect Mud."));
    EXPECT_FALSE(Has(drawn, "DrawTextInRect Dust."));
    EXPECT_FALSE(Has(drawn, "DrawTextInRect INT. ATTIC - DAWN"));
}

TEST_F(IndexCardItem, AnIndexOutsideTheScriptIsAnEmptyWhiteCard)
{
    // The script has scenes 0 to 2. Building a card for index 7 must still work, and its getters
    // answer with empty text.
    auto card = Card(7);
    EXPECT_EQ(card->GetPageLabel(), "");
    EXPECT_EQ(card->GetSceneNumberText(), "");
    EXPECT_EQ(card->GetSummary(), "");
    EXPECT_EQ(card->GetCardColor(), OVColor(65535, 65535, 65535));
}
