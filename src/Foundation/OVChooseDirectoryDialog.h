#pragma once

#include <memory>

class OVChooseDirectoryDialogImp;
class OVDirectory;

// Lets the user pick a folder.
class OVChooseDirectoryDialog
{
public:
    // Adopts the platform chooser.
    explicit OVChooseDirectoryDialog(OVChooseDirectoryDialogImp* imp);
    ~OVChooseDirectoryDialog();

    OVChooseDirectoryDialog(const OVChooseDirectoryDialog&) = delete;
    OVChooseDirectoryDialog& operator=(const OVChooseDirectoryDialog&) = delete;

    // Shows the chooser modally; true when the user cancelled.
    bool Run();
    // The chosen folder after a Run that was not cancelled, the initial
    // folder before it.
    OVDirectory GetDirectory();

private:
    std::unique_ptr<OVChooseDirectoryDialogImp> mImp;
};
