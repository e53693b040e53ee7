#pragma once

#include "OVReportPrefs.h"
#include "OVStreamObject.h"

#include <cstdint>
#include <string>
#include <vector>

// The character report dialog's last choices: the character and whether
// scene headings, dialogue and arc beats are included.
// Loaded from the settings when made, saved back whenever it goes.
class OVCharacterReportPrefs : public OVStreamObject, public OVReportPrefs
{
public:
    OVCharacterReportPrefs();
    ~OVCharacterReportPrefs() override;

    OVCharacterReportPrefs(const OVCharacterReportPrefs&) = delete;
    OVCharacterReportPrefs& operator=(const OVCharacterReportPrefs&) = delete;

    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    std::string GetCharacter() const { return mCharacter; }
    void SetCharacter(const std::string& value) { mCharacter = value; }
    bool GetIncludeSceneHeadings() const { return mIncludeSceneHeadings; }
    void SetIncludeSceneHeadings(bool value) { mIncludeSceneHeadings = value; }
    bool GetIncludeDialogue() const { return mIncludeDialogue; }
    void SetIncludeDialogue(bool value) { mIncludeDialogue = value; }
    bool GetIncludeArcBeats() const { return mIncludeArcBeats; }
    void SetIncludeArcBeats(bool value) { mIncludeArcBeats = value; }

private:
    void SetDefaults();

    std::string mCharacter;
    bool mIncludeSceneHeadings;
    bool mIncludeDialogue;
    bool mIncludeArcBeats;
};
