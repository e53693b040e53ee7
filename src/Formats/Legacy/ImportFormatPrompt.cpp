/*
 * Runs the prompt that comes before an older document is opened and remembers whether to show it
 * again. The installed factory, if there is one, supplies the prompt. The stored preference is
 * read first; if it allows, the prompt gets its name and extension, runs, and has its answer
 * stored.
 */
#include "ImportFormatPrompt.h"

#include "OVImportFormatPromptFactory.h"
#include "OVImportOvrFormatPrompt.h"
#include "OVOVRFormat.h"
#include "OVPreference.h"

#include <cctype>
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
    // Only the last dot counts: "a.b.OVT" gives the name "a.b" and, once lowered, the extension
    // "ovt".
    const std::string::size_type dot = fileName.rfind('.');
    prompt.SetDocumentName(dot == std::string::npos ? fileName : fileName.substr(0, dot));
    // A template is told of its own format; a name without one is a document.
    std::string extension = dot == std::string::npos ? std::string() : fileName.substr(dot + 1);
    // The cast to unsigned char matters because tolower is undefined for negative values other
    // than EOF, which a plain char above 127 can become.
    for (char& letter : extension)
        letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    prompt.SetFileExtension(extension == "ovt" ? "ovt" : "ovr");
    prompt.Run();
    OVPreference().SetBool(key, !prompt.IsSuppressed());
}

void ShowVersion5To7ImportPrompt(const std::string& fileName)
{
    OVImportFormatPromptFactory* factory = OVImportFormatPromptFactory::Instance();
    std::unique_ptr<OVImportOvrFormatPrompt> prompt =
        factory ? factory->CreatePrompt(Version5To7Description()) : nullptr;
    // Covers both a missing factory and a factory that returned null, so the dereference below has
    // an object.
    if (!prompt)
        prompt = std::make_unique<OVImportOvrFormatPrompt>();
    ShowImportFormatPrompt(*prompt, fileName);
}
