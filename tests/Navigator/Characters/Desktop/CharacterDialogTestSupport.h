/*
 * Records posted notifications and sets up a small script before each test. The observer registers
 * for the names it is given, appends what each post carries to its lists and unregisters when it
 * is destroyed, so it hears only posts made during its own lifetime. The fixture writes the
 * paragraphs first, then derives the scenes from them and the cast lists from the scenes.
 */
#pragma once

// Shared by the character dialogs' tests: a script where ALICE, BOB and
// CARL speak over three scenes, and a record of the notifications posted.

#include "OVElement.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVObserver.h"
#include "OVScene.h"
#include "ScriptTestSupport.h"

#include <string>
#include <utility>
#include <vector>

class CharacterDialogNotices : public OVObserver
{
public:
    // The loop must read mNames, because the parameter is already moved from.
    explicit CharacterDialogNotices(std::vector<std::string> names) : mNames(std::move(names))
    {
        for (const std::string& name : mNames)
            OVNotificationCenter::Instance()->AddObserver(this, name);
    }
    // Unregisters the names held in mNames, so a test must not change that list while the object
    // lives.
    ~CharacterDialogNotices() override
    {
        for (const std::string& name : mNames)
            OVNotificationCenter::Instance()->RemoveObserver(this, name);
    }
    void Notify(const OVNotification& notification) override
    {
        // Both lists grow by one per post, so mSeen[i] and mArguments[i] describe the same
        // notification.
        mSeen.emplace_back(notification.GetName(), notification.mSender);
        mArguments.push_back(notification.GetArgument());
    }

    std::vector<std::string> mNames;
    std::vector<std::pair<std::string, const void*>> mSeen;
    std::vector<std::string> mArguments;
};

class CharacterDialogScriptTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        AddStandardElements(mScript);
        SetParagraphs(mScript, {{OVElement::kSceneHeadingType, "INT. HALL - DAY"},
                                {OVElement::kCharacterType, "ALICE"},
                                {OVElement::kDialogueType, "Who left the door open?"},
                                {OVElement::kCharacterType, "BOB"},
                                {OVElement::kDialogueType, "Not me."},
                                {OVElement::kCharacterType, "CARL"},
                                {OVElement::kDialogueType, "Me."},
                                {OVElement::kSceneHeadingType, "EXT. YARD - NIGHT"},
                                {OVElement::kCharacterType, "ALICE"},
                                {OVElement::kDialogueType, "Again?"},
                                {OVElement::kCharacterType, "CARL"},
                                {OVElement::kDialogueType, "Again."},
                                {OVElement::kSceneHeadingType, "EXT. ROAD - DAY"},
                                {OVElement::kCharacterType, "BOB"},
                                {OVElement::kDialogueType, "Alone."}});
        // Cast lists are built per scene, so the scenes come first: ALICE and CARL end up in
        // scenes 0 and 1, BOB in 0 and 2.
        mScript.RebuildScenes();
        mScript.RebuildAllSceneCastLists();
    }

    OVScript mScript;
};
