/*
 * Checks how a script window's split view, with its divider, active panel and per-panel settings,
 * is saved to and restored from a "SplitState" element. Writing is judged by the serialized text,
 * parsed again where the panels are listed. Reading is judged by the calls a recording window logs
 * and by the state its split view ends in. The platform object holds the window and the layout
 * numbers, while card count and card font live in the document, so a test prepares each of these
 * sources before it runs the node.
 */
#include "OVXMLSplitStateNode.h"

#include "LayoutTestSupport.h"
#include "OVFontSpec.h"
#include "OVIndexCardPrefs.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVXML.h"
#include "XMLTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// The starting card settings, size 10 and 4 across, differ from the values that reading falls back
// to, size 9 and 2 across. A test can therefore tell a setting that was left alone from one that
// was reset.
class OVXMLSplitStateNodeTest : public LayoutDocumentTest
{
protected:
    OVXMLSplitStateNodeTest()
    {
        // The node is given only a document, so it reaches the window through the platform. With a
        // null pointer here no panel is written and none is read.
        mPair.mPlatform->mScriptWindow = &mWindow;
        Cards().mFontSpec.SetFont("Courier Orvane");
        Cards().mFontSpec.SetSize(10);
        Cards().mCardsAcross = 4;
    }

    // Hands out the document's own settings by reference, so that tests prepare and check the very
    // object the node works on.
    OVIndexCardPrefs& Cards() const
    {
        return mPair.mDocument->GetSPText()->GetTextData().mSceneNavPrefs;
    }

    std::string Written() const
    {
        auto xml = NewXML();
        xml->CreateDocument("Orvane");
        OVXMLSplitStateNode(xml.get(), mPair.mDocument).Write();
        // The cursor has to be back on the root after writing, or a section written next would
        // land inside "SplitState".
        EXPECT_EQ(xml->GetNodeName(), "Orvane");
        return Serialized(*xml);
    }

    // The names of the elements under the written "SplitState".
    std::vector<std::string> WrittenPanels() const
    {
        std::vector<std::string> panels;
        const std::unique_ptr<OVXML> xml = Parsed(Written());
        // A missing "SplitState" and one without children both give an empty list, so an empty
        // result alone does not prove that the element was written.
        if (!xml || !xml->GoToChild("SplitState") || !xml->GoToFirstChild())
            return panels;
        do {
            if (xml->GetNodeType() == OVXML::kElementNode)
                panels.push_back(xml->GetNodeName());
        } while (xml->GoToNextSibling());
        return panels;
    }

    // Wraps the elements in a root and reads them into the current window. A failed ASSERT_TRUE
    // leaves only this helper, and the calling test goes on with its own checks.
    void ReadFrom(const std::string& elements)
    {
        const std::unique_ptr<OVXML> xml = Parsed("<Orvane>" + elements + "</Orvane>");
        ASSERT_TRUE(xml);
        // Clearing here leaves just the calls made by Read in the log, whatever the set-up did
        // before.
        mWindow.mLog.clear();
        OVXMLSplitStateNode(xml.get(), mPair.mDocument).Read();
        EXPECT_EQ(xml->GetNodeName(), "Orvane");
    }

    RecordingSplitView& SplitView() { return mWindow.mSplitView; }

    static bool Contains(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }

    // Members are destroyed in reverse order, so the window outlives the pair whose platform
    // points to it. The mLog passed to the pair is not mWindow.mLog, which is the one the tests
    // compare.
    RecordingScriptWindow mWindow;
    ScriptDocumentPair mPair{mLog};
};

