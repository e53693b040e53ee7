/*
 * Edits the voice settings of one script text in place: actors and characters are handed out by
 * reference from the text's own lists, so a change to one is in the text at once. The constructor
 * therefore copies those lists and the voice settings, and RevertVoices writes the copies back.
 * The element flags wait in mElementPrefs instead, until SaveNarrator stores them together with
 * the narrator.
 */
#include "OMAssignVoicesDialog.h"

#include "OMAssignVoicesDialogController.h"
#include "OVElementList.h"
#include "OVFontSpec.h"
#include "OVNotificationCenter.h"
#include "OVSPText.h"
#include "OVSPTextData.h"

#include <memory>

OMAssignVoicesDialog::OMAssignVoicesDialog(QWidget* scriptWindow, OVSPText& text)
    : OVSpeechEditNarratorPanel(text.GetElementList(), &text.GetTextData().mActors,
                                &text.GetTextData().mVoicePrefs),
      mScriptWindow(scriptWindow), mText(text), mSavedActors(text.GetTextData().mActors),
      mSavedVoicePrefs(text.GetTextData().mVoicePrefs),
      mSavedCharacters(text.GetTextData().mCharacters)
{
    if (OVNotificationCenter* centre = OVNotificationCenter::Instance())
        centre->Post("Editing Voices", nullptr);
    // In this constructor's body virtual calls already reach AddElementPref below; from the base
    // constructor they would not.
    LoadNarratorElements();
}

OMAssignVoicesDialog::~OMAssignVoicesDialog() = default;

OMAssignVoicesDialogController* OMAssignVoicesDialog::EditActors(QWidget* scriptWindow,
                                                                 OVSPText& text)
{
    auto dialog = std::make_unique<OMAssignVoicesDialog>(scriptWindow, text);
    auto* controller = new OMAssignVoicesDialogController(std::move(dialog), scriptWindow);
    // open() returns at once, so the choice of OK or Cancel comes later. The pointer answered is
    // valid only until the sheet closes and deletes itself.
    controller->open();
    return controller;
}

void OMAssignVoicesDialog::RevertVoices()
{
    // Assigns into the existing members, so the addresses given to the base class stay good.
    OVSPTextData& data = mText.GetTextData();
    data.mActors = mSavedActors;
    data.mVoicePrefs = mSavedVoicePrefs;
    data.mCharacters = mSavedCharacters;
}

void OMAssignVoicesDialog::SaveNarrator(int actorRow)
{
    OVVoicePrefs& prefs = *GetVoicePrefs();
    std::string actor;
    // With 3 actors, row 1 names the second; row -1 or 3 keeps the present name.
    if (GetActorCount() == 0)
        actor.clear();
    else if (actorRow >= 0 && actorRow < GetActorCount())
        actor = GetActor(actorRow).GetName();
    else
        actor = prefs.GetNarrator().GetActor();
    OVCharacter narrator("Narrator");
    narrator.SetActor(actor);
    prefs.SetNarrator(narrator);
    SaveNarratorElements();
}

void OMAssignVoicesDialog::DropNarratorActorNotListed()
{
    OVVoicePrefs& prefs = *GetVoicePrefs();
    OVCharacter narrator = prefs.GetNarrator();
    if (narrator.GetActor().empty() || FindActor(narrator.GetActor()) >= 0)
        return;
    narrator.SetActor(std::string());
    prefs.SetNarrator(narrator);
}

int OMAssignVoicesDialog::GetActorCount() const
{
    return static_cast<int>(GetActors()->size());
}

OVActor& OMAssignVoicesDialog::GetActor(int index)
{
    // A negative index becomes a huge unsigned one, so at() throws for it too.
    return GetActors()->at(static_cast<std::size_t>(index));
}

int OMAssignVoicesDialog::GetCharacterCount() const
{
    return static_cast<int>(mText.GetTextData().mCharacters.size());
}

OVCharacter& OMAssignVoicesDialog::GetCharacter(int index)
{
    return mText.GetTextData().mCharacters.at(static_cast<std::size_t>(index));
}

bool OMAssignVoicesDialog::IsCharacterUpperCase() const
{
    OVElementList* elements = GetElementList();
    OVElement* character = elements ? elements->GetCharacter() : nullptr;
    return character && (character->GetFontSpec().GetStyle() & kAllCapsStyle) != 0;
}

void OMAssignVoicesDialog::AddElementPref(int index, bool notInSet)
{
    OVElementPrefs pref;
    pref.mElement = GetElementList()->GetElements().at(static_cast<std::size_t>(index));
    pref.mInSet = !notInSet;
    mElementPrefs.push_back(pref);
}

bool OMAssignVoicesDialog::IsElementInSet(int index) const
{
    return mElementPrefs.at(static_cast<std::size_t>(index)).mInSet;
}
