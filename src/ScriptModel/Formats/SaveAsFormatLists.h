#pragma once

#include "OVSaveAsFormat.h"

#include <string>
#include <vector>

class OVSPDocument;

// The format lists the two documents hand out, built afresh on every call
// from new format objects.

// The native list of either document: the XML format alone, empty while
// the XML format is not installed.
std::vector<OVSaveAsFormat> GetTextNativeFormats();
std::vector<OVSaveAsFormat> GetScriptNativeFormats();

// The export lists, in the order the Save As panel offers them: template,
// versions 5 to 7 document, versions 5 to 7 template, rich text, text only,
// text only with layout, HTML, (scripts only: file converter, script-based
// editing,) PDF and tab-delimited editing. A format that import and export
// has not installed is left out (OVExportFormatMakers); the PDF format is
// the one the document's Save As PDF hand-off makes, left out without it.
std::vector<OVSaveAsFormat> GetTextExportFormats();
std::vector<OVSaveAsFormat> GetScriptExportFormats(OVSPDocument& document);

// The first format of the list whose description is the text exactly (case
// counts); a null format when none is.
OVSaveAsFormat FindTextNativeFormat(const std::string& description);
OVSaveAsFormat FindScriptNativeFormat(const std::string& description);
OVSaveAsFormat FindTextExportFormat(const std::string& description);
OVSaveAsFormat FindScriptExportFormat(OVSPDocument& document, const std::string& description);

// Whether the format is the null format, which saves nothing.
bool IsNullFormat(const OVSaveAsFormat& format);
