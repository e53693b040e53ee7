/*
 * Edits a private copy of a script's bookmarks and writes it back on request. The constructor
 * fills the finder's list and keeps a second copy; Rename and Delete touch just the finder's list,
 * and Apply stores that list in the text and compares it with the copy. Rows hold offsets taken at
 * construction, so the text must not change between then and GoTo or Apply.
 */
#include "OVEditBookmarksDialog.h"

#include "OVSPText.h"
#include "OVSceneNumberMgr.h"
#include "OVTextDisplay.h"

#include <algorithm>
#include <set>

namespace {

// Compares start and name pairwise in list order; equal with both ends given also answers false
// when the lengths differ, as after a Delete.
bool SameBookmarks(const std::vector<OVParDataObject>& a, const std::vector<OVParDataObject>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const OVParDataObject& x, const OVParDataObject& y) {
                          return x.mParagraphStart == y.mParagraphStart &&
                                 x.GetName() == y.GetName();
                      });
}

} // namespace

OVEditBookmarksDialog::OVEditBookmarksDialog(OVTextDisplay* display) : mDisplay(display)
{
    mFinder.CollectAll(OVSceneNumberMgr::kBookmark, display);
    mCollected = mFinder.GetItems();
}

OVEditBookmarksDialog::~OVEditBookmarksDialog() = default;

// The finder's GetItem and RemoveItem throw past the end, so Rename and Delete ask here first and
// ignore a bad row.
bool OVEditBookmarksDialog::IsRow(int index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < mFinder.GetItemCount();
}

int OVEditBookmarksDialog::GetCount() const
{
    return static_cast<int>(mFinder.GetItemCount());
}

std::string OVEditBookmarksDialog::GetName(int index) const
{
    return IsRow(index) ? mFinder.GetItems()[static_cast<std::size_t>(index)].GetName()
                        : std::string();
}

void OVEditBookmarksDialog::Rename(int index, const std::string& name)
{
    if (IsRow(index))
        mFinder.GetItem(static_cast<std::size_t>(index))->SetName(name);
}

void OVEditBookmarksDialog::Delete(int index)
{
    if (IsRow(index))
        mFinder.RemoveItem(static_cast<std::size_t>(index));
}

void OVEditBookmarksDialog::GoTo(int index)
{
    if (IsRow(index))
        OVParDataFinder::SelectItem(mFinder.GetItems()[static_cast<std::size_t>(index)], mDisplay);
}

bool OVEditBookmarksDialog::Apply()
{
    auto* text = mDisplay ? dynamic_cast<OVSPText*>(mDisplay->GetTextInterface()) : nullptr;
    if (!text)
        return false;
    mFinder.ApplyToText(text);
    const bool changed = !SameBookmarks(mCollected, mFinder.GetItems());
    // The applied list becomes the new baseline, so a second Apply without edits in between
    // answers false.
    mCollected = mFinder.GetItems();
    return changed;
}

std::string OVEditBookmarksDialog::FindRepeatedName() const
{
    std::set<std::string> seen;
    // The insert fails for a name already seen: rows A, B, A stop at the third and answer A. Case
    // matters, so A and a are different names.
    for (int index = 0; index < GetCount(); ++index)
        if (!seen.insert(GetName(index)).second)
            return GetName(index);
    return {};
}
