#pragma once

#include "OVChooseDirectoryDialogImp.h"
#include "OVDirectorySpec.h"

#include <string>

// The folder chooser: a modal file dialog that offers folders only.
class OMChooseFolderDialog : public OVChooseDirectoryDialogImp
{
public:
    // The prompt becomes the chooser's window title.
    OMChooseFolderDialog(const OVDirectorySpec& initial, const std::string& prompt);

    OVDirectory GetDirectory() override;
    // kChosen when the user picked a folder, which replaces the initial one;
    // kCancelled otherwise, keeping the initial folder.
    int Run() override;

    // The folder as the user would pick it; tests answer for the user here.
    // An empty answer is a cancel.
    static void SetChooserForTests(std::string (*chooser)(const std::string& initialPath));

private:
    OVDirectorySpec mDirectory;
    std::string mPrompt;
};
