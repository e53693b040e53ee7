#include "OVPredefinedRangeSpecs.h"
#include "ScriptUpkeepSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kKeyWorkHeading = OVElement::kSceneHeadingType;
constexpr int kKeyWorkAction = OVElement::kActionType;
constexpr int kKeyWorkCue = OVElement::kCharacterType;
constexpr int kKeyWorkLine = OVElement::kDialogueType;

// Scenes of an action and two speeches, ANNA's then BEN's.
UpkeepParagraphs KeyWorkScenes(int scenes)
{
    UpkeepParagraphs paragraphs;
    for (int i = 0; i < scenes; ++i)
        paragraphs.insert(paragraphs.end(), {{kKeyWorkHeading, "INT. ROOM " + std::to_string(i)},
                                             {kKeyWorkAction, "Rain on the window."},
                                             {kKeyWorkCue, "ANNA"},
                                             {kKeyWorkLine, "Who is there?"},
                                             {kKeyWorkCue, "BEN"},
                                             {kKeyWorkLine, "Only me."}});
    return paragraphs;
}

} // namespace

// The automatic CONT'D's work for one key, in a short and a long script: a
// letter typed inside a speech or an action changes no cue and makes no
// pass over the scenes on screen due; a letter typed in a cue, a deletion
// and a new paragraph do, and the pass after them brings the cues up to
// date.
TEST_F(ScriptUpkeepTest, AKeyInsideASpeechMakesNoPassDueAtAnySize)
{
    for (const int scenes : {6, 60}) {
        SCOPED_TRACE("scenes: " + std::to_string(scenes));
        Set(KeyWorkScenes(scenes));
        Text().SetVisRect(OVGenericRect<int>(0, 0, 600, 400));
        Continueds().SetEnabled(true);
        Continueds().Process(0);
        ASSERT_FALSE(Continueds().HasPendingWork());

        // The scene in the middle: its heading is paragraph 6 * middle.
        const std::size_t middle = 6 * static_cast<std::size_t>(scenes / 2);
        const std::int32_t speech = StartOf(middle + 3) + 4;
        Text().ReplaceText("x", OVRangeSpec(speech, speech), true, false);
        EXPECT_FALSE(Continueds().HasPendingWork()) << "a letter in a speech";
        const std::int32_t action = StartOf(middle + 1) + 4;
        Text().ReplaceText("y", OVRangeSpec(action, action), true, false);
        EXPECT_FALSE(Continueds().HasPendingWork()) << "a letter in an action";

        Text().DeleteText(OVRangeSpec(speech, speech + 1));
        EXPECT_TRUE(Continueds().HasPendingWork()) << "a deletion";
        Continueds().Process(0);
        ASSERT_FALSE(Continueds().HasPendingWork());

        const std::int32_t cue = StartOf(middle + 4);
        Text().ReplaceText("Z", OVRangeSpec(cue + 3, cue + 3), true, false);
        EXPECT_TRUE(Continueds().HasPendingWork()) << "a letter in a cue";
        Continueds().Process(0);

        // BEN's cue renamed ANNA: the pass gives it the CONT'D, and not the
        // next scene's BEN.
        Text().ReplaceText("ANNA", OVRangeSpec(cue, cue + 4), true, false);
        Text().SetVisRect(OVGenericRect<int>(0, 0, 600, 1000000));
        Text().SetSelection(OVRangeSpec(0, 0), false);
        Continueds().Process(0);
        const std::vector<std::string> cues = Cues();
        ASSERT_EQ(cues.size(), 2u * static_cast<std::size_t>(scenes));
        EXPECT_EQ(cues[2 * (scenes / 2) + 1], "ANNA (CONT'D)");
        EXPECT_EQ(cues[2 * (scenes / 2) + 3], "BEN");

        const std::int32_t line = StartOf(middle + 5) + 4;
        Text().ReplaceText("\r", OVRangeSpec(line, line), true, false);
        EXPECT_TRUE(Continueds().HasPendingWork()) << "a new paragraph";
    }
}