TEST_F(OVXMLSplitStateNodeTest, TheLayoutComesFromTheDocumentAndThePanelsFromTheWindow)
{
    // Orientation, active panel and divider are taken from these fields and the panels from the
    // split view, so both have to be set up. Orientation 2 is written as "Vertical".
    mPair.mPlatform->mLayout.mOrientation = 2;
    mPair.mPlatform->mLayout.mActivePane = 2;
    mPair.mPlatform->mLayout.mDividerPosition = 300;
    SplitView().Show(1, OVSplitStateView::kScriptPanel, 1);
    mWindow.Split(2, 300, OVSplitStateView::kIndexCardPanel, 4);

    const std::string written = Written();
    EXPECT_TRUE(Contains(written, "<SplitState SplitMode=\"Vertical\" ActivePanel=\"2\" "
                                  "SplitterPosition=\"300\">"))
        << written;
    EXPECT_EQ(WrittenPanels(), (std::vector<std::string>{"ScriptPanel", "IndexCardPanel"}));
    const std::string::size_type script = written.find("<ScriptPanel DisplayMode=\"Speed\">");
    const std::string::size_type cards =
        written.find("<IndexCardPanel DisplayMode=\"Script\" CardsAcross=\"4\">");
    // Both positions must be valid before they serve as starting points for the font searches
    // below.
    ASSERT_NE(script, std::string::npos) << written;
    ASSERT_NE(cards, std::string::npos) << written;
    // Each panel carries the index-card font.
    const std::string font = "<FontSpec Font=\"Courier Orvane\" Size=\"10\"";
    // The first font after the script panel's tag must come before the card panel's tag, so it
    // belongs to the script panel. If no font were found, npos, the largest value, would fail the
    // comparison too.
    EXPECT_LT(written.find(font, script), cards) << written;
    EXPECT_NE(written.find(font, cards), std::string::npos) << written;
}

TEST_F(OVXMLSplitStateNodeTest, EachPanelWritesItsOwnSettings)
{
    // One panel kind and mode with the opening tag it must produce. Script modes 0 and 1 have
    // words of their own and the others tried, 2 and 7, give "Normal"; card modes 3 and 0 both
    // give "Summary".
    struct Case
    {
        std::int16_t mType;
        std::int32_t mMode;
        std::string mElement;
    };
    const std::vector<Case> cases{
        {OVSplitStateView::kScriptPanel, 0, "<ScriptPanel DisplayMode=\"Page\">"},
        {OVSplitStateView::kScriptPanel, 2, "<ScriptPanel DisplayMode=\"Normal\">"},
        {OVSplitStateView::kScriptPanel, 7, "<ScriptPanel DisplayMode=\"Normal\">"},
        {OVSplitStateView::kIndexCardPanel, 3,
         "<IndexCardPanel DisplayMode=\"Summary\" CardsAcross=\"4\">"},
        {OVSplitStateView::kIndexCardPanel, 0,
         "<IndexCardPanel DisplayMode=\"Summary\" CardsAcross=\"4\">"},
        {OVSplitStateView::kScenePanel, 5,
         "<ScenePanel ActionVisible=\"Yes\" SummaryVisible=\"No\" TitleVisible=\"Yes\">"},
        // Any other kind of panel shows the script.
        {2, 1, "<ScriptPanel DisplayMode=\"Speed\">"},
    };
    for (const Case& c : cases) {
        SplitView().Show(1, c.mType, c.mMode);
        // Only a panel that has an outline gets the flags. Two of the three are set, so the scene
        // panel must write Yes, No, Yes, and a swapped or constant attribute would show.
        if (RecordingOutline* outline = SplitView().First()->mOutline.get()) {
            outline->mAction = true;
            outline->mTitle = true;
        }
        EXPECT_EQ(WrittenPanels().size(), 1u) << c.mElement;
        const std::string written = Written();
        EXPECT_TRUE(Contains(written, c.mElement)) << written;
        EXPECT_TRUE(Contains(written, "<FontSpec")) << written;
    }
}

