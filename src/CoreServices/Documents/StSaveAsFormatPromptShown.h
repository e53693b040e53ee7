#pragma once

#include <string>

// Marks, for its scope, that the prompt of a format has just been shown for
// the save in progress: the save-as run holds it around the save, so that
// an exporter that asks for itself does not ask the writer a second time.
class StSaveAsFormatPromptShown
{
public:
    explicit StSaveAsFormatPromptShown(const std::string& description);
    ~StSaveAsFormatPromptShown();

    StSaveAsFormatPromptShown(const StSaveAsFormatPromptShown&) = delete;
    StSaveAsFormatPromptShown& operator=(const StSaveAsFormatPromptShown&) = delete;

    // Whether a mark for the description is in force.
    static bool IsShown(const std::string& description);

private:
    std::string mDescription;
};
