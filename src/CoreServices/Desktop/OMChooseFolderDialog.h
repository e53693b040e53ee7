#pragma once

#include "OVChooseDirectoryDialogImp.h"
#include "OVDirectorySpec.h"

#include <string>

// The folder chooser: a modal file dialog that offers folders only.
class OMChooseFolderDialog : public OVChooseDirectoryDialogImp
{
public:
    // The prompt is not shown: the dialog has its own title.
    OMChooseFolderDialog(const OVDirectorySpec& initial, const std::string& prompt);

    OVDirectory GetDirectory() override;
    bool Run() override;

    // The folder as the user would pick it; tests answer for the user here.
    static void SetChooserForTests(std::string (*chooser)(const std::string& initialPath));

private:
    OVDirectorySpec mDirectory;
};
