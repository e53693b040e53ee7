#pragma once

#include "OVSaveAsDialog.h"

#include <memory>
#include <string>

class OMSavePanel;
class OVFileSpec;

// The run shared by the save-as dialogs on the program's save panel: the
// panel (a sheet of the document's window, in the folder of its file) under
// the title, proposing the name, with the formats' types; the
// subclass sets it up further. On OK the prompt of the chosen format, then
// the save. A save that fails is reported once, naming the file, and the
// run answers false.
class OMSaveAsDialogBase : public OVSaveAsDialog
{
public:
    using OVSaveAsDialog::OVSaveAsDialog;
    ~OMSaveAsDialogBase() override;

    bool DoModal(bool copyOnly) override;

    // Empty until the panel closed with OK.
    const std::string& GetChosenDescription() const { return mChosenDescription; }
    std::shared_ptr<OVFileSpec> GetChosenFile() const { return mChosenFile; }

protected:
    // Adds what the subclass shows in the panel.
    virtual void SetUpPanel(OMSavePanel& panel) = 0;
    // The panel of the run in progress, null outside it.
    OMSavePanel* GetPanel() const { return mPanel; }

private:
    // The reason the system's error number gives, else the error's text.
    void ReportFailure(const std::string& error, int systemError = 0) const;

    std::string mChosenDescription;
    std::shared_ptr<OVFileSpec> mChosenFile;
    // Whether a file was at the chosen path before the save.
    bool mChosenFileExisted = false;
    OMSavePanel* mPanel = nullptr;
};
