/*
 * Wraps a modal dialog built in the constructor and kept as a member, so its suppress answer can
 * still be read after Run returns.
 */
#include "OMSaveAsOVRFormatPrompt.h"

#include "OMFormatPromptDialog.h"
#include "OVString.h"
#include "OVXMLStringKey.h"

OMSaveAsOVRFormatPrompt::OMSaveAsOVRFormatPrompt()
    : mWindow(std::make_unique<OMFormatPromptDialog>(
          OVString(OVXMLStringKey("kOVRSavePromptText")).mString))
{
    mWindow->setObjectName(QStringLiteral("OVRSavePrompt"));
}

// Defaulted here because unique_ptr needs the complete OMFormatPromptDialog to delete it, and the
// header only forward-declares it.
OMSaveAsOVRFormatPrompt::~OMSaveAsOVRFormatPrompt() = default;

void OMSaveAsOVRFormatPrompt::Run()
{
    mWindow->RunModal();
}

bool OMSaveAsOVRFormatPrompt::IsSuppressed() const
{
    return mWindow->IsSuppressMessageChecked();
}
