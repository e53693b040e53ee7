/*
 * Carries the character report's choices between one shared preferences object and the sheet's
 * controls. SetUp fills the font and cast lists before it puts the stored choices on them;
 * ApplyToPrefs reads the same controls back, and GetPrefs hands that same object to the base
 * class's Run.
 */
#include "OVCharacterReportDialog.h"

#include "OVCastList.h"
#include "OVCastListHelper.h"
#include "OVCharacterReportPrefs.h"
#include "OVSPDocument.h"
#include "OVScript.h"

#include <algorithm>

OVCharacterReportDialog::OVCharacterReportDialog(int commandID, OVSPDocument* document)
    : OVReportDialog(commandID, document), mPrefs(std::make_shared<OVCharacterReportPrefs>())
{}

OVCharacterReportDialog::~OVCharacterReportDialog() = default;

void OVCharacterReportDialog::SetUp()
{
    // The font in use is the stored one, or the report's own before the
    // writer chose any: the stored name alone is empty then.
    FillFontCombo(mPrefs->GetFontInUse());
    FillCharacterList();
    // Must follow the fill, which has selected the first name: a stored character no longer in the
    // cast then leaves that first name selected.
    SelectCharacter(mPrefs->GetCharacter());
    SetSceneHeadingChk(mPrefs->GetIncludeSceneHeadings());
    SetDialogueChk(mPrefs->GetIncludeDialogue());
    SetArcBeatsChk(mPrefs->GetIncludeArcBeats());
}

void OVCharacterReportDialog::FillCharacterList()
{
    OVScript* script = mDocument ? mDocument->GetScript() : nullptr;
    if (!script)
        return;
    const OVCastList cast = OVCastListHelper(script).GetScriptCastList();
    // names.front() below needs at least one name, so an empty cast has to leave here.
    if (cast.Size() == 0)
        return;
    std::vector<std::string> names;
    for (auto member = cast.Begin(); member != cast.End(); ++member)
        names.push_back(member->GetName());
    // Byte order puts capitals before small letters: "ANNA", "Zoe", "adam".
    std::sort(names.begin(), names.end());
    SetCharacterList(names);
    SelectCharacter(names.front());
}

void OVCharacterReportDialog::ApplyToPrefs()
{
    ApplySelectedFont(*mPrefs);
    mPrefs->SetCharacter(GetSelectedCharacter());
    mPrefs->SetIncludeSceneHeadings(GetSceneHeadingChk());
    mPrefs->SetIncludeDialogue(GetDialogueChk());
    mPrefs->SetIncludeArcBeats(GetArcBeatsChk());
}

std::shared_ptr<OVReportPrefs> OVCharacterReportDialog::GetPrefs()
{
    return mPrefs;
}