TEST_F(OVXMLSplitStateNodeTest, WithoutASplitViewNoPanelIsWritten)
{
    mPair.mPlatform->mScriptWindow = nullptr;
    // The tag closes itself, which proves that the element is still written but has no panel
    // inside.
    EXPECT_TRUE(Contains(Written(), "<SplitState SplitMode=\"None\" ActivePanel=\"0\" "
                                    "SplitterPosition=\"0\"/>"));
    mPair.mPlatform->mScriptWindow = &mWindow;
    // Here the window exists but has no split view, the second way to end up without panels.
    mWindow.mHasSplitView = false;
    EXPECT_TRUE(WrittenPanels().empty());

    // A second panel left over from an earlier split is not written.
    mWindow.mHasSplitView = true;
    mWindow.Split(1, 200, OVSplitStateView::kScenePanel, 5);
    // Only the orientation changes, so the second panel still exists in the view. The writer has
    // to go by the orientation and not by the panel's presence.
    SplitView().mOrientation = 0;
    EXPECT_EQ(WrittenPanels().size(), 1u);
}

TEST_F(OVXMLSplitStateNodeTest, WithoutTheElementTheScriptOpensInOnePagePanel)
{
    mWindow.Split(1, 250, OVSplitStateView::kIndexCardPanel, 3);
    ReadFrom("<Other SplitMode=\"Horizontal\"/>");
    // An Apply entry lists orientation, divider position, type/mode of the first panel, type/mode
    // of the second, and the active panel. This one asks for no split, a script panel (type 1) in
    // page mode (0), no second panel, and panel 1 active. The earlier split must be undone even
    // though the file has no "SplitState".
    EXPECT_EQ(mWindow.mLog, (SplitLog{"Apply 0 0 1/0 0/0 1", "Sync 1"}));
    EXPECT_FALSE(SplitView().IsSplit());
    EXPECT_EQ(SplitView().Second(), nullptr);
    EXPECT_EQ(SplitView().First()->mType, OVSplitStateView::kScriptPanel);
    EXPECT_EQ(SplitView().First()->mMode, 0);
}

TEST_F(OVXMLSplitStateNodeTest, ASplitWithOnePanelShowsAPagePanelSecond)
{
    ReadFrom("<SplitState SplitMode=\"Horizontal\" ActivePanel=\"1\" SplitterPosition=\"200\">"
             "<IndexCardPanel DisplayMode=\"Script\" CardsAcross=\"3\"/></SplitState>");
    // Reading first resets to one page panel, then applies the file's layout with page panels in
    // both places, and only then changes the panels it finds. Here panel 1 becomes type 3 in mode
    // 4, panel 2 stays a page panel, and activation comes last.
    EXPECT_EQ(mWindow.mLog, (SplitLog{"Apply 0 0 1/0 0/0 1", "Sync 1", "Apply 1 200 1/0 1/0 1",
                                      "SetViewType 1 3 4", "Activate 1"}));
    EXPECT_TRUE(SplitView().IsSplit());
    EXPECT_EQ(SplitView().mPosition, 200);
    EXPECT_EQ(SplitView().First()->mType, OVSplitStateView::kIndexCardPanel);
    EXPECT_EQ(SplitView().First()->mMode, 4);
    ASSERT_NE(SplitView().Second(), nullptr);
    EXPECT_EQ(SplitView().Second()->mType, OVSplitStateView::kScriptPanel);
    EXPECT_EQ(SplitView().Second()->mMode, 0);
    EXPECT_EQ(Cards().mCardsAcross, 3);
}

TEST_F(OVXMLSplitStateNodeTest, TwoPanelsAreReadInOrderAndOthersPassedOver)
{
    // "Junk" must not use up a panel place: the scene panel is still first and the script panel
    // second. The third known panel finds both places taken.
    ReadFrom("<SplitState SplitMode=\"Vertical\" ActivePanel=\"2\" SplitterPosition=\"310\">"
             "<Junk/><ScenePanel ActionVisible=\"No\"><FontSpec Font=\"Courier Orvane\"/>"
             "</ScenePanel><ScriptPanel DisplayMode=\"Speed\"/>"
             "<IndexCardPanel DisplayMode=\"Script\"/></SplitState>");
    // The script panel is followed by a Sync for its place, while the scene panel is not.
    EXPECT_EQ(mWindow.mLog,
              (SplitLog{"Apply 0 0 1/0 0/0 1", "Sync 1", "Apply 2 310 1/0 1/0 2",
                        "SetViewType 1 5 5", "SetViewType 2 1 1", "Sync 2", "Activate 2"}));
    EXPECT_EQ(SplitView().First()->mType, OVSplitStateView::kScenePanel);
    const RecordingOutline& outline = *SplitView().First()->mOutline;
    // Only the flag written as "No" is off; the two missing attributes count as visible.
    EXPECT_FALSE(outline.mAction);
    EXPECT_TRUE(outline.mSummary);
    EXPECT_TRUE(outline.mTitle);
    EXPECT_EQ(SplitView().Second()->mMode, 1);
    // A card panel without CardsAcross would have set 2, so the fixture's 4 proves that the third
    // panel was skipped.
    EXPECT_EQ(SplitView().mActive, 2);
    // The third panel's cards were not read.
    EXPECT_EQ(Cards().mCardsAcross, 4);
}

