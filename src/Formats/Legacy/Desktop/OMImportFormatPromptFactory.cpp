/*
 * Picks the import prompt by comparing the description with OVOVRFormat's own; only an exact match
 * gets the window.
 */
#include "OMImportFormatPromptFactory.h"

#include "OMImportOvrFormatPrompt.h"
#include "OVOVRFormat.h"

std::unique_ptr<OVImportOvrFormatPrompt>
OMImportFormatPromptFactory::CreatePrompt(const std::string& description)
{
    if (description == OVOVRFormat().GetDescription())
        return std::make_unique<OMImportOvrFormatPrompt>();
    return std::make_unique<OVImportOvrFormatPrompt>();
}
