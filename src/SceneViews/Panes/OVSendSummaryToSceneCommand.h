#pragma once

#include "OVCommandImp.h"

class OVIndexCardPane;
class OVScene;

// Send to Script: each line of a selected scene's summary becomes an Action
// paragraph at the end of that scene, the whole in one undo step 16.
class OVSendSummaryToSceneCommand : public OVCommandImp
{
public:
    explicit OVSendSummaryToSceneCommand(OVIndexCardPane& pane) : mPane(&pane) {}

    bool Execute() override;
    // Enabled with summaries shown and a selected scene whose summary has
    // text.
    bool UpdateUI(OVCommandUIObject& item) override;

private:
    void SendSceneSummary(const OVScene& scene);

    OVIndexCardPane* mPane;
};