TEST_F(OVXMLSplitStateNodeTest, PanelWordsReadAsTheirModes)
{
    // Types 1, 3 and 5 are the script, index-card and scene panels. Words match by exact case, so
    // "normal" falls back to page mode 0, and a word the panel does not know, such as "Page" for
    // cards, gives its default, 3. A scene panel ignores DisplayMode.
    struct Case
    {
        std::string mPanel;
        std::int16_t mType;
        std::int32_t mMode;
    };
    const std::vector<Case> cases{
        {"<ScriptPanel DisplayMode=\"Page\"/>", 1, 0},
        {"<ScriptPanel DisplayMode=\"Speed\"/>", 1, 1},
        {"<ScriptPanel DisplayMode=\"Normal\"/>", 1, 2},
        {"<ScriptPanel DisplayMode=\"normal\"/>", 1, 0},
        {"<ScriptPanel/>", 1, 0},
        {"<IndexCardPanel DisplayMode=\"Script\"/>", 3, 4},
        {"<IndexCardPanel DisplayMode=\"Summary\"/>", 3, 3},
        {"<IndexCardPanel DisplayMode=\"Page\"/>", 3, 3},
        {"<ScenePanel DisplayMode=\"Speed\"/>", 5, 5},
    };
    for (const Case& c : cases) {
        ReadFrom("<SplitState SplitMode=\"None\">" + c.mPanel + "</SplitState>");
        EXPECT_EQ(SplitView().First()->mType, c.mType) << c.mPanel;
        EXPECT_EQ(SplitView().First()->mMode, c.mMode) << c.mPanel;
    }
}

TEST_F(OVXMLSplitStateNodeTest, OnlyActivePanelTwoActivatesTheSecond)
{
    const std::vector<std::pair<std::string, int>> cases{
        {"ActivePanel=\"2\"", 2},
        {"ActivePanel=\"1\"", 1},
        {"ActivePanel=\"0\"", 1},
        {"ActivePanel=\"3\"", 1},
        {"", 1},
    };
    for (const auto& [attribute, active] : cases) {
        ReadFrom("<SplitState SplitMode=\"Horizontal\" SplitterPosition=\"100\" " + attribute +
                 "><ScriptPanel/><ScriptPanel DisplayMode=\"Normal\"/></SplitState>");
        EXPECT_EQ(SplitView().mActive, active) << attribute;
        // Activation must be the last call, even when the attribute is missing, because the
        // earlier calls rebuild the panels.
        EXPECT_EQ(mWindow.mLog.back(), "Activate " + std::to_string(active)) << attribute;
    }
}

TEST_F(OVXMLSplitStateNodeTest, CardsAcrossOutsideOneToNineBecomeTwo)
{
    const std::vector<std::pair<std::string, std::int32_t>> cases{
        {"CardsAcross=\"12\"", 2},
        {"CardsAcross=\"0\"", 2},
        {"CardsAcross=\"-3\"", 2},
        {"CardsAcross=\"many\"", 2},
        {"", 2},
        {"CardsAcross=\"9\"", 9},
        {"CardsAcross=\"1\"", 1},
    };
    for (const auto& [attribute, across] : cases) {
        // Starting from 4, which no case expects, shows that a missing or unusable count is
        // replaced by 2 and not simply left as it was.
        Cards().mCardsAcross = 4;
        ReadFrom("<SplitState><IndexCardPanel " + attribute + "/></SplitState>");
        EXPECT_EQ(Cards().mCardsAcross, across) << attribute;
    }
}

