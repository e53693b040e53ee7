#include "OVSceneMeasures.h"

#include "OVElement.h"
#include "OVElementList.h"
#include "OVFontSpec.h"
#include "OVParagraphSpec.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVScene.h"
#include "OVSceneRangeSpec.h"
#include "OVScript.h"
#include "OVTextPosition.h"
#include "OVUndoMgr.h"
#include "ScriptTestSupport.h"
#include "ScriptUtilities.h"
#include "UserElementTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Paragraphs = std::vector<std::pair<int, std::string>>;

class OVSceneMeasuresTest : public ScriptTest
{
protected:
    OVSceneMeasuresTest() : mScript(&mUndo), mText(*mScript.GetText())
    {
        AddStandardElements(mScript);
    }

    void Build(const Paragraphs& paragraphs)
    {
        SetParagraphs(mScript, paragraphs);
        mScript.RebuildScenes();
        mText.LayOutTo(OVTextPosition(mText.GetTextLength()));
    }

    // Every scene offset of the list, every paragraph start, and offsets a
    // stale list could hold: inside paragraphs, the end of the text, past it.
    std::vector<int> Offsets() const
    {
        std::vector<int> offsets;
        for (int i = 0; i < mScript.GetSceneCount(); ++i)
            offsets.push_back(mScript.GetScene(i).GetOffset());
        const int length = mText.GetTextLength();
        for (int at = 0; at < length;) {
            offsets.push_back(at);
            offsets.push_back(at + 1);
            const int next = mText.GetParagraphRange(at).mEnd;
            if (next <= at)
                break;
            at = next;
        }
        offsets.push_back(length);
        offsets.push_back(length + 5);
        return offsets;
    }

    // The scene starts met stepping from scene range to scene range over
    // the whole text.
    std::vector<int> StartsByRanges() const
    {
        std::vector<int> starts;
        const int end = mText.GetTextLength();
        for (int position = 0;;) {
            const OVGenericRange<int> scene = mText.GetRange(OVSceneRangeSpec(position, false));
            if (mText.GetElementTypeAt(scene.mStart) == OVElement::kSceneHeadingType)
                starts.push_back(scene.mStart);
            if (scene.mEnd >= end || scene.mEnd <= position)
                break;
            position = scene.mEnd;
        }
        return starts;
    }

    // The measures answer what each scene answers for itself, and collect
    // the scenes the ranges meet.
    void ExpectSameAsTheScenes(const OVSceneMeasures& measures)
    {
        std::vector<int> collected;
        ASSERT_TRUE(measures.CollectSceneStarts(collected));
        EXPECT_EQ(collected, StartsByRanges());
        for (const int offset : Offsets()) {
            const OVScene scene(&mText, offset);
            SCOPED_TRACE(offset);
            EXPECT_EQ(measures.GetRange(scene), scene.GetRange());
            EXPECT_EQ(measures.IsOmitted(scene), scene.IsOmitted());
            EXPECT_EQ(measures.GetLength(scene), scene.GetLength());
        }
    }

    OVUndoMgr mUndo;
    OVScript mScript;
    OVSPText& mText;
};

