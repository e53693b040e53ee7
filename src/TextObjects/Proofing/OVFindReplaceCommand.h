#pragma once

#include "OVCommandImp.h"

// Find (1400) and Go To (1406): they show the find panel on its tab once the
// proofing tools bring the panel; until then they do not handle the request
// and their item stays disabled.
class OVFindReplaceCommand : public OVCommandImp
{
public:
    explicit OVFindReplaceCommand(int commandId);
    ~OVFindReplaceCommand() override;

    bool Execute() override;
    bool UpdateUI(OVCommandUIObject& item) override;

    int GetCommandId() const { return mCommandID; }

private:
    int mCommandID;
};
