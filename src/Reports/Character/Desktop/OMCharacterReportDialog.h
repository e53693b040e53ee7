/*
 * Connects the character dialog's logic to its Qt sheet by passing the overridden calls on to
 * mController. No choice is stored here: the table's selection and the boxes' check marks are the
 * state, and the getters read them at the moment of the call.
 */
#pragma once

#include "OMCharacterReportDialogController.h"
#include "OMReportDialogWithFontCombo.h"
#include "OVCharacterReportDialog.h"

#include <QCheckBox>

// The character dialog's logic on its sheet: the list is the sheet's table,
// the options its three boxes.
class OMCharacterReportDialog
    : public OMReportDialogWithFontCombo<OVCharacterReportDialog, OMCharacterReportDialogController>
{
public:
    using OMReportDialogWithFontCombo::OMReportDialogWithFontCombo;

    void SetCharacterList(const std::vector<std::string>& names) override
    {
        mController->SetCharacterList(names);
    }
    void SelectCharacter(const std::string& name) override { mController->SelectCharacter(name); }
    std::string GetSelectedCharacter() override { return mController->GetSelectedCharacter(); }
    // The box pointers come from the controller, whose constructor creates the boxes before it
    // creates this dialog, so they are set by the time these calls can run.
    void SetSceneHeadingChk(bool on) override { mController->GetIncludeHeadings()->setChecked(on); }
    bool GetSceneHeadingChk() override { return mController->GetIncludeHeadings()->isChecked(); }
    void SetDialogueChk(bool on) override { mController->GetIncludeDialogue()->setChecked(on); }
    bool GetDialogueChk() override { return mController->GetIncludeDialogue()->isChecked(); }
    void SetArcBeatsChk(bool on) override { mController->GetIncludeArcBeats()->setChecked(on); }
    bool GetArcBeatsChk() override { return mController->GetIncludeArcBeats()->isChecked(); }
};
