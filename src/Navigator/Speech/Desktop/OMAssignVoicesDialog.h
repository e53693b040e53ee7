#pragma once

#include "OVActor.h"
#include "OVCharacter.h"
#include "OVElementPrefs.h"
#include "OVSpeechEditNarratorPanel.h"
#include "OVVoicePrefs.h"

#include <string>
#include <vector>

class OMAssignVoicesDialogController;
class OVSPText;
class QWidget;

// Assign Voices over one script text: edits its actors, the actors of its
// Character list, the narrator and the elements read aloud in place while
// the sheet is open, and puts the copies taken at opening back on Cancel.
// Its sheet owns it.
class OMAssignVoicesDialog : public OVSpeechEditNarratorPanel
{
public:
    // Takes the copies, posts "Editing Voices" (reading aloud stops) and
    // loads the element flags; the sheet is made by EditActors.
    OMAssignVoicesDialog(QWidget* scriptWindow, OVSPText& text);
    ~OMAssignVoicesDialog() override;

    // Opens the window-modal sheet on the script window; answers it.
    static OMAssignVoicesDialogController* EditActors(QWidget* scriptWindow, OVSPText& text);

    // Puts the actors, voice settings and Character list back as they were
    // at opening.
    void RevertVoices();
    // The narrator, named "Narrator", is read by the actor at the row (the
    // actor it has when no row is chosen; none without actors); then the
    // unticked elements become the set passed over.
    void SaveNarrator(int actorRow);
    // The narrator's actor is cleared when the actor list no longer holds it
    // (the writer deleted that actor in the dialog): a narrator never names
    // an actor the script does not have.
    void DropNarratorActorNotListed();

    int GetActorCount() const;
    OVActor& GetActor(int index);
    int GetElementPrefCount() const { return static_cast<int>(mElementPrefs.size()); }
    const OVElementPrefs& GetElementPref(int index) const { return mElementPrefs.at(index); }
    void SetElementInSet(int index, bool inSet) { mElementPrefs.at(index).mInSet = inSet; }
    int GetCharacterCount() const;
    OVCharacter& GetCharacter(int index);
    // The Character element shows its text in capitals.
    bool IsCharacterUpperCase() const;

    OVSPText& GetText() const { return mText; }
    QWidget* GetScriptWindow() const { return mScriptWindow; }
    OMAssignVoicesDialogController* GetController() const { return mController; }
    void SetController(OMAssignVoicesDialogController* controller) { mController = controller; }

protected:
    void AddElementPref(int index, bool notInSet) override;
    bool IsElementInSet(int index) const override;

private:
    QWidget* mScriptWindow;
    std::vector<OVElementPrefs> mElementPrefs;
    OMAssignVoicesDialogController* mController = nullptr;
    OVSPText& mText;
    std::vector<OVActor> mSavedActors;
    OVVoicePrefs mSavedVoicePrefs;
    std::vector<OVCharacter> mSavedCharacters;
};
