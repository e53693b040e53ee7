/*
 * Copies the live script into plain rows and compares them with tables worked out by hand. One
 * table row pairs an action with the text, scenes and heading runs expected once it has run. The
 * actions share one script, one text and one undo manager and are not reset in between, so their
 * order is part of the test: the offsets and scene indices in a step hold only for the state the
 * step before it left. Scenes are read through the script after an update, runs straight from the
 * paragraph data of the text, so the two views check each other.
 */
#include "OVScript.h"

#include "OVElement.h"
#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVRangeSpec.h"
#include "OVSPParagraphRun.h"
#include "OVSPText.h"
#include "OVScene.h"
#include "OVUndoMgr.h"
#include "ScriptTestSupport.h"
#include "StUndoGroup.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// A walk through one script object as a user would drive it: an element
// change, typing, undo and redo, and scenes deleted as one step. After each
// step the scene list and the runs of the scene headings must read as the
// transcript says.

namespace {

// The command under which scenes are cleared.
constexpr int kClearScenesCommand = 1000;

// A copy of one scene by value, so that a list taken before an edit does not change with the
// script. The defaulted comparison needs offset, heading and range all equal.
struct ScriptObjectSceneRow
{
    int mOffset;
    std::string mHeading;
    // Half-open: the end of one scene is the start of the next, as in [0, 28) and [28, 59), and
    // the last one ends at the text length.
    OVGenericRange<int> mRange;

    bool operator==(const ScriptObjectSceneRow&) const = default;
};

struct RunRow
{
    // Covers the heading paragraph with its return: the 16 characters of "INT. HOUSE - DAY" give
    // [0, 17), while the scene goes on to 28.
    OVGenericRange<int> mRange;
    std::string mTitle;
    std::string mSummary;
    int mColor;

