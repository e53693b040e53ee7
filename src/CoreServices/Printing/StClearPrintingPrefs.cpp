/*
 * Copies the preferences and the page range in the initialiser list, before the body clears them,
 * and writes the copies back at the end, dropping changes made meanwhile.
 */
#include "StClearPrintingPrefs.h"

#include "OVPrintSpec.h"

StClearPrintingPrefs::StClearPrintingPrefs(OVPrintSpec& spec)
    : mSpec(spec), mSavedPrefs(OVPrintingPrefs::Instance()), mSavedPageRange(spec.GetPageRange())
{
    mSpec.SetPageRange(std::string());
    OVPrintingPrefs::Instance().Clear();
}

StClearPrintingPrefs::~StClearPrintingPrefs()
{
    mSpec.SetPageRange(mSavedPageRange);
    OVPrintingPrefs::Instance() = mSavedPrefs;
}
