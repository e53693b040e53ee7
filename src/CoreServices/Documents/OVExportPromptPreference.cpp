/*
 * Remembers per format whether its prompt is wanted, and runs the prompt. Reading and writing
 * share one key builder, so the answer stored after a prompt is the one checked before the next.
 * The once variant puts its own check in front and then takes the same path.
 */
#include "OVExportPromptPreference.h"

#include "OVPreference.h"
#include "OVSaveAsFormatPrompt.h"
#include "OVSaveAsFormatPromptFactory.h"
#include "StSaveAsFormatPromptShown.h"

#include <memory>

std::string GetExportPromptPrefKey(const std::string& formatName)
{
    return "Show Export To " + formatName;
}

bool IsExportPromptWanted(const std::string& formatName)
{
    bool wanted = true;
    OVPreference().GetBool(GetExportPromptPrefKey(formatName), wanted);
    return wanted;
}

void SetExportPromptWanted(const std::string& formatName, bool wanted)
{
    OVPreference().SetBool(GetExportPromptPrefKey(formatName), wanted);
}

void ShowSaveAsFormatPrompt(const std::string& description)
{
    if (!IsExportPromptWanted(description))
        return;
    OVSaveAsFormatPromptFactory* factory = OVSaveAsFormatPromptFactory::Instance();
    std::unique_ptr<OVSaveAsFormatPrompt> prompt =
        factory ? factory->CreatePrompt(description) : nullptr;
    // Also covers a factory that returned null, so there is a prompt to run in either case. The
    // plain prompt answers true to IsSuppressed, so false is stored and the next call for this
    // format returns early.
    if (!prompt)
        prompt = std::make_unique<OVSaveAsFormatPrompt>();
    prompt->Run();
    SetExportPromptWanted(description, !prompt->IsSuppressed());
}

void ShowSaveAsFormatPromptOnce(const std::string& description)
{
    if (StSaveAsFormatPromptShown::IsShown(description))
        return;
    ShowSaveAsFormatPrompt(description);
}
