/*
 * Carries the report's choices between the prefs object and the controls, SetUp loading them and
 * ApplyToPrefs storing them.
 */
#include "OVStatReportSheet.h"

#include "OVStatisticsReportPrefs.h"

OVStatReportSheet::OVStatReportSheet(int commandID, OVSPDocument* document)
    : OVReportDialog(commandID, document), mPrefs(std::make_shared<OVStatisticsReportPrefs>())
{}

OVStatReportSheet::~OVStatReportSheet() = default;

// Must not run from this class's constructor: the SetInclude calls are pure virtual here and need
// the derived half.
void OVStatReportSheet::SetUp()
{
    FillFontCombo(mPrefs->GetFontInUse());
    SetIncludeCharacters(mPrefs->GetIncludeCharacters());
    SetIncludeScenes(mPrefs->GetIncludeScenes());
    SetIncludeProfanity(mPrefs->GetIncludeProfanity());
}

void OVStatReportSheet::ApplyToPrefs()
{
    ApplySelectedFont(*mPrefs);
    mPrefs->SetIncludeCharacters(GetIncludeCharacters());
    mPrefs->SetIncludeScenes(GetIncludeScenes());
    mPrefs->SetIncludeProfanity(GetIncludeProfanity());
}

std::shared_ptr<OVReportPrefs> OVStatReportSheet::GetPrefs()
{
    return mPrefs;
}
