#pragma once

#include "OVScriptObjectAction.h"

// Left by a double click on the dual-dialogue block: expands the block into its paragraphs.
class OVExpandDualDialogueAction : public OVScriptObjectAction
{
public:
    using OVScriptObjectAction::OVScriptObjectAction;
    ~OVExpandDualDialogueAction() override;

protected:
    void RunWith(OVScriptMouseActionRunner& runner, const OVMouseEvent& event) override;
};
