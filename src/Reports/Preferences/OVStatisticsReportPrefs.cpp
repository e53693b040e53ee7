/*
 * Loads the statistics report's section switches over defaults and saves them on destruction. Here
 * the switches come first in the stream and the paragraph formats last, the reverse of the cast
 * report, and Read and Write must both keep that order.
 */
#include "OVStatisticsReportPrefs.h"

#include "OVIStream.h"
#include "OVOStream.h"
#include "OVSettingsKeys.h"
#include "ReportPrefsStorage.h"

OVStatisticsReportPrefs::OVStatisticsReportPrefs()
{
    SetDefaults();
    // The reset also restores switches already read when a later value fails.
    LoadReportPrefs(*this, kStatisticsReportSectionKey, [this] {
        mElementPrefs = OVReportElementPrefs();
        SetDefaults();
    });
}

OVStatisticsReportPrefs::~OVStatisticsReportPrefs()
{
    SaveReportPrefs(*this, kStatisticsReportSectionKey);
}

void OVStatisticsReportPrefs::SetDefaults()
{
    mIncludeCharacters = true;
    mIncludeScenes = true;
    mIncludeProfanity = false;
}

void OVStatisticsReportPrefs::Read(OVIStream& stream)
{
    stream.ReadBool(mIncludeCharacters);
    stream.ReadBool(mIncludeScenes);
    stream.ReadBool(mIncludeProfanity);
    stream.ReadObject(mElementPrefs);
}

void OVStatisticsReportPrefs::Write(OVOStream& stream)
{
    stream.WriteBool(mIncludeCharacters);
    stream.WriteBool(mIncludeScenes);
    stream.WriteBool(mIncludeProfanity);
    stream.WriteObject(mElementPrefs);
}
