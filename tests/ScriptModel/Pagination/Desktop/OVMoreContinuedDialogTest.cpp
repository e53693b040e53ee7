/*
 * Checks that the dialog for the "more" and "continued" settings works on its own copy and changes
 * the script when Apply is called. The constructor takes the copy from the script and replaces a
 * font family that is not installed. A test then edits mMoreContinued and applies it. Each Apply
 * also posts a script-changed notification with the script's text as sender.
 */
#include "OVMoreContinuedDialog.h"

#include "OVFontMappingMgr.h"
#include "OVScriptNotifications.h"
#include "OVTextInterface.h"
#include "ScriptTestSupport.h"
#include "SenderRecorder.h"

#include <gtest/gtest.h>

namespace {

class OVMoreContinuedDialogTest : public ScriptTest
{
protected:
    OVMoreContinuedDialogTest()
    {
        AddStandardElements(mScript);
        // The font mapping manager is shared by the whole process. The fixture makes one if there
        // is none yet and remembers that in mInstalledMapping, so that the destructor deletes just
        // what this fixture made and leaves an existing one alone.
        if (!OVFontMappingMgr::Instance()) {
            OVFontMappingMgr::SetInstance(new OVFontMappingMgr);
            mInstalledMapping = true;
        }
    }
    ~OVMoreContinuedDialogTest() override
    {
        if (mInstalledMapping)
            OVFontMappingMgr::DeleteInstance();
    }

    OVScript mScript;
    bool mInstalledMapping = false;
};

// The dialog never shows a family the machine lacks; the script keeps its
// own settings until they are applied.
TEST_F(OVMoreContinuedDialogTest, TheWorkingCopyHasTheScriptsSettingsInAnInstalledFont)
{
    OVMoreContinued& settings = mScript.GetMoreContinued();
    settings.GetFontSpec().SetFont("Orvane Absent Family");
    settings.GetFontSpec().SetSize(10);
    settings.SetString(OVMoreContinued::kDialogueTop, "(CONT)");
    settings.SetFlag(OVMoreContinued::kSceneTop, true);
    settings.mAutoCharacterContinued = false;

    OVMoreContinuedDialog dialog(mScript);
    // The missing family is replaced in the copy while the size of 10 is carried over, so the
    // substitution touches the family name alone.
    EXPECT_EQ(dialog.mMoreContinued.GetFontSpec().GetFont(), OVFontMappingMgr::kFallbackFontName);
    EXPECT_EQ(dialog.mMoreContinued.GetFontSpec().GetSize(), 10);
    EXPECT_EQ(dialog.mMoreContinued.GetString(OVMoreContinued::kDialogueTop), "(CONT)");
    EXPECT_TRUE(dialog.mMoreContinued.GetFlag(OVMoreContinued::kSceneTop));
    EXPECT_FALSE(dialog.mMoreContinued.mAutoCharacterContinued);
    // The reference leads to the script's live settings, which still name the missing family
    // because nothing has been applied.
    EXPECT_EQ(settings.GetFontSpec().GetFont(), "Orvane Absent Family");

    // An installed family stays as it is.
    settings.GetFontSpec().SetFont("Courier Orvane");
    // The font is checked when the copy is made, so a new dialog is needed to see the changed
    // setting.
    EXPECT_EQ(OVMoreContinuedDialog(mScript).mMoreContinued.GetFontSpec().GetFont(),
              "Courier Orvane");
}

// Apply gives the script the copy and tells the views from the text, also
// when nothing changed.
TEST_F(OVMoreContinuedDialogTest, ApplySetsTheSettingsAndPostsScriptChangedEveryTime)
{
    SetParagraphs(mScript,
                  {{OVElement::kCharacterType, "ANNA"}, {OVElement::kDialogueType, "Hi."}});
    OVMoreContinuedDialog dialog(mScript);
    // The recorder is created after the paragraphs are set and the dialog is built, so posts from
    // that setup do not enter the count.
    SenderRecorder posts({kScriptChangedNotification});
    dialog.mMoreContinued.SetString(OVMoreContinued::kDialogueBottom, "(MORE TO COME)");
    dialog.mMoreContinued.SetDrawContinuedNums(false);
    dialog.Apply();
    EXPECT_EQ(mScript.GetMoreContinued().GetString(OVMoreContinued::kDialogueBottom),
              "(MORE TO COME)");
    EXPECT_FALSE(mScript.GetMoreContinued().GetDrawContinuedNums());
    // The copy has not changed since the first Apply, yet this call has to post again.
    dialog.Apply();
    ASSERT_EQ(posts.Count(kScriptChangedNotification), 2);
    // Senders are compared as plain addresses. A base class part may lie at another address than
    // the whole object, so the text is cast to OVTextInterface before it becomes a void pointer.
    const void* textSender = static_cast<OVTextInterface*>(mScript.GetText());
    EXPECT_EQ(posts.mPosts[0].second, textSender);
    EXPECT_EQ(posts.mPosts[1].second, textSender);
}

} // namespace
