#include "ImportFormatPrompt.h"

#include "OVImportFormatPromptFactory.h"
#include "OVImportOvrFormatPrompt.h"
#include "OVOVRFormat.h"
#include "OVPreference.h"

#include <memory>

namespace {

std::string Version5To7Description()
{
    return OVOVRFormat().GetDescription();
}

} // namespace

std::string GetImportPromptPrefKey(const std::string& formatName)
{
    return "Show Import To " + formatName;
}

void ShowImportFormatPrompt(OVImportOvrFormatPrompt& prompt, const std::string& fileName)
{
    const std::string key = GetImportPromptPrefKey(Version5To7Description());
    bool wanted = true;
    OVPreference().GetBool(key, wanted);
    if (!wanted)
        return;
    const std::string::size_type dot = fileName.rfind('.');
    prompt.SetDocumentName(dot == std::string::npos ? fileName : fileName.substr(0, dot));
    prompt.Run();
    OVPreference().SetBool(key, !prompt.IsSuppressed());
}

void ShowVersion5To7ImportPrompt(const std::string& fileName)
{
    OVImportFormatPromptFactory* factory = OVImportFormatPromptFactory::Instance();
    std::unique_ptr<OVImportOvrFormatPrompt> prompt =
        factory ? factory->CreatePrompt(Version5To7Description()) : nullptr;
    if (!prompt)
        prompt = std::make_unique<OVImportOvrFormatPrompt>();
    ShowImportFormatPrompt(*prompt, fileName);
}
