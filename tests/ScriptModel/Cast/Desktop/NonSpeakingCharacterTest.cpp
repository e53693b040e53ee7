#include "OVCastList.h"
#include "OVCastListHelper.h"
#include "OVCommandUIObject.h"
#include "OVCommandUIObjectImp.h"
#include "OVElement.h"
#include "OVInputDialogResult.h"
#include "OVInsertNonSpeakingCharacterCommand.h"
#include "OVNumberText.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVScene.h"
#include "OVScript.h"
#include "OVUsageEvent.h"
#include "ScriptTestSupport.h"
#include "SenderRecorder.h"
#include "StFakeDialogFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// One cast member as "NAME" (speaking) or "NAME-" (not speaking).
std::vector<std::string> NonSpeakingMembers(const OVCastList& castList)
{
    std::vector<std::string> members;
    for (auto member = castList.Begin(); member != castList.End(); ++member)
        members.push_back(member->GetName() + (member->IsSpeaking() ? "" : "-"));
    return members;
}

OVInputDialogResult NonSpeakingAnswer(const std::string& text, bool confirmed = true)
{
    OVInputDialogResult answer;
    answer.mStatus = confirmed ? OVInputDialogResult::kConfirmed : OVInputDialogResult::kCancelled;
    answer.mText = text;
    return answer;
}

// A menu item that keeps its enabled state.
class NonSpeakingMenuItem : public OVCommandUIObjectImp
{
public:
    explicit NonSpeakingMenuItem(bool& enabled) : mEnabled(enabled) {}
    void SetText(const std::string&) override {}
    std::string GetText() const override { return std::string(); }
    void SetEnabled(bool enabled) override { mEnabled = enabled; }
    void SetChecked(bool) override {}
    void SetMarked(bool) override {}
    int GetTag() const override { return 1211; }

private:
    bool& mEnabled;
};

} // namespace

class NonSpeakingCharacterTest : public ScriptTest
{
protected:
    NonSpeakingCharacterTest()
    {
        AddStandardElements(mScript);
        // Before the first heading, then two scenes: BOB speaks in the first.
        SetParagraphs(mScript, {{OVElement::kActionType, "FADE IN:"},
                                {OVElement::kSceneHeadingType, "INT. BARN - DAY"},
                                {OVElement::kCharacterType, "BOB"},
                                {OVElement::kDialogueType, "Hello."},
                                {OVElement::kSceneHeadingType, "EXT. YARD - DAY"},
                                {OVElement::kActionType, "Rain."}});
        mScript.RebuildScenes();
    }

    OVScene Scene(int index) { return mScript.GetScene(index); }
    void Select(int start, int end) { mText.SetSelectionRange(OVRangeSpec(start, end), false); }
    int SceneStart(int index) { return Scene(index).GetOffset(); }

    // Runs the command with the answers given.
    void Run(std::vector<OVInputDialogResult> answers)
    {
        for (OVInputDialogResult& answer : answers)
            mDialogs.Factory().mInputAnswers.push_back(answer);
        OVInsertNonSpeakingCharacterCommand command(&mScript);
        EXPECT_TRUE(command.Execute());
    }

    static bool Enabled(OVInsertNonSpeakingCharacterCommand& command)
    {
        bool enabled = true;
        OVCommandUIObject item(new NonSpeakingMenuItem(enabled));
        EXPECT_TRUE(command.UpdateUI(item));
        return enabled;
    }
    bool Enabled()
    {
        OVInsertNonSpeakingCharacterCommand command(&mScript);
        return Enabled(command);
    }

    OVScript mScript;
    OVSPText& mText = *mScript.GetText();
    StFakeDialogFactory mDialogs;
};

// The dialog's texts, and the name it proposes: the next free "NEW
// CHARACTER", or the first line of the selection.
TEST_F(NonSpeakingCharacterTest, TheDialogProposesANewNameOrTheSelectedLine)
{
    OVScene first = Scene(0);
    OVCastListHelper helper(&mScript);
    helper.AddNonSpeakingCharacter("NEW CHARACTER", first);
    helper.AddNonSpeakingCharacter("NEW CHARACTER 4", first);
    Select(SceneStart(0) + 2, SceneStart(0) + 2);
    Run({NonSpeakingAnswer("", false)});
    // The heading "INT. BARN - DAY" and the cue "BOB" selected.
    Select(SceneStart(0) + 5, SceneStart(0) + 19);
    Run({NonSpeakingAnswer("", false)});

    const auto& shown = mDialogs.Factory().mInputDialogs;
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].mPrompt, "Non-speaking character name:");
    EXPECT_EQ(shown[0].mTitle, "Insert Non-Speaking Character");
    EXPECT_EQ(shown[0].mOKTitle, "OK");
    EXPECT_FALSE(shown[0].mFlag);
    EXPECT_EQ(shown[0].mInitialText, "NEW CHARACTER 5");
    EXPECT_EQ(shown[1].mInitialText, "BARN - DAY");
    // Cancel changed nothing.
    EXPECT_EQ(NonSpeakingMembers(Scene(0).GetCastList()),
              (std::vector<std::string>{"BOB", "NEW CHARACTER-", "NEW CHARACTER 4-"}));
    // A scene with nobody in it proposes the bare name.
    Select(SceneStart(1) + 1, SceneStart(1) + 1);
    Run({NonSpeakingAnswer("", false)});
    EXPECT_EQ(mDialogs.Factory().mInputDialogs.back().mInitialText, "NEW CHARACTER");
}

