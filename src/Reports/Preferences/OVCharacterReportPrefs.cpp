/*
 * Restores the character report's choices over defaults and stores them again on destruction. The
 * paragraph formats are streamed first, then three switches, and the character last; Read and
 * Write must agree on that order.
 */
#include "OVCharacterReportPrefs.h"

#include "OVIStream.h"
#include "OVOStream.h"
#include "OVSettingsKeys.h"
#include "ReportPrefsStorage.h"

OVCharacterReportPrefs::OVCharacterReportPrefs()
{
    SetDefaults();
    // The reset undoes a partly finished Read, including a font name already set on the paragraph
    // formats.
    LoadReportPrefs(*this, kCharacterReportSectionKey, [this] {
        mElementPrefs = OVReportElementPrefs();
        SetDefaults();
    });
}

OVCharacterReportPrefs::~OVCharacterReportPrefs()
{
    SaveReportPrefs(*this, kCharacterReportSectionKey);
}

void OVCharacterReportPrefs::SetDefaults()
{
    mCharacter = "";
    mIncludeSceneHeadings = true;
    mIncludeDialogue = true;
    mIncludeArcBeats = true;
}

void OVCharacterReportPrefs::Read(OVIStream& stream)
{
    stream.ReadObject(mElementPrefs);
    stream.ReadBool(mIncludeSceneHeadings);
    stream.ReadBool(mIncludeDialogue);
    stream.ReadBool(mIncludeArcBeats);
    stream.ReadStdString(mCharacter);
}

void OVCharacterReportPrefs::Write(OVOStream& stream)
{
    stream.WriteObject(mElementPrefs);
    stream.WriteBool(mIncludeSceneHeadings);
    stream.WriteBool(mIncludeDialogue);
    stream.WriteBool(mIncludeArcBeats);
    stream.WriteStdString(mCharacter);
}
