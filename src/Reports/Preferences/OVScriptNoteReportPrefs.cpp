/*
 * Restores the script-note report's exclusions and sort over defaults, and saves them on
 * destruction. The two exclusion lists are streamed through adapters, with the paragraph formats
 * before, between and after them and the sort text last.
 */
#include "OVScriptNoteReportPrefs.h"

#include "OVIStream.h"
#include "OVOStream.h"
#include "OVSettingsKeys.h"
#include "OVStreamObjectVector.h"
#include "ReportPrefsStorage.h"

OVScriptNoteReportPrefs::OVScriptNoteReportPrefs()
{
    SetDefaults();
    LoadReportPrefs(*this, kScriptNoteReportSectionKey, [this] {
        mElementPrefs = OVReportElementPrefs();
        SetDefaults();
    });
}

OVScriptNoteReportPrefs::~OVScriptNoteReportPrefs()
{
    SaveReportPrefs(*this, kScriptNoteReportSectionKey);
}

void OVScriptNoteReportPrefs::SetDefaults()
{
    mExcludedItems.clear();
    mExcludedFields.clear();
    mSort = "Script Order";
}

void OVScriptNoteReportPrefs::Read(OVIStream& stream)
{
    // The adapter takes a pointer to the member, so reading it fills mExcludedItems in place.
    OVStreamObjectVector<std::string> items(&mExcludedItems);
    OVStreamObjectVector<std::string> fields(&mExcludedFields);
    // The paragraph formats are stored three times; each copy read counts.
    stream.ReadObject(mElementPrefs);
    stream.ReadObject(items);
    stream.ReadObject(mElementPrefs);
    stream.ReadObject(fields);
    stream.ReadObject(mElementPrefs);
    stream.ReadStdString(mSort);
}

void OVScriptNoteReportPrefs::Write(OVOStream& stream)
{
    OVStreamObjectVector<std::string> items(&mExcludedItems);
    OVStreamObjectVector<std::string> fields(&mExcludedFields);
    stream.WriteObject(mElementPrefs);
    stream.WriteObject(items);
    // The repeated copies must stay: Read expects one at each of these places, and dropping one
    // would shift what follows.
    stream.WriteObject(mElementPrefs);
    stream.WriteObject(fields);
    stream.WriteObject(mElementPrefs);
    stream.WriteStdString(mSort);
}
