/*
 * Forwards each call to the adopted platform chooser, which must not be null. The destructor
 * stands here because unique_ptr needs the complete type.
 */
#include "OVChooseDirectoryDialog.h"

#include "OVChooseDirectoryDialogImp.h"
#include "OVDirectory.h"

OVChooseDirectoryDialog::OVChooseDirectoryDialog(OVChooseDirectoryDialogImp* imp) : mImp(imp) {}

OVChooseDirectoryDialog::~OVChooseDirectoryDialog() = default;

bool OVChooseDirectoryDialog::Run()
{
    return mImp->Run();
}

OVDirectory OVChooseDirectoryDialog::GetDirectory()
{
    return mImp->GetDirectory();
}
