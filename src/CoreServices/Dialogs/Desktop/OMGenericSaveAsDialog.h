#pragma once

#include "OVGenericSaveAsDialog.h"

#include <memory>
#include <string>

class OMSavePanel;

// The plain Save As on the program's save panel, titled "Save As",
// proposing the name in no particular folder.
class OMGenericSaveAsDialog : public OVGenericSaveAsDialog
{
public:
    explicit OMGenericSaveAsDialog(const std::string& name);
    ~OMGenericSaveAsDialog() override;

    // Makes the panel and runs it (through the save panel's test runner when
    // one is set).
    bool Run() override;
    OVFileSpec GetFile() override;

    const std::string& GetProposedName() const { return mName; }

private:
    std::string mName;
    std::unique_ptr<OMSavePanel> mPanel;
};
