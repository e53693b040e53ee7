/*
 * Moves the cast report's choices between a preferences object and the dialog's controls. SetUp
 * fills the controls from mPrefs, and ApplyToPrefs writes them back to the same object, which
 * GetPrefs shares with the caller.
 */
#include "OVCastReportDialog.h"

#include "OVCastReportPrefs.h"
#include "OVOrvaneStrings.h"
#include "OVStringResourceMgr.h"

OVCastReportDialog::OVCastReportDialog(int commandID, OVSPDocument* document)
    : OVReportDialog(commandID, document), mPrefs(std::make_shared<OVCastReportPrefs>())
{}

OVCastReportDialog::~OVCastReportDialog() = default;

// Uses setters that are pure virtual here, so it has to run after construction, once the platform
// class is complete.
void OVCastReportDialog::SetUp()
{
    SetNumberOfSpeakingScenes(mPrefs->GetNumberOfSpeakingScenes());
    SetNumberOfNonSpeakingScenes(mPrefs->GetNumberOfNonSpeakingScenes());
    SetTotalSceneAppearances(mPrefs->GetTotalSceneAppearances());
    SetTotalDialogues(mPrefs->GetTotalDialogues());
    // These texts are also the stored values: SortEntries in the report compares the preference
    // with the same strings, so both sides must use the same resources.
    FillSortCombo({GetResourceString(kOrvaneCastSortByFirstAppearanceStr),
                   GetResourceString(kOrvaneCastSortByNameStr),
                   GetResourceString(kOrvaneCastSortByMostScenesStr),
                   GetResourceString(kOrvaneCastSortByFewestScenesStr),
                   GetResourceString(kOrvaneCastSortByMostSpeakingStr),
                   GetResourceString(kOrvaneCastSortByFewestSpeakingStr)},
                  mPrefs->GetSort());
    FillFontCombo(mPrefs->GetFontInUse());
}

void OVCastReportDialog::ApplyToPrefs()
{
    mPrefs->SetNumberOfSpeakingScenes(GetNumberOfSpeakingScenes());
    mPrefs->SetNumberOfNonSpeakingScenes(GetNumberOfNonSpeakingScenes());
    mPrefs->SetTotalSceneAppearances(GetTotalSceneAppearances());
    mPrefs->SetTotalDialogues(GetTotalDialogues());
    mPrefs->SetSort(GetSelectedSortItem());
    ApplySelectedFont(*mPrefs);
}

std::shared_ptr<OVReportPrefs> OVCastReportDialog::GetPrefs()
{
    return mPrefs;
}
