/*
 * Checks how an outline row measures and draws one scene, against fake graphics with fixed
 * character and line sizes, so that each expected height and rectangle is a plain sum. The fixture
 * builds a three-scene script for each test, and Row() makes rows 300 wide over it with the chosen
 * lines shown. The tests then read a row's geometry or text, or draw it and search the log of
 * graphics calls.
 */
#include "OVOutlineRow.h"
#include "OVElement.h"
#include "OVSPDocument.h"
#include "OVScript.h"
#include "ScriptTestSupport.h"
#include "ScriptXMLTestSupport.h"
#include "StFakeGraphicsFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// Scenes measured and drawn as outline rows with fake graphics: every
// character 10 wide, every line 10 + 2 + 0 leading, so 14 with its room.
class SceneOutlineRow : public ScriptXMLTest
{
protected:
    SceneOutlineRow() : mDocument(NewScript())
    {
        OVScript& script = *mDocument->GetScript();
        AddStandardElements(script);
        // Scenes count from 0. Scene 1 holds a Character but no Action, and scene 2 has one, so a
        // row that looked past the end of its own scene would pick up "Dust.".
        SetParagraphs(script, {{OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
                               {OVElement::kActionType, "Rain falls."},
                               {OVElement::kSceneHeadingType, "EXT. YARD - NIGHT"},
                               {OVElement::kCharacterType, "ANN"},
                               {OVElement::kSceneHeadingType, "INT. ATTIC - DAWN"},
                               {OVElement::kActionType, "Dust."}});
        // Rows find their scene by index, so the list is built once the paragraphs are in.
        script.RebuildScenes();
    }

    std::unique_ptr<OVOutlineRow> Row(int index, bool title, bool summary, bool action,
                                      bool placeholders = false)
    {
        return std::make_unique<OVOutlineRow>(index, 300, mDocument->GetScript(), OVGraphics(),
                                              OVScenePaneFont(), false, false, placeholders, title,
                                              summary, action, 0, 0);
    }

    // Declared before the document, so the fake graphics exist when NewScript() runs and outlive
    // the script.
    StFakeGraphicsFactory mGraphics;
    std::unique_ptr<OVSPDocument> mDocument;
};

TEST_F(SceneOutlineRow, IsTheHeadingLinePlusTwelveAndEachShownLine)
{
    struct RowHeightCase
    {
        bool mTitle;
        bool mSummary;
        bool mAction;
        int mHeight;
    };
    // A shown line counts even when the scene has no text for it: no summary is set here, yet
    // showing it gives 14 + 12 + 14 = 40.
    const RowHeightCase cases[] = {
        {false, false, false, 14 + 12},
        {false, true, false, 14 + 12 + 14},
        {true, false, true, 14 + 12 + 28},
        {true, true, true, 14 + 12 + 42},
    };
    for (const RowHeightCase& test : cases) {
        auto row = Row(0, test.mTitle, test.mSummary, test.mAction);
        EXPECT_EQ(row->GetRowHeight(), test.mHeight)
            << test.mTitle << test.mSummary << test.mAction;
        EXPECT_EQ(row->GetBounds(), OVGenericRect<int>(0, 0, 300, test.mHeight));
    }
}

TEST_F(SceneOutlineRow, StacksTitleAndSummaryUnderTheActionLine)
{
    auto row = Row(0, true, true, true);
    // Half of the 12 lies above the heading, hence y 6. Each further line starts 14 lower: 20, 34,
    // 48.
    EXPECT_EQ(row->GetHeadingRect(), OVGenericRect<int>(15, 6, 273, 14));
    EXPECT_EQ(row->GetActionRect(), OVGenericRect<int>(15, 20, 273, 14));
    EXPECT_EQ(row->GetTitleRect(), OVGenericRect<int>(15, 34, 273, 14));
    EXPECT_EQ(row->GetSummaryTextRect(), OVGenericRect<int>(15, 48, 273, 14));

    // Hidden lines take no room: the summary comes straight under the
    // heading.
    auto bare = Row(0, false, true, false);
    // The rectangle of the hidden Action falls on the heading's own line.
    EXPECT_EQ(bare->GetActionRect(), OVGenericRect<int>(15, 6, 273, 14));
    EXPECT_EQ(bare->GetSummaryTextRect(), OVGenericRect<int>(15, 20, 273, 14));
}

TEST_F(SceneOutlineRow, DrawsOnlyTheShownLinesAndTheScenesOwnAction)
{
    auto row = Row(1, true, false, true, true);
    EXPECT_EQ(row->GetActionText(), "") << "scene 2 has no Action of its own";
    // Drops whatever was logged before Draw(), so the texts below come from the drawing alone.
    mGraphics->mLog.mCalls.clear();
    row->Draw();
    std::vector<std::string> texts;
    for (const std::string& call : mGraphics->mLog.mCalls)
        if (call.rfind("DrawTextInRect", 0) == 0)
            texts.push_back(call);
    const auto drew = [&](const std::string& part) {
        return std::any_of(texts.begin(), texts.end(), [&](const std::string& call) {
            return call.find(part) != std::string::npos;
        });
    };
    // The title is shown but empty, so with placeholders on the row draws the prompt in its place.
    EXPECT_TRUE(drew("Add Scene Title"));
    EXPECT_FALSE(drew("Dust."));
    EXPECT_EQ(Row(2, false, false, true)->GetActionText(), "Dust.");
}
