/*
 * Loads the scene report's sort text over its default and saves it on destruction; both directions
 * stream the paragraph formats before the sort.
 */
#include "OVSceneReportPrefs.h"

#include "OVIStream.h"
#include "OVOStream.h"
#include "OVOrvaneStrings.h"
#include "OVSettingsKeys.h"
#include "OVStringResourceMgr.h"
#include "ReportPrefsStorage.h"

OVSceneReportPrefs::OVSceneReportPrefs()
{
    // The sort needs a value before loading, since without a data store nothing is read.
    SetDefaults();
    LoadReportPrefs(*this, kSceneReportSectionKey, [this] {
        mElementPrefs = OVReportElementPrefs();
        SetDefaults();
    });
}

OVSceneReportPrefs::~OVSceneReportPrefs()
{
    SaveReportPrefs(*this, kSceneReportSectionKey);
}

void OVSceneReportPrefs::SetDefaults()
{
    mSort = GetResourceString(kOrvaneLocationSortByLocationStr);
}

void OVSceneReportPrefs::Read(OVIStream& stream)
{
    stream.ReadObject(mElementPrefs);
    stream.ReadStdString(mSort);
}

void OVSceneReportPrefs::Write(OVOStream& stream)
{
    stream.WriteObject(mElementPrefs);
    stream.WriteStdString(mSort);
}
