/*
 * Connects the include choices of OVStatReportSheet to the Qt check boxes held by the controller,
 * so that the shared half can load and store them without knowing Qt.
 */
#pragma once

#include "OMReportDialogWithFontCombo.h"
#include "OMStatReportSheetController.h"
#include "OVStatReportSheet.h"

#include <QCheckBox>

// The statistics sheet's logic on its check boxes.
class OMStatReportSheet
    : public OMReportDialogWithFontCombo<OVStatReportSheet, OMStatReportSheetController>
{
public:
    using OMReportDialogWithFontCombo::OMReportDialogWithFontCombo;

    // Nothing is cached here: the box itself holds the state until ApplyToPrefs reads it.
    void SetIncludeCharacters(bool on) override { mController->GetCharacter()->setChecked(on); }
    void SetIncludeScenes(bool on) override { mController->GetScene()->setChecked(on); }
    void SetIncludeProfanity(bool on) override { mController->GetProfanity()->setChecked(on); }
    bool GetIncludeCharacters() override { return mController->GetCharacter()->isChecked(); }
    bool GetIncludeScenes() override { return mController->GetScene()->isChecked(); }
    bool GetIncludeProfanity() override { return mController->GetProfanity()->isChecked(); }
};
