#pragma once

#include "OVSaveAsFormat.h"

#include <string>
#include <vector>

// The format lists the two documents hand out, built afresh on every call.

// The native list of either document: the XML format alone, empty while
// the XML format is not installed.
std::vector<OVSaveAsFormat> GetTextNativeFormats();
std::vector<OVSaveAsFormat> GetScriptNativeFormats();

// The first format of the list whose description is the text exactly (case
// counts); a null format when none is.
OVSaveAsFormat FindTextNativeFormat(const std::string& description);
OVSaveAsFormat FindScriptNativeFormat(const std::string& description);

// Whether the format is the null format, which saves nothing.
bool IsNullFormat(const OVSaveAsFormat& format);
