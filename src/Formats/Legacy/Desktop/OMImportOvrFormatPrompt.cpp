/*
 * Keeps one window for the prompt's whole life, filled with the message at each Run, so the tick
 * can still be read after it closes.
 */
#include "OMImportOvrFormatPrompt.h"

#include "OMFormatPromptDialog.h"

OMImportOvrFormatPrompt::OMImportOvrFormatPrompt()
    : mWindow(std::make_unique<OMFormatPromptDialog>(std::string()))
{
    mWindow->setObjectName(QStringLiteral("OVRImportPrompt"));
}

OMImportOvrFormatPrompt::~OMImportOvrFormatPrompt() = default;

void OMImportOvrFormatPrompt::Run()
{
    mWindow->SetText(GetMessage());
    mWindow->RunModal();
}

bool OMImportOvrFormatPrompt::IsSuppressed() const
{
    return mWindow->IsSuppressMessageChecked();
}
