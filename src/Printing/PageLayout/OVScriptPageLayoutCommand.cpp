/*
 * Replaces the inherited enabling rule with a stricter one that also rules out shared documents;
 * Execute is inherited unchanged.
 */
#include "OVScriptPageLayoutCommand.h"

#include "OVCollabFactory.h"
#include "OVCommandUIObject.h"
#include "OVQuireDocument.h"

OVScriptPageLayoutCommand::OVScriptPageLayoutCommand(OVQuireDocument* document)
    : OVPageLayoutCommand(document)
{}

OVScriptPageLayoutCommand::~OVScriptPageLayoutCommand() = default;

bool OVScriptPageLayoutCommand::UpdateUI(OVCommandUIObject& item)
{
    // The null test comes first, so the later calls get a document.
    item.SetEnabled(mDocument && !mDocument->IsSecure() &&
                    !OVCollabFactory::IsDocumentShared(mDocument));
    return true;
}
