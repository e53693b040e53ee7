/*
 * Picks the save prompt by comparing the given description with the one OVOVRFormat reports; the
 * text must match exactly.
 */
#include "OMSaveAsFormatPromptFactory.h"

#include "OMSaveAsOVRFormatPrompt.h"
#include "OVOVRFormat.h"

std::unique_ptr<OVSaveAsFormatPrompt>
OMSaveAsFormatPromptFactory::CreatePrompt(const std::string& description)
{
    if (description == OVOVRFormat().GetDescription())
        return std::make_unique<OMSaveAsOVRFormatPrompt>();
    return std::make_unique<OVSaveAsFormatPrompt>();
}
