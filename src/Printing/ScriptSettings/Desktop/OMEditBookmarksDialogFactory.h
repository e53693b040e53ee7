#pragma once

#include "OVEditBookmarksDialogFactory.h"

// Makes the Qt Edit Bookmarks dialog; installed at start-up.
class OMEditBookmarksDialogFactory : public OVEditBookmarksDialogFactory
{
public:
    std::unique_ptr<OVEditBookmarksDialog> CreateDialog(OVTextDisplay* display) override;

    static void Install();
    static void Remove();
};
