#pragma once

#include "OMWindowController.h"

#include <memory>
#include <string>

class OMAssignVoicesDialog;
class OVVoiceSpec;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class QTabWidget;

// The Assign Voices sheet, window-modal on the script window, with the tabs
// "Actors" (the actors with name, voice, speed and pitch), "Characters"
// (which actor reads each character) and "Narrator" (the narrator's actor
// and the elements read aloud). It owns its dialog and deletes itself once
// closed.
class OMAssignVoicesDialogController : public OMWindowController
{
public:
    OMAssignVoicesDialogController(std::unique_ptr<OMAssignVoicesDialog> dialog,
                                   QWidget* scriptWindow);
    ~OMAssignVoicesDialogController() override;

    OMAssignVoicesDialog& GetDialog() const { return *mDialog; }

    // The actor name field's text as typed: the selected actor takes it when
    // no other actor has it; otherwise the beep.
    void EditTextToCell();
    void NewActor();
    void DeleteActor();
    void PreviewActorsVoice();
    void PreviewCharacterVoice();
    void PreviewNarratorVoice();

    void accept() override;
    void reject() override;

    QTabWidget* GetTabs() const { return mMultiPanelView; }
    QListWidget* GetActorsTable() const { return mActorsTable; }
    QLineEdit* GetActorName() const { return mActorsName; }
    QComboBox* GetVoiceList() const { return mVoiceList; }
    QSlider* GetSpeedSlider() const { return mSpeedSlider; }
    QSlider* GetPitchSlider() const { return mPitchSlider; }
    QPushButton* GetNewButton() const { return mNewButton; }
    QPushButton* GetDeleteButton() const { return mDeleteButton; }
    QPushButton* GetActorsPreview() const { return mActorsPreview; }
    QListWidget* GetCharacterTable() const { return mCharacterTable; }
    QListWidget* GetCharacterActorTable() const { return mActorsCharacterTable; }
    QPushButton* GetCharacterPreview() const { return mCharacterPreviewButton; }
    QListWidget* GetNarratorActorTable() const { return mNaratorVoiceTable; }
    QListWidget* GetNarratorReadTable() const { return mNaratorReadTable; }
    QPushButton* GetNarratorPreview() const { return mNaratorPreviewButton; }
    QPushButton* GetOkButton() const { return mOkButton; }
    QPushButton* GetCancelButton() const { return mCancelButton; }

private:
    void TabSelected(int index);
    void InitActorsTab();
    void BuildActorTable();
    void DataToControl();
    void DoSetCurrentActorInfo();
    void ActorControlChanged();
    void BuildVoiceListPopup();
    void InitCharactersTab();
    void UpdateCharactersTab();
    void BuildCharacterActorTable();
    void BuildCharacterTable();
    void ChangeCharacterSelect();
    void ChangeCharacterActorSelect();
    void UpdatePreviewButton();
    void InitNarratorTab();
    void BuildElementsTable();
    void BuildNarratorActorTable();
    void EnableActorControls(bool enabled);
    int SelectedActorRow() const;
    // Speaks the preview text followed by the name; silent without voices.
    static void Speak(const std::string& name, const OVVoiceSpec& voice);

    std::unique_ptr<OMAssignVoicesDialog> mDialog;
    QTabWidget* mMultiPanelView = nullptr;
    QPushButton* mOkButton = nullptr;
    QPushButton* mCancelButton = nullptr;
    QListWidget* mCharacterTable = nullptr;
    QListWidget* mActorsCharacterTable = nullptr;
    QPushButton* mCharacterPreviewButton = nullptr;
    QListWidget* mNaratorVoiceTable = nullptr;
    QListWidget* mNaratorReadTable = nullptr;
    QPushButton* mNaratorPreviewButton = nullptr;
    QLineEdit* mActorsName = nullptr;
    QListWidget* mActorsTable = nullptr;
    QPushButton* mNewButton = nullptr;
    QPushButton* mDeleteButton = nullptr;
    QComboBox* mVoiceList = nullptr;
    QSlider* mPitchSlider = nullptr;
    QSlider* mSpeedSlider = nullptr;
    QPushButton* mActorsPreview = nullptr;
    int mLastTableSelection = -1;
};
