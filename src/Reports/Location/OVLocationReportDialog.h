#pragma once

#include "OVReportDialog.h"
#include "OVReportDialogHasSortCombo.h"

#include <memory>

class OVLocationReportPrefs;

// The location report's choices: one of six sort orders and the font.
class OVLocationReportDialog : public OVReportDialog, public OVReportDialogHasSortCombo
{
public:
    OVLocationReportDialog(int commandID, OVSPDocument* document);
    ~OVLocationReportDialog() override;

    void SetUp() override;
    void ApplyToPrefs() override;
    std::shared_ptr<OVReportPrefs> GetPrefs() override;

    OVLocationReportPrefs& GetLocationReportPrefs() { return *mPrefs; }

private:
    std::shared_ptr<OVLocationReportPrefs> mPrefs;
};
