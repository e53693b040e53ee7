#include "OVIndexCardPaneCommandFactory.h"

#include "OVIndexCardPane.h"
#include "OVSendSummaryToSceneCommand.h"

OVCommand OVIndexCardPaneCommandFactory::CreateCommand(int commandId, OVScenePane& pane)
{
    // The base answers first: its secure test keeps a read-only script's
    // text out of reach of Send to Script too.
    OVCommand base = OVScenePaneCommandFactory::CreateCommand(commandId, pane);
    if (commandId != kSendToScript || base.IsValid())
        return base;
    auto* cards = dynamic_cast<OVIndexCardPane*>(&pane);
    if (cards == nullptr)
        return base;
    return OVCommand(new OVSendSummaryToSceneCommand(*cards));
}
