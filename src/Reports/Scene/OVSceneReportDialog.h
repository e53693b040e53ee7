/*
 * Declares a dialog that shares ownership of its preferences with whoever calls GetPrefs.
 */
#pragma once

#include "OVReportDialog.h"
#include "OVReportDialogHasSortCombo.h"

#include <memory>

class OVSceneReportPrefs;

// The scene report's choices: its sort order and its font.
class OVSceneReportDialog : public OVReportDialog, public OVReportDialogHasSortCombo
{
public:
    OVSceneReportDialog(int commandID, OVSPDocument* document);
    ~OVSceneReportDialog() override;

    void SetUp() override;
    void ApplyToPrefs() override;
    std::shared_ptr<OVReportPrefs> GetPrefs() override;

    // The reference stays good only while the dialog or another owner keeps the preferences alive.
    OVSceneReportPrefs& GetSceneReportPrefs() { return *mPrefs; }

private:
    std::shared_ptr<OVSceneReportPrefs> mPrefs;
};
