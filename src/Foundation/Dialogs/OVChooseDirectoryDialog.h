#pragma once

#include <memory>

#include <string>

class OVChooseDirectoryDialogImp;
class OVDirectory;
class OVDirectorySpec;

// Lets the user pick a folder.
class OVChooseDirectoryDialog
{
public:
    // Adopts the platform chooser.
    explicit OVChooseDirectoryDialog(OVChooseDirectoryDialogImp* imp);
    // The platform chooser from the dialog factory, starting in the folder.
    OVChooseDirectoryDialog(const OVDirectorySpec& initial, const std::string& prompt);
    ~OVChooseDirectoryDialog();

    OVChooseDirectoryDialog(const OVChooseDirectoryDialog&) = delete;
    OVChooseDirectoryDialog& operator=(const OVChooseDirectoryDialog&) = delete;

    // Shows the chooser modally; OVChooseDirectoryDialogImp::kChosen or
    // kCancelled.
    int Run();
    // The chosen folder after a Run that was not cancelled, the initial
    // folder before it.
    OVDirectory GetDirectory();

private:
    std::unique_ptr<OVChooseDirectoryDialogImp> mImp;
};
