#pragma once

#include "OVInsertNonSpeakingCharacterCommand.h"

class OVScenePane;

// Insert Non-Speaking Character from a scene pane: for the selected scene,
// offering a new character name.
class OVInsertScenePaneNonSpeakingCharacterCommand : public OVInsertNonSpeakingCharacterCommand
{
public:
    OVInsertScenePaneNonSpeakingCharacterCommand(OVScript* script, OVScenePane& pane)
        : OVInsertNonSpeakingCharacterCommand(script), mPane(&pane)
    {}

    // At most one scene selected.
    bool IsValid() override;
    bool UpdateUI(OVCommandUIObject& item) override;
    std::string GetDefaultName(const OVScene& scene) override;
    OVScene GetScene() override;

private:
    OVScenePane* mPane;
};