TEST_F(OVXMLSplitStateNodeTest, TheCardFontIsReadFromTheIndexCardPanelAndMustExist)
{
    ReadFrom("<SplitState><IndexCardPanel><FontSpec Font=\"Courier Orvane\" Size=\"14\" "
             "Style=\"Bold\"/></IndexCardPanel></SplitState>");
    EXPECT_EQ(Cards().mFontSpec.GetFont(), "Courier Orvane");
    EXPECT_EQ(Cards().mFontSpec.GetSize(), 14);
    EXPECT_TRUE(Cards().mFontSpec.HasStyle(kBoldStyle));

    // An unknown family discards the requested size as well: the result is size 9, neither the 20
    // from the file nor the 14 read before.
    ReadFrom("<SplitState><IndexCardPanel><FontSpec Font=\"No Such Family\" Size=\"20\"/>"
             "</IndexCardPanel></SplitState>");
    EXPECT_EQ(Cards().mFontSpec.GetFont(), "Courier Orvane");
    EXPECT_EQ(Cards().mFontSpec.GetSize(), 9);

    // Only the index-card panel's font is read.
    ReadFrom("<SplitState><ScriptPanel><FontSpec Font=\"Courier Orvane\" Size=\"30\"/>"
             "</ScriptPanel></SplitState>");
    EXPECT_EQ(Cards().mFontSpec.GetSize(), 9);
}

TEST_F(OVXMLSplitStateNodeTest, ABareScenePanelShowsEverything)
{
    ReadFrom("<SplitState><ScenePanel/></SplitState>");
    // The outline is dereferenced next, so the test must stop here if the scene panel has none.
    ASSERT_NE(SplitView().First()->mOutline, nullptr);
    const RecordingOutline& outline = *SplitView().First()->mOutline;
    EXPECT_TRUE(outline.mAction);
    EXPECT_TRUE(outline.mSummary);
    EXPECT_TRUE(outline.mTitle);
}

TEST_F(OVXMLSplitStateNodeTest, AnInvalidLayoutFallsBackAndThePanelsStillApply)
{
    ReadFrom("<SplitState SplitMode=\"Vertical\" SplitterPosition=\"0\">"
             "<ScriptPanel DisplayMode=\"Speed\"/></SplitState>");
    // The divider position 0 is passed on as it is, in "Apply 2 0", and the view ends up unsplit.
    // The first panel still receives its Speed mode afterwards.
    EXPECT_EQ(mWindow.mLog, (SplitLog{"Apply 0 0 1/0 0/0 1", "Sync 1", "Apply 2 0 1/0 1/0 1",
                                      "SetViewType 1 1 1", "Sync 1", "Activate 1"}));
    EXPECT_FALSE(SplitView().IsSplit());
    EXPECT_EQ(SplitView().First()->mMode, 1);
}