// Refused names are explained, then the dialog comes again: with the
// proposed name after an empty one, with the name as typed otherwise.
TEST_F(NonSpeakingCharacterTest, RefusedNamesAreExplainedAndAskedAgain)
{
    Select(SceneStart(0) + 1, SceneStart(0) + 1);
    SenderRecorder heard({"scene properties changed", kUsageEventNotification});
    Run({NonSpeakingAnswer(""), NonSpeakingAnswer("bob"), NonSpeakingAnswer("extra")});

    const auto& shown = mDialogs.Factory().mInputDialogs;
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1].mInitialText, "NEW CHARACTER");
    EXPECT_EQ(shown[2].mInitialText, "bob");
    EXPECT_EQ(mDialogs.Factory().mMessages,
              (std::vector<std::string>{"Non-speaking characters cannot have blank names",
                                        "BOB is already in the scene"}));
    EXPECT_EQ(NonSpeakingMembers(Scene(0).GetCastList()),
              (std::vector<std::string>{"BOB", "EXTRA-"}));
    EXPECT_TRUE(NonSpeakingMembers(Scene(1).GetCastList()).empty());
    // The usage event, then the change of the scene's properties from the
    // script with the heading's offset.
    ASSERT_EQ(heard.Count("scene properties changed"), 1);
    ASSERT_EQ(heard.Count(kUsageEventNotification), 1);
    for (std::size_t i = 0; i < heard.mPosts.size(); ++i) {
        if (heard.mPosts[i].first == "scene properties changed") {
            EXPECT_EQ(heard.mPosts[i].second, mScript.GetSender());
            EXPECT_EQ(heard.mArguments[i], IntToString(SceneStart(0)));
        } else {
            EXPECT_EQ(heard.mArguments[i], "Non-Speaking Char");
        }
    }
}

// Enabled only where the selection touches exactly one scene, and only with
// a script.
TEST_F(NonSpeakingCharacterTest, EnabledOnlyInOneScene)
{
    struct NonSpeakingEnableCase
    {
        const char* mName;
        int mStart;
        int mEnd;
        bool mEnabled;
    };
    const int first = SceneStart(0);
    const int second = SceneStart(1);
    const NonSpeakingEnableCase cases[] = {
        {"caret in the first scene", first + 3, first + 3, true},
        {"a selection inside the second scene", second + 1, second + 6, true},
        {"across two scenes", first + 3, second + 2, false},
        {"before the first heading", 2, 2, false},
    };
    for (const NonSpeakingEnableCase& c : cases) {
        Select(c.mStart, c.mEnd);
        EXPECT_EQ(Enabled(), c.mEnabled) << c.mName;
    }
    OVInsertNonSpeakingCharacterCommand none(nullptr);
    EXPECT_FALSE(Enabled(none));
    EXPECT_FALSE(none.Execute());
    EXPECT_TRUE(mDialogs.Factory().mInputDialogs.empty());
}

// Removing keeps a speaking member; renaming refuses a name already there.
TEST_F(NonSpeakingCharacterTest, RemovingAndRenamingKeepTheSpeakers)
{
    OVScene scene = Scene(0);
    OVCastListHelper helper(&mScript);
    helper.AddNonSpeakingCharacter("guard", scene);
    EXPECT_TRUE(helper.RemoveNonSpeakingCharacter("bob", scene));
    EXPECT_EQ(NonSpeakingMembers(Scene(0).GetCastList()),
              (std::vector<std::string>{"BOB", "GUARD-"}));
    EXPECT_FALSE(helper.RenameCharacterInScene("guard", "Bob", scene, true));
    EXPECT_FALSE(helper.RenameCharacterInScene("nobody", "ANN", scene, true));
    EXPECT_TRUE(helper.RenameCharacterInScene("guard", "sentry", scene, false));
    EXPECT_EQ(NonSpeakingMembers(Scene(0).GetCastList()),
              (std::vector<std::string>{"BOB", "SENTRY-"}));
    EXPECT_TRUE(helper.RemoveNonSpeakingCharacter("Sentry", scene));
    EXPECT_EQ(NonSpeakingMembers(Scene(0).GetCastList()), (std::vector<std::string>{"BOB"}));
    // A name of blanks is taken as typed.
    EXPECT_TRUE(helper.ValidateNonSpeakingName("  ", scene));
}
