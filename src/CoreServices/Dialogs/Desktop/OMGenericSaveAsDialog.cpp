/*
 * Asks for a file to save to by running a save panel and keeping it, so that the chosen path can
 * be read afterwards.
 */
#include "OMGenericSaveAsDialog.h"

#include "OMSavePanel.h"

namespace {

constexpr const char* kGenericSaveAsTitle = "Save As";

} // namespace

OMGenericSaveAsDialog::OMGenericSaveAsDialog(const std::string& name) : mName(name) {}

OMGenericSaveAsDialog::~OMGenericSaveAsDialog() = default;

bool OMGenericSaveAsDialog::Run()
{
    mPanel = std::make_unique<OMSavePanel>();
    mPanel->SetTitle(kGenericSaveAsTitle);
    mPanel->SetProposedName(std::string(), mName);
    return mPanel->Run();
}

OVFileSpec OMGenericSaveAsDialog::GetFile()
{
    // Before the first Run there is no panel, and the spec is made from an empty path.
    return OVFileSpec(mPanel ? mPanel->GetChosenPath() : std::string());
}
