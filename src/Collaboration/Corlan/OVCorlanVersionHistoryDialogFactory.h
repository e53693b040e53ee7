#pragma once

#include "OVAbstractSingleton.h"

#include <memory>

class OVCorlanVersionHistoryDialog;

// Keeps the one version history window, made on first use and kept until
// the program ends; the platform installs its factory at start-up.
class OVCorlanVersionHistoryDialogFactory
    : public OVAbstractSingleton<OVCorlanVersionHistoryDialogFactory>
{
public:
    OVCorlanVersionHistoryDialogFactory();
    ~OVCorlanVersionHistoryDialogFactory() override;

    OVCorlanVersionHistoryDialog* GetDialog();
    // The window when it was made, else null.
    OVCorlanVersionHistoryDialog* FindDialog() const { return mDialog.get(); }
    // At shut-down, while the toolkit still stands.
    void DeleteDialog();

protected:
    virtual std::unique_ptr<OVCorlanVersionHistoryDialog> CreateDialog() = 0;

private:
    std::unique_ptr<OVCorlanVersionHistoryDialog> mDialog;
};
