#pragma once

#include "OMReportDialogWithFontCombo.h"
#include "OMScriptNotesDialogController.h"
#include "OVScriptNoteReportDialog.h"

// The script-note dialog's logic on its sheet: the type table, the field
// boxes and the sort pop-up are the sheet's own.
class OMScriptNotesReportDialog
    : public OMReportDialogWithFontCombo<OVScriptNoteReportDialog, OMScriptNotesDialogController>
{
public:
    using OMReportDialogWithFontCombo::OMReportDialogWithFontCombo;

    void SetItemList(const Items& items) override { mController->SetElementList(items); }
    Items GetItemList() override { return mController->GetSelected(); }
    void SetFieldList(const Items& fields) override { mController->SetFieldList(fields); }
    Items GetFieldList() override { return mController->GetFieldList(); }
    void SelectSort(const std::string& sort) override { mController->SelectSort(sort); }
    std::string GetSelectedSort() override { return mController->GetSelectedSort(); }
};
