/*
 * Ignores the description and gives the caller a new plain prompt to own, never null.
 */
#include "OVSaveAsFormatPromptFactory.h"

#include "OVSaveAsFormatPrompt.h"

OVSaveAsFormatPromptFactory::~OVSaveAsFormatPromptFactory() = default;

std::unique_ptr<OVSaveAsFormatPrompt>
OVSaveAsFormatPromptFactory::CreatePrompt(const std::string& /*description*/)
{
    return std::make_unique<OVSaveAsFormatPrompt>();
}
