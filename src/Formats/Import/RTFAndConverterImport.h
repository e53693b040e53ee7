#pragma once

#include <string>

class OVRTDocument;
class OVSPDocument;

// The roads by which the document factory opens an RTF file (as a text
// document with its formats, or as a script through its plain text and the
// plain-text importer) and a converter file (as a script).

// Each answers whether the import ran to its end and the document is kept.
bool ImportRTFIntoText(OVRTDocument& document, const std::string& bytes,
                       const std::string& displayName);
bool ImportRTFIntoScript(OVSPDocument& document, const std::string& bytes,
                         const std::string& displayName);
bool ImportConverterIntoScript(OVSPDocument& document, const std::string& bytes,
                               const std::string& displayName);
// The converter file opened by the writer: false when the writer stopped
// it; a file that ends early without that throws an
// OVUnreadableDocumentException saying where it stopped.
bool OpenConverterAsScript(OVSPDocument& document, const std::string& bytes,
                           const std::string& displayName);

// The RTF file's text as the RTF importer's text output writes it: runs in
// capitals where the file asks, CR paragraph marks. Empty for a file that is
// not RTF.
std::string PlainTextOfRTF(const std::string& bytes, const std::string& displayName);

// Into the model's import hand-offs, for RTF and converter files.
void InstallRTFAndConverterImporters();
void RemoveRTFAndConverterImporters();
