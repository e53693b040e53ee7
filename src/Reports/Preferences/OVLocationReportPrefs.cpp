/*
 * Loads the location report's sort order over its defaults and saves it on destruction, with the
 * paragraph formats streamed ahead of the sort text.
 */
#include "OVLocationReportPrefs.h"

#include "OVIStream.h"
#include "OVOStream.h"
#include "OVOrvaneStrings.h"
#include "OVSettingsKeys.h"
#include "OVStringResourceMgr.h"
#include "ReportPrefsStorage.h"

OVLocationReportPrefs::OVLocationReportPrefs()
{
    SetDefaults();
    LoadReportPrefs(*this, kLocationReportSectionKey, [this] {
        mElementPrefs = OVReportElementPrefs();
        SetDefaults();
    });
}

OVLocationReportPrefs::~OVLocationReportPrefs()
{
    SaveReportPrefs(*this, kLocationReportSectionKey);
}

// This location sort stands when nothing is read or the data is damaged; once Read runs, its
// scene-order fallback takes over.
void OVLocationReportPrefs::SetDefaults()
{
    mSort = GetResourceString(kOrvaneLocationSortByLocationStr);
}

void OVLocationReportPrefs::Read(OVIStream& stream)
{
    // Data without a sort text sorts in scene order.
    mSort = GetResourceString(kOrvaneSortBySceneOrderStr);
    stream.ReadObject(mElementPrefs);
    stream.ReadStdString(mSort);
}

void OVLocationReportPrefs::Write(OVOStream& stream)
{
    stream.WriteObject(mElementPrefs);
    stream.WriteStdString(mSort);
}
