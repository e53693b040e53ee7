/*
 * Keeps one program-wide table of import callbacks, so that the model can call importers without
 * depending on the code that supplies them. Installing fills a slot chosen by the source, and
 * importing calls what that slot holds. An empty slot is an ordinary state: imports answer false
 * and the prompt does nothing.
 */
#include "OVDocumentImportHandoffs.h"

#include <array>
#include <cstddef>
#include <utility>

namespace {

// Has to match the number of Source values, which index the arrays directly: kPlainText is 2, the
// last of three slots. A fourth source needs a 4 here, since operator[] does not check its index.
constexpr std::size_t kImportSourceCount = 3;

struct InstalledImporters
{
    std::array<OVDocumentImportHandoffs::ScriptImporter, kImportSourceCount> mScript;
    std::array<OVDocumentImportHandoffs::TextImporter, kImportSourceCount> mText;
    OVDocumentImportHandoffs::LegacyPrompt mLegacyPrompt;
};

InstalledImporters& ImportersInstalled()
{
    // Built on the first call, so an importer can be installed even while other static objects are
    // still being constructed.
    static InstalledImporters sImporters;
    return sImporters;
}

std::size_t ImportSlotOf(OVDocumentImportHandoffs::Source source)
{
    return static_cast<std::size_t>(source);
}

} // namespace

void OVDocumentImportHandoffs::InstallScriptImporter(Source source, ScriptImporter importer)
{
    ImportersInstalled().mScript[ImportSlotOf(source)] = std::move(importer);
}

void OVDocumentImportHandoffs::InstallTextImporter(Source source, TextImporter importer)
{
    ImportersInstalled().mText[ImportSlotOf(source)] = std::move(importer);
}

void OVDocumentImportHandoffs::InstallLegacyPrompt(LegacyPrompt prompt)
{
    ImportersInstalled().mLegacyPrompt = std::move(prompt);
}

void OVDocumentImportHandoffs::RemoveAll()
{
    // Assigning a fresh table empties both arrays and the prompt in one step.
    ImportersInstalled() = InstalledImporters();
}

bool OVDocumentImportHandoffs::HasScriptImporter(Source source)
{
    return static_cast<bool>(ImportersInstalled().mScript[ImportSlotOf(source)]);
}

bool OVDocumentImportHandoffs::HasTextImporter(Source source)
{
    return static_cast<bool>(ImportersInstalled().mText[ImportSlotOf(source)]);
}

bool OVDocumentImportHandoffs::ImportIntoScript(Source source, OVSPDocument& document,
                                                const std::string& bytes,
                                                const std::string& displayName)
{
    // A copy: the importer may replace itself while it runs.
    const ScriptImporter importer = ImportersInstalled().mScript[ImportSlotOf(source)];
    // An empty std::function tests false, so the call is skipped; calling it would throw
    // std::bad_function_call.
    return importer && importer(document, bytes, displayName);
}

bool OVDocumentImportHandoffs::ImportIntoText(Source source, OVRTDocument& document,
                                              const std::string& bytes,
                                              const std::string& displayName)
{
    // Copied for the same reason as the script importer: assigning to a std::function while it
    // runs could destroy the callable being executed.
    const TextImporter importer = ImportersInstalled().mText[ImportSlotOf(source)];
    return importer && importer(document, bytes, displayName);
}

void OVDocumentImportHandoffs::ShowLegacyPrompt(const std::string& displayName)
{
    const LegacyPrompt prompt = ImportersInstalled().mLegacyPrompt;
    if (prompt)
        prompt(displayName);
}
