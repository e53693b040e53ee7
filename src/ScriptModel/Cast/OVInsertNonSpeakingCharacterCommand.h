#pragma once

#include "OVCommandImp.h"

#include <string>

class OVScene;
class OVScript;

// Insert Non-Speaking Character: asks for a name until one may join the
// scene at the selection, or the user cancels, then adds it to the scene's
// cast list as a member who does not speak, as one undo step.
class OVInsertNonSpeakingCharacterCommand : public OVCommandImp
{
public:
    // Without a script the command does nothing and is disabled.
    explicit OVInsertNonSpeakingCharacterCommand(OVScript* script);
    ~OVInsertNonSpeakingCharacterCommand() override;

    // False without a script; true whatever the user answered.
    bool Execute() override;
    // Enabled when the selection touches exactly one scene.
    bool UpdateUI(OVCommandUIObject& item) override;

    // The selection's first line, or a new name for the scene when nothing
    // is selected.
    virtual std::string GetDefaultName(const OVScene& scene);
    // The scene holding the selection.
    virtual OVScene GetScene();

protected:
    OVScript* mScript;
};
