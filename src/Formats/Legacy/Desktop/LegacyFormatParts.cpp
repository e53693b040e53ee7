/*
 * Installs the legacy formats, both prompt factories and the open prompt's hand-off, and removes
 * them in the reverse order.
 */
#include "LegacyFormatParts.h"

#include "ImportFormatPrompt.h"
#include "LegacyFormats.h"
#include "OMImportFormatPromptFactory.h"
#include "OMSaveAsFormatPromptFactory.h"
#include "OVDocumentImportHandoffs.h"

void InstallLegacyFormatParts()
{
    InstallLegacyFormats();
    // On removal this is deleted only if the current instance is still of this type, so a
    // different factory set in the meantime stays.
    OVSaveAsFormatPromptFactory::SetInstance(new OMSaveAsFormatPromptFactory);
    OVImportFormatPromptFactory::SetInstance(new OMImportFormatPromptFactory);
    OVDocumentImportHandoffs::InstallLegacyPrompt(
        [](const std::string& displayName) { ShowVersion5To7ImportPrompt(displayName); });
}

void RemoveLegacyFormatParts()
{
    OVDocumentImportHandoffs::InstallLegacyPrompt(nullptr);
    OVImportFormatPromptFactory::DeleteInstance();
    // Without a factory every format gets the plain prompt.
    if (dynamic_cast<OMSaveAsFormatPromptFactory*>(OVSaveAsFormatPromptFactory::Instance()))
        OVSaveAsFormatPromptFactory::DeleteInstance();
    RemoveLegacyFormats();
}
