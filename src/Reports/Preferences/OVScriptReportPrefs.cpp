/*
 * Loads the script report's format and element list over defaults and saves them on destruction,
 * streaming the paragraph formats first, then the format number, then the list.
 */
#include "OVScriptReportPrefs.h"

#include "OVElement.h"
#include "OVIStream.h"
#include "OVOStream.h"
#include "OVSettingsKeys.h"
#include "OVStreamObjectVector.h"
#include "ReportPrefsStorage.h"

OVScriptReportPrefs::OVScriptReportPrefs()
{
    SetDefaults();
    LoadReportPrefs(*this, kScriptReportSectionKey, [this] {
        mElementPrefs = OVReportElementPrefs();
        SetDefaults();
    });
}

OVScriptReportPrefs::~OVScriptReportPrefs()
{
    SaveReportPrefs(*this, kScriptReportSectionKey);
}

void OVScriptReportPrefs::SetDefaults()
{
    mFormat = kScriptFormat;
    mElements = OVElementList();
}

void OVScriptReportPrefs::Read(OVIStream& stream)
{
    stream.ReadObject(mElementPrefs);
    stream.ReadLong(mFormat);
    // Wraps the member's own vector, so the elements read go into mElements without a copy back.
    OVStreamObjectVector<OVElement> elements(&mElements.GetElements());
    stream.ReadObject(elements);
}

void OVScriptReportPrefs::Write(OVOStream& stream)
{
    stream.WriteObject(mElementPrefs);
    stream.WriteLong(mFormat);
    OVStreamObjectVector<OVElement> elements(&mElements.GetElements());
    stream.WriteObject(elements);
}
