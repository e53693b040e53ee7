#pragma once

#include <string>

// Whether the prompt that goes with saving in an export format is shown
// again: a bool preference per format, "Show Export To " followed by the
// format's name, absent meaning shown. After the prompt ran, the answer to
// its "do not show again" choice is stored negated.

std::string GetExportPromptPrefKey(const std::string& formatName);
// True when the preference is absent.
bool IsExportPromptWanted(const std::string& formatName);
void SetExportPromptWanted(const std::string& formatName, bool wanted);

// Before a document is saved in the format of the description: when its
// prompt is still wanted, runs the prompt the prompt factory makes for it
// (the plain one without a factory) and stores the negation of its "do not
// show again" answer. It cannot stop the save.
void ShowSaveAsFormatPrompt(const std::string& description);

// The same from a format's own writer: nothing when the save-as run has just
// shown the prompt for this save (StSaveAsFormatPromptShown), so that one
// save asks once.
void ShowSaveAsFormatPromptOnce(const std::string& description);
