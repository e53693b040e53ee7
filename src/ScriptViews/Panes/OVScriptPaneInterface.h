#pragma once

#include "OVScene.h"

#include <vector>

class OVScript;
class OVScriptNote;
class OVScriptNoteMgr;

// What a script pane remembers for the navigator's script-note tab: the
// note last shown and its manager; null for none. Neither is owned.
struct OVScriptNoteNavigatorTabValues
{
    OVScriptNote* note = nullptr;
    OVScriptNoteMgr* mgr = nullptr;
};

// What a script pane remembers for the navigator's scene tab.
struct OVSceneNavigatorTabValues
{
    int sceneIndex = -1;
    int characterIndex = 0;
};

struct OVNavigatorTabValues
{
    OVScriptNoteNavigatorTabValues scriptNotes;
    OVSceneNavigatorTabValues scenes;
};

// What every pane that shows a script offers the navigator and the scene
// properties: the scenes its selection touches, its current scene, its
// script, and the navigator's tab values it keeps for as long as it lives,
// so that the navigator finds them again when the pane comes back to the
// front.
class OVScriptPaneInterface
{
public:
    OVScriptPaneInterface();
    virtual ~OVScriptPaneInterface();

    OVScriptPaneInterface(const OVScriptPaneInterface&) = delete;
    OVScriptPaneInterface& operator=(const OVScriptPaneInterface&) = delete;

    virtual std::vector<OVScene> GetSelectedScenes() = 0;
    virtual OVScene GetSelectedScene() = 0;
    // Null for none.
    virtual OVScript* GetScript() = 0;

    // Whether the pane still exists: a pane can go (its panel switched to
    // another kind) while a window that does not own it still points at it.
    static bool IsLive(const OVScriptPaneInterface* pane);
    virtual void RedrawScene(const OVScene& scene) = 0;

    OVScriptNoteNavigatorTabValues GetScriptNoteTabValues() const { return mTabValues.scriptNotes; }
    void SetScriptNoteTabValues(const OVScriptNoteNavigatorTabValues& values);
    OVSceneNavigatorTabValues GetSceneTabValues() const { return mTabValues.scenes; }
    void SetSceneTabValues(const OVSceneNavigatorTabValues& values);

    // Posts "selected scene changed" from the pane seen as a subject, or
    // without a sender when the pane is none.
    void PostSelectedSceneChanged();
    // The script's scene list brought up to date; nothing without a script.
    void UpdateScenes();

protected:
    // The sender of what the pane posts: the pane seen as a subject, null
    // when it is none. A pane that is a subject along several paths says
    // which one.
    virtual const void* GetPaneSender() const;

private:
    OVNavigatorTabValues mTabValues;
};
