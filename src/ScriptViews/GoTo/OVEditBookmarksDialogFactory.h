#pragma once

#include "OVAbstractSingleton.h"

#include <memory>

class OVEditBookmarksDialog;
class OVTextDisplay;

// Makes the Edit Bookmarks dialog of a display's script. The formatting
// dialogs install the instance at start-up; without one the command opens
// nothing.
class OVEditBookmarksDialogFactory : public OVAbstractSingleton<OVEditBookmarksDialogFactory>
{
public:
    OVEditBookmarksDialogFactory() = default;
    ~OVEditBookmarksDialogFactory() override;

    OVEditBookmarksDialogFactory(const OVEditBookmarksDialogFactory&) = delete;
    OVEditBookmarksDialogFactory& operator=(const OVEditBookmarksDialogFactory&) = delete;

    // A new dialog for the display, or null; the caller owns it.
    virtual std::unique_ptr<OVEditBookmarksDialog> CreateDialog(OVTextDisplay* display) = 0;
};