TEST_F(OVXMLSplitStateNodeTest, UnreadableLayoutValuesGiveOnePanel)
{
    // Pairs a damaged element with the second Apply it must cause. An unknown or wrongly cased
    // mode gives 0, a negative or non-numeric position gives 0, and an ActivePanel that is not 2
    // gives 1.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"<SplitState SplitMode=\"Diagonal\" SplitterPosition=\"-40\" ActivePanel=\"two\"/>",
         "Apply 0 0 1/0 0/0 1"},
        {"<SplitState SplitMode=\"horizontal\" SplitterPosition=\"wide\" ActivePanel=\"-2\"/>",
         "Apply 0 0 1/0 0/0 1"},
        // The splitter stops at the largest 16-bit number instead of wrapping.
        {"<SplitState SplitMode=\"\" SplitterPosition=\"99999999999\"/>",
         "Apply 0 32767 1/0 0/0 1"},
        {"<SplitState SplitMode=\"Vertical\" SplitterPosition=\"40000\"/>",
         "Apply 2 32767 1/0 1/0 1"},
    };
    for (const auto& [element, apply] : cases) {
        // Each case starts from a split with a scene panel, so a read that changed nothing would
        // fail.
        mWindow.Split(2, 300, OVSplitStateView::kScenePanel, 5);
        ReadFrom(element);
        // The four calls are the reset's Apply and Sync, the file's Apply and the final Activate.
        // The size is asserted first because entry 2 is indexed next.
        ASSERT_EQ(mWindow.mLog.size(), 4u) << element;
        EXPECT_EQ(mWindow.mLog[2], apply) << element;
        EXPECT_EQ(SplitView().First()->mType, OVSplitStateView::kScriptPanel) << element;
        EXPECT_EQ(SplitView().First()->mMode, 0) << element;
    }
}

TEST_F(OVXMLSplitStateNodeTest, AWrittenSplitReadsBackIntoAnotherWindow)
{
    // The layout numbers repeat those given to Split below, since the writer takes the divider
    // from here but the panels from the window.
    mPair.mPlatform->mLayout.mOrientation = 1;
    mPair.mPlatform->mLayout.mActivePane = 2;
    mPair.mPlatform->mLayout.mDividerPosition = 420;
    SplitView().Show(1, OVSplitStateView::kScenePanel, 5);
    SplitView().First()->mOutline->mSummary = true;
    mWindow.Split(1, 420, OVSplitStateView::kIndexCardPanel, 4);
    const std::unique_ptr<OVXML> xml = Parsed(Written());
    ASSERT_TRUE(xml);

    RecordingScriptWindow other;
    mPair.mPlatform->mScriptWindow = &other;
    // Changed after writing, so that the 4 checked below can only have come from the file.
    Cards().mCardsAcross = 7;
    OVXMLSplitStateNode(xml.get(), mPair.mDocument).Read();
    RecordingSplitView& view = other.mSplitView;
    EXPECT_EQ(view.mOrientation, 1);
    EXPECT_EQ(view.mPosition, 420);
    EXPECT_EQ(view.First()->mType, OVSplitStateView::kScenePanel);
    EXPECT_FALSE(view.First()->mOutline->mAction);
    EXPECT_TRUE(view.First()->mOutline->mSummary);
    EXPECT_FALSE(view.First()->mOutline->mTitle);
    EXPECT_EQ(view.Second()->mType, OVSplitStateView::kIndexCardPanel);
    EXPECT_EQ(view.Second()->mMode, 4);
    EXPECT_EQ(view.mActive, 2);
    EXPECT_EQ(Cards().mCardsAcross, 4);
    EXPECT_EQ(Cards().mFontSpec.GetSize(), 10);
}

TEST_F(OVXMLSplitStateNodeTest, WithoutAScriptWindowNothingIsRead)
{
    // Without a window even the card count, which lives in the document, is left alone.
    mPair.mPlatform->mScriptWindow = nullptr;
    ReadFrom("<SplitState SplitMode=\"Horizontal\" SplitterPosition=\"100\">"
             "<IndexCardPanel CardsAcross=\"7\"/></SplitState>");
    EXPECT_EQ(Cards().mCardsAcross, 4);

    mPair.mPlatform->mScriptWindow = &mWindow;
    mWindow.mHasSplitView = false;
    ReadFrom("<SplitState SplitMode=\"Horizontal\" SplitterPosition=\"100\">"
             "<IndexCardPanel CardsAcross=\"7\"/></SplitState>");
    // Both layouts are still applied, but with no split view there is no Sync, panel change or
    // activation, and the panel's card count is not read.
    EXPECT_EQ(mWindow.mLog, (SplitLog{"Apply 0 0 1/0 0/0 1", "Apply 1 100 1/0 1/0 1"}));
    EXPECT_EQ(Cards().mCardsAcross, 4);
}

} // namespace
