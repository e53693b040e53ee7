/*
 * Moves the location report's settings between one preferences object and the dialog's controls:
 * SetUp fills the font and sort combos from it, and ApplyToPrefs writes the user's choices back.
 */
#include "OVLocationReportDialog.h"

#include "OVLocationReportPrefs.h"
#include "OVOrvaneStrings.h"
#include "OVStringResourceMgr.h"

OVLocationReportDialog::OVLocationReportDialog(int commandID, OVSPDocument* document)
    : OVReportDialog(commandID, document), mPrefs(std::make_shared<OVLocationReportPrefs>())
{}

OVLocationReportDialog::~OVLocationReportDialog() = default;

void OVLocationReportDialog::SetUp()
{
    FillFontCombo(mPrefs->GetFontInUse());
    FillSortCombo({GetResourceString(kOrvaneLocationSortByScriptOrderStr),
                   GetResourceString(kOrvaneLocationSortByLocationStr),
                   GetResourceString(kOrvaneLocationSortByMostScenesStr),
                   GetResourceString(kOrvaneLocationSortByFewestScenesStr),
                   GetResourceString(kOrvaneLocationSortByIntroStr),
                   GetResourceString(kOrvaneLocationSortByTimeStr)},
                  mPrefs->GetSort());
}

void OVLocationReportDialog::ApplyToPrefs()
{
    mPrefs->SetSort(GetSelectedSortItem());
    ApplySelectedFont(*mPrefs);
}

// The caller shares ownership with the dialog, so a later ApplyToPrefs also shows through a
// pointer handed out earlier.
std::shared_ptr<OVReportPrefs> OVLocationReportDialog::GetPrefs()
{
    return mPrefs;
}
