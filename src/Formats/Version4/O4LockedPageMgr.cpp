/*
 * Collects locked pages and packs them as a list record, in the order they were added. AddPage
 * calls must come before Pack, which writes the pages present at that moment.
 */
#include "O4LockedPageMgr.h"

#include "O4Packing.h"

O4LockedPageMgr::O4LockedPageMgr() = default;

O4LockedPageMgr::~O4LockedPageMgr() = default;

void O4LockedPageMgr::Pack(quire_unpack_walker* walker)
{
    // O4PackList takes plain pointers; mPages still owns the pages and outlives the call.
    std::vector<O4PackObject*> pages;
    for (const std::unique_ptr<O4LockedDataObject>& page : mPages)
        pages.push_back(page.get());
    O4PackList(walker, pages);
}

std::unique_ptr<O4PackObject> O4LockedPageMgr::Clone() const
{
    return std::make_unique<O4LockedPageMgr>();
}

void O4LockedPageMgr::AddPage(std::int32_t position, std::int16_t levelIndex,
                              std::int16_t lockLevel)
{
    auto page = std::make_unique<O4LockedDataObject>();
    page->mPosition = position;
    page->mLevelIndex = levelIndex;
    page->mLockLevel = lockLevel;
    mPages.push_back(std::move(page));
}
