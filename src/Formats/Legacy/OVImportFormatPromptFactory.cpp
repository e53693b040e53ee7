/*
 * Supplies the plain prompt whatever the description, so the base factory never returns null.
 */
#include "OVImportFormatPromptFactory.h"

#include "OVImportOvrFormatPrompt.h"

OVImportFormatPromptFactory::~OVImportFormatPromptFactory() = default;

std::unique_ptr<OVImportOvrFormatPrompt>
OVImportFormatPromptFactory::CreatePrompt(const std::string& /*description*/)
{
    return std::make_unique<OVImportOvrFormatPrompt>();
}
