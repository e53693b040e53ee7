#pragma once

#include "OVDialogFactory.h"

// Makes the common dialogs as Qt windows.
class OMDialogFactory : public OVDialogFactory
{
public:
    OMDialogFactory();
    ~OMDialogFactory() override;

    // The title and flags are not used.
    std::unique_ptr<OVProgressDialog> CreateProgressDialog(const std::string& title, bool firstFlag,
                                                           bool secondFlag) override;
    std::unique_ptr<OVProgressUpdaterImp> CreateProgressUpdater() override;
    // The window shows the caption only.
    std::unique_ptr<OVProgressDialog> CreateStartedProgressDialog(const std::string& caption,
                                                                  const std::string& text) override;
    std::unique_ptr<OVChooseDirectoryDialogImp>
    NewChooseDirectoryDialog(const OVDirectorySpec& initial, const std::string& prompt) override;
    std::unique_ptr<OVAskBeforeAutosaveDlgImp>
    NewAskBeforeAutosaveDialog(const std::string& title, const std::string& message,
                               const std::string& saveButtonTitle) override;
};
