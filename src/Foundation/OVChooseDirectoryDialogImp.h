#pragma once

class OVDirectory;

// Platform implementation of the folder chooser.
class OVChooseDirectoryDialogImp
{
public:
    virtual ~OVChooseDirectoryDialogImp() = default;

    // The chosen folder after a Run that was not cancelled, the initial
    // folder before it.
    virtual OVDirectory GetDirectory() = 0;
    // Shows the chooser modally; true when the user cancelled.
    virtual bool Run() = 0;
};
