#pragma once

// The dialog that lists a script's bookmarks for editing; the formatting
// dialogs build it.
class OVEditBookmarksDialog
{
public:
    OVEditBookmarksDialog() = default;
    virtual ~OVEditBookmarksDialog();

    OVEditBookmarksDialog(const OVEditBookmarksDialog&) = delete;
    OVEditBookmarksDialog& operator=(const OVEditBookmarksDialog&) = delete;

    // Shows the dialog modally.
    virtual void Run() = 0;
};
