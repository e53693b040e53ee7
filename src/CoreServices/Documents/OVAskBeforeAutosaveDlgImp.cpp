/*
 * Keeps the texts of the autosave question until the platform subclass is ready to show them.
 */
#include "OVAskBeforeAutosaveDlgImp.h"

OVAskBeforeAutosaveDlgImp::OVAskBeforeAutosaveDlgImp(const std::string& windowTitle,
                                                     const std::string& message,
                                                     const std::string& saveButtonTitle)
    : mWindowTitle(windowTitle), mMessage(message), mSaveButtonTitle(saveButtonTitle)
{}

OVAskBeforeAutosaveDlgImp::~OVAskBeforeAutosaveDlgImp() = default;

// Not run by the constructor, because the setters are pure virtual there: the subclass calls it
// once its window exists.
void OVAskBeforeAutosaveDlgImp::Setup()
{
    SetWindowTitle(mWindowTitle);
    SetMessage(mMessage);
    if (!mSaveButtonTitle.empty())
        SetSaveButtonTitle(mSaveButtonTitle);
}
