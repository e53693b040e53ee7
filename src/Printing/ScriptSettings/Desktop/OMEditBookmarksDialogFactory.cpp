/*
 * Makes Qt bookmarks dialogs, owned by the caller, through the installed factory instance.
 */
#include "OMEditBookmarksDialogFactory.h"

#include "OMEditBookmarksDialog.h"

std::unique_ptr<OVEditBookmarksDialog>
OMEditBookmarksDialogFactory::CreateDialog(OVTextDisplay* display)
{
    return std::make_unique<OMEditBookmarksDialog>(display);
}

void OMEditBookmarksDialogFactory::Install()
{
    SetInstance(new OMEditBookmarksDialogFactory);
}

void OMEditBookmarksDialogFactory::Remove()
{
    // Another kind of factory, or none, is left as it is.
    if (dynamic_cast<OMEditBookmarksDialogFactory*>(Instance()))
        DeleteInstance();
}
