#pragma once

#include "OVAbstractSingleton.h"

#include <memory>

class OVCorlanDialog;

// Keeps the one project window of the process; the platform installs the
// factory at start-up. The window lives from OpenDialog to CloseDialog;
// closing the window only hides it.
class OVCorlanDialogFactory : public OVAbstractSingleton<OVCorlanDialogFactory>
{
public:
    OVCorlanDialogFactory();
    // Closes the window first.
    ~OVCorlanDialogFactory() override;

    virtual std::unique_ptr<OVCorlanDialog> CreateDialog() = 0;

    // Makes the window (unless there is one), lets it follow the client and
    // fills it for the signed-in state.
    void OpenDialog();
    // Takes the window's registrations back and deletes it.
    void CloseDialog();
    // Null until OpenDialog.
    OVCorlanDialog* GetDialog() const { return mDialog.get(); }
    bool IsDialogVisible() const;

private:
    std::unique_ptr<OVCorlanDialog> mDialog;
};