    bool operator==(const RunRow&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// row type. Without it a failed comparison would not print the row in readable form.
void PrintTo(const ScriptObjectSceneRow& row, std::ostream* os)
{
    *os << row.mOffset << " \"" << row.mHeading << "\" [" << row.mRange.mStart << ", "
        << row.mRange.mEnd << ")";
}

void PrintTo(const RunRow& row, std::ostream* os)
{
    *os << "[" << row.mRange.mStart << ", " << row.mRange.mEnd << ") \"" << row.mTitle << "\" \""
        << row.mSummary << "\" " << row.mColor;
}

class OVScriptObjectTest : public ScriptTest
{
protected:
    // Members are initialised in the order they are declared, not in the order written here: mUndo
    // has to come before mScript, which gets its address, and mScript before mText, which is bound
    // to the text it hands out.
    OVScriptObjectTest() : mScript(&mUndo), mText(*mScript.GetText())
    {
        AddStandardElements(mScript);
    }

    // The scene list as the script's idle rebuild leaves it.
    std::vector<ScriptObjectSceneRow> Scenes()
    {
        // An edit alone may leave the list behind the text, so it is brought up to date before the
        // rows are copied.
        mScript.UpdateScenes();
        std::vector<ScriptObjectSceneRow> rows;
        for (auto it = mScript.GetScenesBegin(); it != mScript.GetScenesEnd(); ++it)
            rows.push_back({it->GetOffset(), it->GetHeadingText(), it->GetRange()});
        return rows;
    }

    // Every paragraph run of the text: only the headings carry any here.
    std::vector<RunRow> Runs()
    {
        std::vector<RunRow> rows;
        for (const OVSPParagraphRun& run : mText.GetTextData().mParagraphDataMgr.GetRuns())
            rows.push_back({run.GetRange(), run.GetTitle(), run.GetSummary(), run.GetColorIndex()});
        return rows;
    }

    // Sends the key through the text's own key handling instead of replacing text directly, so a
    // Return is tested as typing.
    void Press(const OVKey& key)
    {
        OVKeyEvent event(key);
        mText.KeyDown(event);
    }

    OVUndoMgr mUndo;
    OVScript mScript;
    OVSPText& mText;
};

TEST_F(OVScriptObjectTest, ScenesAndHeadingRunsFollowEditsUndoAndRedo)
{
    // 0   INT. HOUSE - DAY      heading
    // 17  Bob waits.
    // 28  EXT. GARDEN - NIGHT   heading
    // 48  BOB
    // 52  (an empty line of dialogue)
    // 53  Rain.
    // 59  INT. KITCHEN - DAY    heading
    // 78  Hello.
    // 85  EXT. STREET - DAY     heading
    // 103 Cars pass.            the text 114 long
    SetParagraphs(mScript, {{OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
                            {OVElement::kActionType, "Bob waits."},
                            {OVElement::kSceneHeadingType, "EXT. GARDEN - NIGHT"},
                            {OVElement::kCharacterType, "BOB"},
                            {OVElement::kDialogueType, ""},
                            {OVElement::kActionType, "Rain."},
                            {OVElement::kSceneHeadingType, "INT. KITCHEN - DAY"},
                            {OVElement::kActionType, "Hello."},
                            {OVElement::kSceneHeadingType, "EXT. STREET - DAY"},
                            {OVElement::kActionType, "Cars pass."}});
    // The loop below fetches scenes by index, so the list has to hold the four headings first.
    mScript.RebuildScenes();
    const char* const titles[] = {"Home", "Garden", "Kitchen", "Street"};
    const char* const summaries[] = {"Bob waits.", "Rain falls.", "Bob says hello.", "Traffic."};
    for (int i = 0; i < 4; ++i) {
        OVScene scene = mScript.GetScene(i);
        scene.SetTitle(titles[i]);
        scene.SetSummary(summaries[i]);
        // Colours 1 to 4 differ from scene to scene, so a run that ended up on the wrong heading
        // would show.
        scene.SetColorIndex(i + 1);
    }
    // The history starts empty here, which keeps the setup out of reach of the undo steps.
    mUndo.Clear();

    const std::vector<ScriptObjectSceneRow> start{{0, "INT. HOUSE - DAY", {0, 28}},
                                                  {28, "EXT. GARDEN - NIGHT", {28, 59}},
                                                  {59, "INT. KITCHEN - DAY", {59, 85}},
                                                  {85, "EXT. STREET - DAY", {85, 114}}};
    const std::vector<RunRow> startRuns{{{0, 17}, "Home", "Bob waits.", 1},
                                        {{28, 48}, "Garden", "Rain falls.", 2},
                                        {{59, 78}, "Kitchen", "Bob says hello.", 3},
                                        {{85, 103}, "Street", "Traffic.", 4}};
    // Fatal checks: the later tables are worked out from this state, so going on from another one
    // would only give misleading failures.
    ASSERT_EQ(Scenes(), start);
    ASSERT_EQ(Runs(), startRuns);

    // "()" goes into the empty line: everything after it two on.
    const std::vector<ScriptObjectSceneRow> parenthetical{{0, "INT. HOUSE - DAY", {0, 28}},
                                                          {28, "EXT. GARDEN - NIGHT", {28, 61}},
                                                          {61, "INT. KITCHEN - DAY", {61, 87}},
                                                          {87, "EXT. STREET - DAY", {87, 116}}};
    // The insertion at 52 lies in the garden scene but behind its heading: the scene grows from
    // [28, 59) to [28, 61), while its run stays [28, 48). The kitchen's run moves whole, from [59,
    // 78) to [61, 80).
    const std::vector<RunRow> parentheticalRuns{{{0, 17}, "Home", "Bob waits.", 1},
                                                {{28, 48}, "Garden", "Rain falls.", 2},
                                                {{61, 80}, "Kitchen", "Bob says hello.", 3},
                                                {{87, 105}, "Street", "Traffic.", 4}};
    // A Return at the kitchen's heading opens an empty paragraph above it;
    // the heading's run goes down with its heading.
    const std::vector<ScriptObjectSceneRow> returned{{0, "INT. HOUSE - DAY", {0, 28}},
                                                     {28, "EXT. GARDEN - NIGHT", {28, 61}},
                                                     {61, "", {61, 62}},
                                                     {62, "INT. KITCHEN - DAY", {62, 88}},
                                                     {88, "EXT. STREET - DAY", {88, 117}}};
    // Four runs for five scenes: the new empty heading at 61 has none, and the kitchen's title,
    // summary and colour are now at 62.
    const std::vector<RunRow> returnedRuns{{{0, 17}, "Home", "Bob waits.", 1},
                                           {{28, 48}, "Garden", "Rain falls.", 2},
                                           {{62, 81}, "Kitchen", "Bob says hello.", 3},
                                           {{88, 106}, "Street", "Traffic.", 4}};
    // Scenes 3 (the kitchen) and 1 (the garden) deleted.
    const std::vector<ScriptObjectSceneRow> deleted{
        {0, "INT. HOUSE - DAY", {0, 28}}, {28, "", {28, 29}}, {29, "EXT. STREET - DAY", {29, 58}}};
    // The kitchen took 26 characters (62 to 88) and the garden 33 (28 to 61), so the street's run
    // moves from 88 to 29. The runs of the deleted headings are gone, and the empty heading now at
    // 28 still has none.
    const std::vector<RunRow> deletedRuns{{{0, 17}, "Home", "Bob waits.", 1},
                                          {{29, 47}, "Street", "Traffic.", 4}};

    // The expected state is that of the whole script after the action, not the difference the
    // action makes.
    struct Step
    {
        const char* mName;
        std::function<void()> mAction;
        // The lambdas in the table are written in the test body, so mText there means the
        // fixture's text and not this string.
        const char* mText;
        std::vector<ScriptObjectSceneRow> mScenes;
        std::vector<RunRow> mRuns;
    };
    const std::vector<Step> steps{
        {"Parenthetical on the empty line",
         [&] {
             mText.SetSelectionRange(OVRangeSpec(52, 52), false);
             mScript.SetElementType(OVElement::kParentheticalType, OVRangeSpec(52, 52), false);
         },
         "INT. HOUSE - DAY\rBob waits.\rEXT. GARDEN - NIGHT\rBOB\r()\rRain.\r"
         "INT. KITCHEN - DAY\rHello.\rEXT. STREET - DAY\rCars pass.\r",
         parenthetical, parentheticalRuns},
        {"Return at the kitchen's heading",
         [&] {
             // The kitchen heading starts at 61 only because the step before put two characters in
             // front of it; at the start it was at 59.
             mText.SetSelectionRange(OVRangeSpec(61, 61), false);
             Press(OVKey(OVKey::kEnterKey));
         },
         "INT. HOUSE - DAY\rBob waits.\rEXT. GARDEN - NIGHT\rBOB\r()\rRain.\r"
         "\rINT. KITCHEN - DAY\rHello.\rEXT. STREET - DAY\rCars pass.\r",
         returned, returnedRuns},
        {"Undo", [&] { mUndo.Undo(); },
         "INT. HOUSE - DAY\rBob waits.\rEXT. GARDEN - NIGHT\rBOB\r()\rRain.\r"
         "INT. KITCHEN - DAY\rHello.\rEXT. STREET - DAY\rCars pass.\r",
         parenthetical, parentheticalRuns},
        {"Redo", [&] { mUndo.Redo(); },
         "INT. HOUSE - DAY\rBob waits.\rEXT. GARDEN - NIGHT\rBOB\r()\rRain.\r"
         "\rINT. KITCHEN - DAY\rHello.\rEXT. STREET - DAY\rCars pass.\r",
         returned, returnedRuns},
        {"scenes 3 and 1 deleted in one step",
         [&] {
             // The group lives until the lambda returns and so spans both deletions; the single
             // Undo in the next step has to bring back both scenes and their runs.
             StUndoGroup group(&mText, kClearScenesCommand);
             // The indices count the empty heading made by the Return: house 0, garden 1, empty 2,
             // kitchen 3, street 4. Both scenes are fetched before either is deleted.
             mScript.DeleteScenes({mScript.GetScene(3), mScript.GetScene(1)});
         },
         "INT. HOUSE - DAY\rBob waits.\r\rEXT. STREET - DAY\rCars pass.\r", deleted, deletedRuns},
        {"Undo", [&] { mUndo.Undo(); },
         "INT. HOUSE - DAY\rBob waits.\rEXT. GARDEN - NIGHT\rBOB\r()\rRain.\r"
         "\rINT. KITCHEN - DAY\rHello.\rEXT. STREET - DAY\rCars pass.\r",
         returned, returnedRuns},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.mName);
        step.mAction();
        // Non-fatal checks, so one wrong view does not hide the other two; the trace names the
        // step that failed.
        EXPECT_EQ(Text(mText), step.mText);
        EXPECT_EQ(Scenes(), step.mScenes);
        EXPECT_EQ(Runs(), step.mRuns);
    }
}

} // namespace
