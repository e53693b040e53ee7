#pragma once

#include <memory>
#include <string>

class OVProgressDialog;

// Keeps a progress window without a known amount of work open while a long
// operation runs, and closes it when the owner goes.
class OVProgressDialogOwner
{
public:
    // The window shows the caption; the text goes to the factory as well,
    // for platforms that show more than a caption.
    OVProgressDialogOwner(const std::string& text, const std::string& caption);
    ~OVProgressDialogOwner();

    OVProgressDialogOwner(const OVProgressDialogOwner&) = delete;
    OVProgressDialogOwner& operator=(const OVProgressDialogOwner&) = delete;

    void SetText(const std::string& text);
    // Whether the user asked to stop; false without a window.
    bool IsCancelled() const;

    // Null when the window could not be made.
    OVProgressDialog* GetDialog() const { return mDialog.get(); }

private:
    std::unique_ptr<OVProgressDialog> mDialog;
};
