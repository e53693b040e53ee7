#pragma once

#include <string>

class OVImportOvrFormatPrompt;

// Whether the prompt before a versions 5 to 7 document is opened is shown
// again: the bool preference "Show Import To " followed by the format's
// description, absent meaning shown.
std::string GetImportPromptPrefKey(const std::string& formatName);

// Before the file of that name (its extension, after the last ".", is cut
// off) is read: when still wanted, runs the prompt for the document's name
// and stores the negation of its "do not show again" answer.
void ShowImportFormatPrompt(OVImportOvrFormatPrompt& prompt, const std::string& fileName);

// The same with the prompt the installed factory makes for the versions 5
// to 7 document (the plain one without a factory): what the document
// factory runs before it reads such a file.
void ShowVersion5To7ImportPrompt(const std::string& fileName);
