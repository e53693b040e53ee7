/*
 * Forwards a folder chooser's calls to the platform implementation it owns, which is either handed
 * in or made by the dialog factory.
 */
#include "OVChooseDirectoryDialog.h"

#include "OVAssert.h"
#include "OVChooseDirectoryDialogImp.h"
#include "OVDialogFactory.h"
#include "OVDirectory.h"

OVChooseDirectoryDialog::OVChooseDirectoryDialog(OVChooseDirectoryDialogImp* imp) : mImp(imp)
{
    OV_ASSERT(mImp);
}

OVChooseDirectoryDialog::OVChooseDirectoryDialog(const OVDirectorySpec& initial,
                                                 const std::string& prompt)
{
    OVDialogFactory* factory = OVDialogFactory::Instance();
    OV_ASSERT(factory);
    mImp = factory->CreateChooseDirectoryDialog(initial, prompt);
    OV_ASSERT(mImp);
}

// Defined here because deleting mImp needs the complete implementation type, which the header only
// declares.
OVChooseDirectoryDialog::~OVChooseDirectoryDialog() = default;

int OVChooseDirectoryDialog::Run()
{
    return mImp->Run();
}

OVDirectory OVChooseDirectoryDialog::GetDirectory()
{
    return mImp->GetDirectory();
}
