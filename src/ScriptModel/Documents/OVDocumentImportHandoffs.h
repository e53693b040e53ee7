#pragma once

#include <functional>
#include <string>

class OVRTDocument;
class OVSPDocument;

// The importers the document factory hands foreign files to: the converter
// format, RTF and plain text, read into a new script or (RTF and plain text)
// a new rich-text document, and the prompt shown before an older binary file
// is read. They live in the import subsystem above the model, which installs
// them at start-up; with none installed such files are not opened.
class OVDocumentImportHandoffs
{
public:
    enum class Source
    {
        kConverter,
        kRTF,
        kPlainText
    };

    // Reads the file's bytes into the document, given its display name, to
    // completion. Answers whether the bytes were read to their end; an
    // importer that stopped early leaves a document that is not opened.
    using ScriptImporter = std::function<bool(OVSPDocument& document, const std::string& bytes,
                                              const std::string& displayName)>;
    using TextImporter = std::function<bool(OVRTDocument& document, const std::string& bytes,
                                            const std::string& displayName)>;
    // Tells the user, before the file of that name is read, that it is in
    // an older format.
    using LegacyPrompt = std::function<void(const std::string& displayName)>;

    // An empty importer or prompt removes the one installed.
    static void InstallScriptImporter(Source source, ScriptImporter importer);
    static void InstallTextImporter(Source source, TextImporter importer);
    static void InstallLegacyPrompt(LegacyPrompt prompt);
    static void RemoveAll();

    static bool HasScriptImporter(Source source);
    static bool HasTextImporter(Source source);
    // False without an importer for the source, else the importer's answer.
    static bool ImportIntoScript(Source source, OVSPDocument& document, const std::string& bytes,
                                 const std::string& displayName);
    static bool ImportIntoText(Source source, OVRTDocument& document, const std::string& bytes,
                               const std::string& displayName);
    // Nothing without a prompt.
    static void ShowLegacyPrompt(const std::string& displayName);
};
