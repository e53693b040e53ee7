#include "OVElement.h"
#include "OVFontDesc.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVTextNotifications.h"
#include "QuireDocuments.h"
#include "QuireTextTestSupport.h"
#include "ScriptXMLTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// What opening a script costs each paragraph does not grow with the script:
// after every change the reader makes, the engine cleans the runs that
// change touched, not every run of the text before it. Measured as the run
// records the cleaning looked at, which a walk from the start of the text
// multiplies by the script's length.
class ScriptXmlOpenCostTest : public ScriptXMLTest
{
protected:
    // Saves a script of the given number of scenes as "Long.ovx"; answers
    // its paragraph count and text length.
    std::pair<std::size_t, std::int32_t> SaveScriptOf(int scenes)
    {
        const std::unique_ptr<OVSPDocument> original = NewScript();
        OVScript& script = *original->GetScript();
        std::vector<std::pair<int, std::string>> paragraphs;
        for (int scene = 0; scene < scenes; ++scene) {
            paragraphs.push_back(
                {OVElement::kSceneHeadingType, "INT. ROOM " + std::to_string(scene) + " - DAY"});
            paragraphs.push_back({OVElement::kActionType, "Rain hits the glass."});
            paragraphs.push_back({OVElement::kCharacterType, "ANNA"});
            paragraphs.push_back({OVElement::kDialogueType, "Never again, I said."});
            paragraphs.push_back({OVElement::kCharacterType, "TOM"});
            paragraphs.push_back({OVElement::kDialogueType, "You said it twice."});
        }
        SetParagraphs(script, paragraphs);
        // A bold word in every scene's first speech: runs of style beside the
        // elements' own.
        OVSPText& text = *script.GetText();
        std::int32_t start = 0;
        for (std::size_t i = 0; i < paragraphs.size(); ++i) {
            if (i % 6 == 3)
                text.ApplyFontDesc(OVFontDesc::MakeStyle(0x1), OVRangeSpec(start, start + 5), 0);
            start += static_cast<std::int32_t>(paragraphs[i].second.size()) + 1;
        }
        script.RebuildScenes();
        Save(*original, "Long.ovx");
        return {paragraphs.size(), text.GetTextLength()};
    }

    // The run records looked at while a script of the given number of scenes
    // was opened, per paragraph opened.
    double RunsExaminedPerParagraphOpened(int scenes)
    {
        const auto [paragraphs, length] = SaveScriptOf(scenes);
        const std::unique_ptr<OVSPDocument> reopened = Reopen("Long.ovx");
        if (!reopened) {
            ADD_FAILURE() << "the script did not open";
            return 0;
        }
        EXPECT_EQ(reopened->GetSPText()->GetTextLength(), length);
        const auto examined = quire_get_runs_examined(reopened->GetSPText()->GetQuireRef());
        return static_cast<double>(examined) / static_cast<double>(paragraphs);
    }

    // The notices asking views to look at a text's fonts or scroll range
    // again, posted while a script of the given number of scenes was opened.
    std::size_t ViewNoticesWhileOpening(int scenes)
    {
        SaveScriptOf(scenes);
        NotificationRecorder recorder({kFontChangedNotification, kCheckMaxScrollNotification},
                                      nullptr);
        const std::unique_ptr<OVSPDocument> reopened = Reopen("Long.ovx");
        EXPECT_TRUE(reopened) << "the script did not open";
        return recorder.mNames.size();
    }
};

TEST_F(ScriptXmlOpenCostTest, RunsLookedAtPerParagraphStayTheSameAsTheScriptGrowsEightfold)
{
    const double short_script = RunsExaminedPerParagraphOpened(10);
    const double long_script = RunsExaminedPerParagraphOpened(80);
    ASSERT_GT(short_script, 0);
    // A walk from the start would look at eight times as many; what a
    // paragraph costs may differ a little at the ends of the text.
    EXPECT_LT(long_script, short_script * 1.25)
        << "short: " << short_script << " a paragraph, long: " << long_script;
}

TEST_F(ScriptXmlOpenCostTest, ViewNoticesOfAnOpenStayAsFewAsTheScriptGrowsEightfold)
{
    // Every run and paragraph read used to tell the views of its fonts and
    // scroll range: a few notices a paragraph.
    const std::size_t short_script = ViewNoticesWhileOpening(10);
    const std::size_t long_script = ViewNoticesWhileOpening(80);
    // What is left is the document's own setting up, the same for any script.
    EXPECT_EQ(long_script, short_script);
}