// A scene of many pages, scenes of one line, text before the first heading,
// headings back to back, blank lines at a scene's end and an empty heading
// after the last return.
TEST_F(OVSceneMeasuresTest, EveryScenesRangeAndLengthAreTheScenesOwn)
{
    Paragraphs longScene{{OVElement::kSceneHeadingType, "INT. HALL - DAY"}};
    for (int i = 0; i < 90; ++i) {
        longScene.push_back({OVElement::kCharacterType, "ANNA"});
        longScene.push_back({OVElement::kDialogueType, "Line " + std::to_string(i) +
                                                           " of a speech long enough to wrap "
                                                           "over more than one line of text."});
    }
    struct Case
    {
        const char* mName;
        Paragraphs mParagraphs;
    };
    Paragraphs mixed{{OVElement::kActionType, "Cold open."},
                     {OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
                     {OVElement::kActionType, "He waits.   "},
                     {OVElement::kActionType, ""},
                     {OVElement::kSceneHeadingType, "EXT. YARD - NIGHT"},
                     {OVElement::kSceneHeadingType, "INT. CAR"},
                     {OVElement::kActionType, "Rain."}};
    Paragraphs long_then_short = longScene;
    long_then_short.push_back({OVElement::kSceneHeadingType, "EXT. ROOF"});
    long_then_short.push_back({OVElement::kActionType, "Wind."});
    Paragraphs emptyLast = mixed;
    emptyLast.push_back({OVElement::kSceneHeadingType, ""});
    for (const Case& c : {Case{"mixed", mixed}, Case{"a long scene", long_then_short},
                          Case{"an empty heading last", emptyLast}}) {
        SCOPED_TRACE(c.mName);
        Build(c.mParagraphs);
        ASSERT_GE(mScript.GetSceneCount(), 2);
        const OVSceneMeasures measures(mText);
        ExpectSameAsTheScenes(measures);
    }
    // The long scene measures pages, not eighths alone.
    Build(long_then_short);
    const OVSceneMeasures measures(mText);
    EXPECT_GE(ParsePagesAndEighths(measures.GetLength(OVScene(&mText, 0))), 1.0);
}

TEST_F(OVSceneMeasuresTest, AnEndMarkerAndAnOmittedSceneAreTheScenesOwn)
{
    const OVElement& marker = AddUserElement(mScript, "End of Scene");
    Build({{OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
           {OVElement::kActionType, "He waits."},
           {OVElement::kActionType, "END"},
           {OVElement::kActionType, "After the marker."},
           {OVElement::kSceneHeadingType, "EXT. YARD - NIGHT"},
           {OVElement::kActionType, "Rain."},
           {OVElement::kSceneHeadingType, "INT. CAR"},
           {OVElement::kActionType, "Wipers."}});
    // "INT. HOUSE - DAY" [0, 17), "He waits." [17, 27), "END" [27, 31).
    mScript.SetElement(&marker, OVRangeSpec(27, 27), true);
    ASSERT_EQ(mText.GetElementAt(27), &marker);
    mScript.RebuildScenes();
    ExpectSameAsTheScenes(OVSceneMeasures(mText));

    const int yard = mScript.GetScene(1).GetOffset();
    OVScene(&mText, yard).Omit();
    mScript.RebuildScenes();
    ASSERT_TRUE(OVScene(&mText, yard).IsOmitted());
    const OVSceneMeasures measures(mText);
    EXPECT_TRUE(measures.IsOmitted(OVScene(&mText, yard)));
    EXPECT_EQ(measures.GetLength(OVScene(&mText, yard)), "0");
    ExpectSameAsTheScenes(measures);
}

// Measures are for one pass over an unchanged text; one that has changed
// since is answered by the scene itself, never from the old walk.
TEST_F(OVSceneMeasuresTest, AChangedTextIsAnsweredByTheSceneItself)
{
    Build({{OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
           {OVElement::kActionType, "He waits."},
           {OVElement::kSceneHeadingType, "EXT. YARD - NIGHT"},
           {OVElement::kActionType, "Rain."}});
    const OVSceneMeasures measures(mText);
    const OVScene first(&mText, 0);
    const OVGenericRange<int> before = measures.GetRange(first);
    mText.ReplaceText("He waits and waits.", OVRangeSpec(17, 26), false, false);
    EXPECT_EQ(measures.GetRange(first), first.GetRange());
    EXPECT_NE(measures.GetRange(first), before);
    // A scene of another text too.
    OVScript other;
    AddStandardElements(other);
    SetParagraphs(other, {{OVElement::kSceneHeadingType, "INT. ELSEWHERE"}});
    const OVScene foreign(other.GetText(), 0);
    EXPECT_EQ(measures.GetRange(foreign), foreign.GetRange());
}

} // namespace
