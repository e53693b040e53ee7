/*
 * Turns one prompt into one new silent member of a scene's cast list. Execute takes the scene at
 * the start of the selection and a default name, then shows the input dialog until the cast list
 * helper accepts the answer or the user leaves. The helper both judges the name and stores it;
 * this code only carries it from the dialog to the helper.
 */
#include "OVInsertNonSpeakingCharacterCommand.h"

#include "Filter.h"
#include "OVCastListHelper.h"
#include "OVCommandUIObject.h"
#include "OVDialogFactory.h"
#include "OVSPText.h"
#include "OVScene.h"
#include "OVScript.h"
#include "OVSelectionRangeSpec.h"
#include "OVString.h"
#include "OVUsageEvent.h"
#include "OVXMLStringKey.h"

OVInsertNonSpeakingCharacterCommand::OVInsertNonSpeakingCharacterCommand(OVScript* script)
    : mScript(script)
{}

OVInsertNonSpeakingCharacterCommand::~OVInsertNonSpeakingCharacterCommand() = default;

bool OVInsertNonSpeakingCharacterCommand::UpdateUI(OVCommandUIObject& item)
{
    // A selection over two scenes collects two and disables the item, although GetScene would
    // still settle on the one at its start.
    item.SetEnabled(mScript && mScript->CollectScenes(OVSelectionRangeSpec()).size() == 1);
    return true;
}

OVScene OVInsertNonSpeakingCharacterCommand::GetScene()
{
    OVSPText* text = mScript ? mScript->GetText() : nullptr;
    if (!text)
        return OVScene();
    return mScript->GetScene(mScript->GetSceneIndexAt(text->GetSelection().mStart));
}

std::string OVInsertNonSpeakingCharacterCommand::GetDefaultName(const OVScene& scene)
{
    OVSPText* text = mScript ? mScript->GetText() : nullptr;
    std::string name = text ? text->GetText(OVSelectionRangeSpec(), false, false) : std::string();
    if (name.empty())
        return OVCastListHelper(mScript).MakeNewCharacterName(scene);
    // Together the two cuts end the name at whichever break comes first: "ANNA\r\nBOB" gives
    // "ANNA". Without a break, find answers npos and substr keeps the whole text.
    name = name.substr(0, name.find('\r'));
    return name.substr(0, name.find('\n'));
}

bool OVInsertNonSpeakingCharacterCommand::Execute()
{
    PostUsageEvent("Non-Speaking Char");
    if (!mScript)
        return false;
    OVScene scene = GetScene();
    // A caret before the first heading has no scene to add to.
    if (!scene.IsValid())
        return true;
    const OVCastListHelper helper(mScript);
    const std::string defaultName = GetDefaultName(scene);
    const std::string prompt = OVString(OVXMLStringKey("kNonSpeakingPrompt")).mString;
    const std::string title = OVString(OVXMLStringKey("kNonSpeakingTitle")).mString;
    const std::string ok = OVString(OVXMLStringKey("kNonSpeakingOK")).mString;
    const Filter anyText(Filter::kTextKind, Filter::kNoMaxLength);
    std::string shown = defaultName;
    for (;;) {
        const OVInputDialogResult answer =
            OVDialogFactory::ShowInputDialog(prompt, title, shown, ok, anyText, false);
        // Leaving the dialog is not a failure: nothing is added and the command still answers
        // true.
        if (answer.GetStatus() != OVInputDialogResult::kConfirmed)
            break;
        if (helper.ValidateNonSpeakingName(answer.mText, scene)) {
            helper.AddNonSpeakingCharacter(answer.mText, scene);
            break;
        }
        // A refused name is offered again for correction; an empty answer brings back the name
        // shown before it.
        shown = answer.mText.empty() ? shown : answer.mText;
    }
    return true;
}
