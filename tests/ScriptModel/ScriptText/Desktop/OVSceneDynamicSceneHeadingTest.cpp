#include "OVSceneDynamicSceneHeading.h"

#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVNameObject.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVScene.h"
#include "OVScript.h"
#include "ScriptXMLTestSupport.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>

namespace {

// A new script whose lists know the time "DAY" (typed in lower case with a
// blank, as a writer may have added it) and the place "FIVE - AND - DIME".
struct HeadingCase
{
    const char* mHeading;
    const char* mIntro;
    const char* mLocation;
    const char* mTime;
};

class SceneDynamicSceneHeadingTest : public ScriptXMLTest
{
protected:
    SceneDynamicSceneHeadingTest() : mDocument(NewScript()), mText(*mDocument->GetSPText())
    {
        OVSPTextData& data = mText.GetTextData();
        data.mSceneTimes.assign({OVNameObject("day "), OVNameObject("NIGHT")});
        data.mSceneLocations.assign({OVNameObject("FIVE - AND - DIME"), OVNameObject("ROAD")});
    }

    template <std::size_t N> void ExpectSplits(const HeadingCase (&cases)[N])
    {
        for (const HeadingCase& test : cases) {
            SCOPED_TRACE(test.mHeading);
            const OVSceneDynamicSceneHeading heading(&mText, test.mHeading);
            EXPECT_EQ(heading.GetIntro(), test.mIntro);
            EXPECT_EQ(heading.GetLocation(), test.mLocation);
            EXPECT_EQ(heading.GetTime(), test.mTime);
        }
    }

    std::unique_ptr<OVSPDocument> mDocument;
    OVSPText& mText;
};

TEST_F(SceneDynamicSceneHeadingTest, HeadingsSplitByTheSeparatorsAndTheLists)
{
    const HeadingCase cases[] = {
        {"INT. HOUSE - DAY", "INT", "HOUSE", "DAY"},
        {"INT. HOUSE", "INT", "HOUSE", ""},
        {"HOUSE - DAY", "", "HOUSE", "DAY"},
        // A last part in neither list is the time all the same.
        {"EXT. ROAD - NIGHT - LATER", "EXT", "ROAD - NIGHT", "LATER"},
        // A listed place keeps its separators.
        {"EXT. FIVE - AND - DIME", "EXT", "FIVE - AND - DIME", ""},
        {"INT.", "INT", "", ""},
        // An intro holding the separator's point: the whole separator ends it.
        {"INT./EXT. COURTHOUSE STEPS", "INT./EXT", "COURTHOUSE STEPS", ""},
        {"INT./EXT. COURTHOUSE STEPS - DAY", "INT./EXT", "COURTHOUSE STEPS", "DAY"},
        // Typed without the separator's blank.
        {"EXT.COURTYARD - NIGHT", "EXT", "COURTYARD", "NIGHT"},
        // Bad input: no separator at all, separators only, nothing.
        {"HOUSE", "", "HOUSE", ""},
        {"INT. - ", "INT", "", ""},
        {" - ", "", "", ""},
        {".", "", "", ""},
        {"", "", "", ""},
    };
    ExpectSplits(cases);
}

// The script's own separators are used: the intro ends at its separator,
// the time follows the last of its own.
TEST_F(SceneDynamicSceneHeadingTest, TheScriptsOwnSeparatorsAreUsed)
{
    OVSPTextData& data = mText.GetTextData();
    data.mSceneIntroSeparator = "/ ";
    data.mTimeSeparator = " -- ";
    const HeadingCase cases[] = {
        {"INT/ HOUSE -- DAY", "INT", "HOUSE", "DAY"},
        {"INT. HOUSE - DAY", "", "INT. HOUSE - DAY", ""},
        {"EXT/ ROAD -- NIGHT -- LATER", "EXT", "ROAD -- NIGHT", "LATER"},
    };
    ExpectSplits(cases);
}

// A scene of the script is split from its heading paragraph.
TEST_F(SceneDynamicSceneHeadingTest, AScenesHeadingParagraphIsSplit)
{
    OVScript& script = *mDocument->GetScript();
    mText.ReplaceText("EXT. ROAD - NIGHT\rCars.", OVDocumentRangeSpec(), false, false);
    script.SetElementType(OVElement::kSceneHeadingType, OVRangeSpec(0, 0), true);
    script.SetElementType(OVElement::kActionType, OVRangeSpec(18, 18), true);
    script.RebuildScenes();
    ASSERT_EQ(script.GetSceneCount(), 1);
    const OVSceneDynamicSceneHeading heading(script.GetScene(0), &script);
    EXPECT_EQ(heading.GetIntro(), "EXT");
    EXPECT_EQ(heading.GetLocation(), "ROAD");
    EXPECT_EQ(heading.GetTime(), "NIGHT");
}

} // namespace
