#pragma once

#include "OVReportDialog.h"

#include <memory>
#include <string>
#include <vector>

class OVCharacterReportPrefs;

// The character report's choices: the character, from the script's cast
// sorted byte-wise, the font and whether scene headings, dialogue and arc
// beats are included. The platform half supplies the list and the boxes.
class OVCharacterReportDialog : public OVReportDialog
{
public:
    OVCharacterReportDialog(int commandID, OVSPDocument* document);
    ~OVCharacterReportDialog() override;

    void SetUp() override;
    void ApplyToPrefs() override;
    std::shared_ptr<OVReportPrefs> GetPrefs() override;

    virtual void SetCharacterList(const std::vector<std::string>& names) = 0;
    // A name the list does not hold leaves the selection as it is.
    virtual void SelectCharacter(const std::string& name) = 0;
    // "" without a selection.
    virtual std::string GetSelectedCharacter() = 0;
    virtual void SetSceneHeadingChk(bool on) = 0;
    virtual bool GetSceneHeadingChk() = 0;
    virtual void SetDialogueChk(bool on) = 0;
    virtual bool GetDialogueChk() = 0;
    virtual void SetArcBeatsChk(bool on) = 0;
    virtual bool GetArcBeatsChk() = 0;

    // The script's cast, sorted, with its first name selected; nothing for
    // a script without characters.
    void FillCharacterList();

private:
    std::shared_ptr<OVCharacterReportPrefs> mPrefs;
};
