#pragma once

#include "O4LockedDataObject.h"
#include "O4PackObject.h"

#include <vector>

// The locked pages as a version-4 writer packed them: a list record of
// locked-page objects. It only packs; the reader takes the list itself.
class O4LockedPageMgr : public O4PackObject
{
public:
    O4LockedPageMgr();
    ~O4LockedPageMgr() override;

    void Pack(quire_unpack_walker* walker) override;
    std::unique_ptr<O4PackObject> Clone() const override;

    // Appends a page at the end of the list.
    void AddPage(std::int32_t position, std::int16_t levelIndex, std::int16_t lockLevel);
    std::size_t GetPageCount() const { return mPages.size(); }

private:
    std::vector<std::unique_ptr<O4LockedDataObject>> mPages;
};
