#pragma once

class OVDirectory;

// Platform implementation of the folder chooser.
class OVChooseDirectoryDialogImp
{
public:
    // What Run answers.
    static constexpr int kChosen = 0;
    static constexpr int kCancelled = 1;

    virtual ~OVChooseDirectoryDialogImp() = default;

    // The chosen folder after a Run that was not cancelled, the initial
    // folder before it.
    virtual OVDirectory GetDirectory() = 0;
    // Shows the chooser modally; kChosen or kCancelled.
    virtual int Run() = 0;
};
