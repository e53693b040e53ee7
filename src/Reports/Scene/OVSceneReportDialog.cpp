/*
 * Carries the sort order and the font between one preferences object, created with the dialog, and
 * the dialog's controls.
 */
#include "OVSceneReportDialog.h"

#include "OVOrvaneStrings.h"
#include "OVSceneReportPrefs.h"
#include "OVStringResourceMgr.h"

OVSceneReportDialog::OVSceneReportDialog(int commandID, OVSPDocument* document)
    : OVReportDialog(commandID, document), mPrefs(std::make_shared<OVSceneReportPrefs>())
{}

OVSceneReportDialog::~OVSceneReportDialog() = default;

void OVSceneReportDialog::SetUp()
{
    FillFontCombo(mPrefs->GetFontInUse());
    // The selected item goes straight back through SetSort, so the order of these four strings has
    // to agree with the stored sort values.
    FillSortCombo({GetResourceString(kOrvaneSortBySceneOrderStr),
                   GetResourceString(kOrvaneSortBySceneHeadingStr),
                   GetResourceString(kOrvaneSortByShortestSceneStr),
                   GetResourceString(kOrvaneSortByLongestSceneStr)},
                  mPrefs->GetSort());
}

void OVSceneReportDialog::ApplyToPrefs()
{
    mPrefs->SetSort(GetSelectedSortItem());
    ApplySelectedFont(*mPrefs);
}

std::shared_ptr<OVReportPrefs> OVSceneReportDialog::GetPrefs()
{
    return mPrefs;
}
