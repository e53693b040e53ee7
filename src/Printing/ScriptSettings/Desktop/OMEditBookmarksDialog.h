#pragma once

#include "OVEditBookmarksDialog.h"

// The Edit Bookmarks dialog on this platform: Run shows the window over the
// script's window, modal, and ends when it closes.
class OMEditBookmarksDialog : public OVEditBookmarksDialog
{
public:
    explicit OMEditBookmarksDialog(OVTextDisplay* display);
    ~OMEditBookmarksDialog() override;

    void Run() override;
};
