#pragma once

#include "OVCorlanVersionHistoryDialog.h"

#include <memory>

class OMCorlanVersionHistoryDialogController;
class QWidget;

// The version history window's platform half: its operations on the Qt
// window, made with the dialog and kept until the program ends (closing it
// only hides it).
class OMCorlanVersionHistoryDialog : public OVCorlanVersionHistoryDialog
{
public:
    OMCorlanVersionHistoryDialog();
    ~OMCorlanVersionHistoryDialog() override;

    // Fills and titles the window, then brings it to the front.
    void Show(const std::string& fileName) override;
    void SetTitle(const std::string& title) override;
    void SetVersions(const OVCorlanVersionList& versions) override;
    int GetSelectedCount() override;
    void EnableViewReadOnly(bool enable) override;
    void EnableVersionList(bool enable) override;
    void EnableMakeCurrent(bool enable) override;
    void EnableEditComment(bool enable) override;
    void EnableCompare(bool enable) override;

    OMCorlanVersionHistoryDialogController& GetController() const { return *mController; }
    QWidget* GetWindow() const;

private:
    std::unique_ptr<OMCorlanVersionHistoryDialogController> mController;
};
