/*
 * Runs copy, paste and scene cutting through the real commands and the system clipboard. Two
 * scripts share one undo manager; the first supplies the copied dialogue and the second receives
 * it. Paragraphs turns a script into pairs of element type and text, so that a pasted result can
 * be compared in one step. The scene test works in the first script alone and compares text,
 * ranges and summaries after an undo.
 */
#include "OVCopyCommand.h"
#include "OVElement.h"
#include "OVPasteCommand.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVScene.h"
#include "OVScript.h"
#include "OVUndoMgr.h"
#include "ScriptTestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// Copy and paste between two scripts on the real clipboard, and scenes cut
// and put back, as a writer would do them.

namespace {

class ScriptPasteProbe : public ScriptTest
{
protected:
    // The clipboard belongs to the whole desktop session, so it is emptied before and after each
    // test to keep content from passing between them.
    ScriptPasteProbe()
    {
        AddStandardElements(mA);
        AddStandardElements(mB);
        QGuiApplication::clipboard()->clear();
    }
    ~ScriptPasteProbe() override { QGuiApplication::clipboard()->clear(); }

    // Each paragraph as its element and text, the empty one after a final
    // return left out.
    static std::vector<std::pair<int, std::string>> Paragraphs(OVScript& script)
    {
        OVSPText& text = *script.GetText();
        std::vector<std::pair<int, std::string>> paragraphs;
        const std::int32_t length = text.GetTextLength();
        for (std::int32_t start = 0; start < length;) {
            const OVGenericRange<int> range = text.GetParagraphTextRange(start);
            paragraphs.emplace_back(script.GetElementTypeAt(start),
                                    text.GetText(OVRangeSpec(range), false, false));
            // The range ends before the return, so adding 1 reaches the next paragraph, and even
            // an empty paragraph moves the loop on. With "EXT. PARK - DAY" the range is 0 to 15
            // and the next start is 16.
            start = range.mEnd + 1;
        }
        return paragraphs;
    }

    // Declared ahead of the scripts because both are given its address.
    OVUndoMgr mUndo;
    OVScript mA{&mUndo};
    OVScript mB{&mUndo};
};

TEST_F(ScriptPasteProbe, DialogueCopiedWithoutItsCueArrivesUnderTheSpeakersName)
{
    SetParagraphs(mA, {{OVElement::kSceneHeadingType, "INT. OFFICE - DAY"},
                       {OVElement::kCharacterType, "JOHN (V.O.)"},
                       {OVElement::kDialogueType, "First line."},
                       {OVElement::kDialogueType, "Second line."}});
    SetParagraphs(mB, {{OVElement::kSceneHeadingType, "EXT. PARK - DAY"},
                       {OVElement::kActionType, "Birds sing."}});
    OVSPText& a = *mA.GetText();
    OVSPText& b = *mB.GetText();
    // Both lines of dialogue with their returns, not the cue.
    const std::int32_t first = a.GetParagraphTextRange(30).mStart;
    a.SetSelectionRange(OVRangeSpec(first, a.GetTextLength()), false);
    OVCopyCommand(&a).Execute();

    // Other programs read line feeds.
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->text().toStdString(),
              "First line.\nSecond line.\n");

    // Offset 16 lies in "Birds sing.", so the caret goes to the end of that paragraph, before its
    // return. The pasted paragraphs must still begin on their own and not join the action.
    const std::int32_t end = b.GetParagraphTextRange(16).mEnd;
    b.SetSelectionRange(OVRangeSpec(end, end), false);
    OVPasteCommand(&b).Execute();

    // The cue was not in the selection, yet it arrives once, ahead of both lines, and without the
    // "(V.O.)" it had in the source.
    EXPECT_EQ(Paragraphs(mB), (std::vector<std::pair<int, std::string>>{
                                  {OVElement::kSceneHeadingType, "EXT. PARK - DAY"},
                                  {OVElement::kActionType, "Birds sing."},
                                  {OVElement::kCharacterType, "JOHN"},
                                  {OVElement::kDialogueType, "First line."},
                                  {OVElement::kDialogueType, "Second line."}}));
}

TEST_F(ScriptPasteProbe, ScenesCutAndUndoneComeBackWithTheirRuns)
{
    SetParagraphs(mA, {{OVElement::kSceneHeadingType, "INT. A"},
                       {OVElement::kActionType, "Aa."},
                       {OVElement::kSceneHeadingType, "INT. B"},
                       {OVElement::kActionType, "Bb."},
                       {OVElement::kSceneHeadingType, "INT. C"},
                       {OVElement::kActionType, "Cc."},
                       {OVElement::kSceneHeadingType, "INT. D"},
                       {OVElement::kActionType, "Dd."}});
    mA.RebuildScenes();
    for (int i = 0; i < 4; ++i)
        mA.GetScene(i).SetSummary(std::string("Summary ") + static_cast<char>('A' + i));
    // Forgets the steps made by the setup, so that the single Undo below can concern nothing but
    // the cut.
    mUndo.Clear();
    OVSPText& a = *mA.GetText();
    const std::string text = Text(a);

    // The scenes are passed last one first, so the cut must not depend on their order. A and C
    // remain, which makes "INT. C" scene 1.
    mA.CutScenes({mA.GetScene(3), mA.GetScene(1)});
    mA.UpdateScenes();
    ASSERT_EQ(mA.GetSceneCount(), 2);
    EXPECT_EQ(mA.GetScene(1).GetHeadingText(), "INT. C");

    mUndo.Undo();
    mA.UpdateScenes();
    EXPECT_EQ(Text(a), text);
    ASSERT_EQ(mA.GetSceneCount(), 4);
    for (int i = 0; i < 4; ++i) {
        const OVScene scene = mA.GetScene(i);
        // Each scene has 11 characters: a heading of 6 and an action of 3, each with its return.
        // Scene 2 therefore runs from 22 to 33.
        EXPECT_EQ(scene.GetRange(), (OVGenericRange<int>{11 * i, 11 * i + 11}));
        // Summaries are not part of the text, so the text comparison above would miss their loss.
        EXPECT_EQ(scene.GetSummary(), std::string("Summary ") + static_cast<char>('A' + i));
    }
}

} // namespace
