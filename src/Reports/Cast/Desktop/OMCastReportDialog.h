/*
 * Connects the cast report logic's four count flags to check boxes on the sheet. No flag is stored
 * here: a setter ticks its box and a getter reads it, so what the user changed is seen at the next
 * get without any signal handling.
 */
#pragma once

#include "OMCastReportDialogController.h"
#include "OMReportDialogWithSortCombo.h"
#include "OVCastReportDialog.h"

#include <QCheckBox>

// The cast dialog's logic on its sheet: the count flags are the sheet's
// check boxes of the same names.
class OMCastReportDialog
    : public OMReportDialogWithSortCombo<OVCastReportDialog, OMCastReportDialogController>
{
public:
    using OMReportDialogWithSortCombo::OMReportDialogWithSortCombo;

    // The box is used without a null check, here and in the other accessors, so the controller
    // must have built its boxes before any of them is called.
    void SetNumberOfSpeakingScenes(bool on) override
    {
        mController->GetNumberOfSpeakingScenes()->setChecked(on);
    }
    void SetNumberOfNonSpeakingScenes(bool on) override
    {
        mController->GetNumberOfNonSpeakingScenes()->setChecked(on);
    }
    void SetTotalSceneAppearances(bool on) override
    {
        mController->GetTotalSceneAppearances()->setChecked(on);
    }
    void SetTotalDialogues(bool on) override { mController->GetTotalDialogues()->setChecked(on); }
    bool GetNumberOfSpeakingScenes() override
    {
        return mController->GetNumberOfSpeakingScenes()->isChecked();
    }
    bool GetNumberOfNonSpeakingScenes() override
    {
        return mController->GetNumberOfNonSpeakingScenes()->isChecked();
    }
    bool GetTotalSceneAppearances() override
    {
        return mController->GetTotalSceneAppearances()->isChecked();
    }
    bool GetTotalDialogues() override { return mController->GetTotalDialogues()->isChecked(); }
};
