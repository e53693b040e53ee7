/*
 * Keeps the list of recent paths in the document controller's order, cut to a maximum that is the
 * only part stored in the preferences. Synchronise merges the controller's paths through AddURL,
 * which trims after each one, and then drops files that are gone. The menu delegate reads the list
 * by reference and by index, and the current manager is found through one static pointer.
 */
#include "OMRecentOpenedMgr.h"

#include "OMDocumentController.h"
#include "OMOrvaneApp.h"
#include "OMRecentOpenedMenuDelegate.h"
#include "OMStringConversion.h"
#include "OVException.h"
#include "OVIStream.h"
#include "OVOStream.h"
#include "OVPrefsDataStore.h"

#include <QFileInfo>

#include <algorithm>
#include <exception>

namespace {

OMRecentOpenedMgr*& CurrentRecentOpenedMgr()
{
    static OMRecentOpenedMgr* current = nullptr;
    return current;
}

bool RecentFileExists(const std::string& path)
{
    return QFileInfo::exists(NativePathToQString(path));
}

} // namespace

OMRecentOpenedMgr::OMRecentOpenedMgr() : OVStreamObject(-1)
{
    CurrentRecentOpenedMgr() = this;
    mURLs.reserve(static_cast<std::size_t>(mMaximum));
    Load();
    // Load has to come first: AddURL trims to mMaximum, so with a stored 30 and the default 15
    // still in force, entries would be cut too early.
    Synchronise();
    Trim();
    mMenuDelegate = std::make_unique<OMRecentOpenedMenuDelegate>(*this);
}

OMRecentOpenedMgr::~OMRecentOpenedMgr()
{
    // A manager made later may have taken the slot, and its registration must stay.
    if (CurrentRecentOpenedMgr() == this)
        CurrentRecentOpenedMgr() = nullptr;
}

OMRecentOpenedMgr* OMRecentOpenedMgr::GetCurrent()
{
    return CurrentRecentOpenedMgr();
}

void OMRecentOpenedMgr::Load()
{
    OVPrefsDataStore* store = OVPrefsDataStore::Instance();
    if (!store)
        return;
    try {
        store->Load(*this, kPreferenceKey);
    } catch (const OVException&) {
        mMaximum = kDefaultMaximum;
    }
}

void OMRecentOpenedMgr::Read(OVIStream& stream)
{
    std::int32_t maximum = 0;
    stream.ReadLong(maximum);
    // A value no pop-up offers is damage, not a choice.
    mMaximum = maximum >= 1 && maximum <= kLargestMaximum ? maximum : kDefaultMaximum;
}

void OMRecentOpenedMgr::Write(OVOStream& stream)
{
    stream.WriteLong(mMaximum);
}

void OMRecentOpenedMgr::OpenURL(const std::string& path)
{
    if (OMOrvaneApp* app = GetOMOrvaneApp()) {
        app->OpenDocumentURL(path);
        return;
    }
    if (OMDocumentController* controller = OMDocumentController::Instance())
        controller->OpenDocument(path);
}

void OMRecentOpenedMgr::AddURL(const std::string& path)
{
    if (mEnabled && std::find(mURLs.begin(), mURLs.end(), path) == mURLs.end())
        mURLs.insert(mURLs.begin(), path);
    Trim();
}

void OMRecentOpenedMgr::Synchronise()
{
    if (const OMDocumentController* controller = OMDocumentController::Instance()) {
        const std::vector<std::string> paths = controller->GetRecentDocumentPaths();
        // AddURL inserts at the front, so going backwards keeps the order: A, B, C are added as C,
        // B, A and end as A, B, C. With a maximum of 2, C is the one cut.
        for (auto path = paths.rbegin(); path != paths.rend(); ++path)
            AddURL(*path);
    }
    std::erase_if(mURLs, [](const std::string& path) { return !RecentFileExists(path); });
}

void OMRecentOpenedMgr::Trim()
{
    // A negative maximum counts as 0 and empties the list; cast directly to size_t it would become
    // huge and never trim.
    if (mURLs.size() > static_cast<std::size_t>(std::max(mMaximum, 0)))
        mURLs.resize(static_cast<std::size_t>(std::max(mMaximum, 0)));
}

void OMRecentOpenedMgr::SetMaximum(std::int32_t count)
{
    // The count should lie between 1 and kLargestMaximum, since Read replaces anything else with
    // the default at the next start.
    mMaximum = count;
    Trim();
    if (OVPrefsDataStore* store = OVPrefsDataStore::Instance())
        store->Save(*this, kPreferenceKey);
}

void OMRecentOpenedMgr::Clear()
{
    // Both lists must be emptied, or the next Synchronise would bring the controller's paths back.
    if (OMDocumentController* controller = OMDocumentController::Instance())
        controller->ClearRecentDocuments();
    mURLs.clear();
}

std::string OMRecentOpenedMgr::GetURLAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return std::string();
    return mURLs[static_cast<std::size_t>(index)];
}

void OMRecentOpenedMgr::RemoveURL(const std::string& path)
{
    // The controller's list is untouched, so the next Synchronise can add the path again.
    std::erase(mURLs, path);
}
