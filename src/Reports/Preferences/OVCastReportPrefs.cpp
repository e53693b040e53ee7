/*
 * Fills the cast report's choices with defaults, reads the stored section over them, and writes
 * the current values back on destruction. Read and Write pass bare values without field names, so
 * both must keep the same order.
 */
#include "OVCastReportPrefs.h"

#include "OVIStream.h"
#include "OVOStream.h"
#include "OVOrvaneStrings.h"
#include "OVSettingsKeys.h"
#include "OVStringResourceMgr.h"
#include "ReportPrefsStorage.h"

OVCastReportPrefs::OVCastReportPrefs()
{
    // Must come before the load: LoadReportPrefs returns without touching anything when there is
    // no data store, and the flags have no initialisers.
    SetDefaults();
    LoadReportPrefs(*this, kCastReportSectionKey, [this] {
        // SetDefaults leaves the paragraph formats alone, so the reset replaces them here.
        mElementPrefs = OVReportElementPrefs();
        SetDefaults();
    });
}

OVCastReportPrefs::~OVCastReportPrefs()
{
    SaveReportPrefs(*this, kCastReportSectionKey);
}

void OVCastReportPrefs::SetDefaults()
{
    mSort = GetResourceString(kOrvaneCastSortByNameStr);
    mNumberOfSpeakingScenes = true;
    mNumberOfNonSpeakingScenes = true;
    mTotalSceneAppearances = true;
    mTotalDialogues = true;
}

void OVCastReportPrefs::Read(OVIStream& stream)
{
    stream.ReadObject(mElementPrefs);
    // A stored empty sort text keeps the one there.
    std::string sort;
    stream.ReadStdString(sort);
    if (!sort.empty())
        mSort = sort;
    stream.ReadBool(mNumberOfSpeakingScenes);
    stream.ReadBool(mNumberOfNonSpeakingScenes);
    stream.ReadBool(mTotalSceneAppearances);
    stream.ReadBool(mTotalDialogues);
}

void OVCastReportPrefs::Write(OVOStream& stream)
{
    stream.WriteObject(mElementPrefs);
    stream.WriteStdString(mSort);
    stream.WriteBool(mNumberOfSpeakingScenes);
    stream.WriteBool(mNumberOfNonSpeakingScenes);
    stream.WriteBool(mTotalSceneAppearances);
    stream.WriteBool(mTotalDialogues);
}
