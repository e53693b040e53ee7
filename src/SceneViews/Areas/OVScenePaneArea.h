#pragma once

#include "OVGenericRect.h"

#include <string>

class OVScenePane;

// One scene field as a pane edits it in place: which scene, where the
// field lies, what it holds and where a changed text goes. A pane always
// has one; the inactive kind stands for no edit.
class OVScenePaneArea
{
public:
    OVScenePaneArea(OVScenePane* pane, int sceneIndex) : mPane(pane), mSceneIndex(sceneIndex) {}
    virtual ~OVScenePaneArea();

    OVScenePaneArea(const OVScenePaneArea&) = delete;
    OVScenePaneArea& operator=(const OVScenePaneArea&) = delete;

    // The edit shown over the field with the field's text.
    virtual void Activate() = 0;
    virtual void StartDelayedActivation() = 0;
    // The field's kind while its edit is active; 2 otherwise.
    virtual int GetEditState() const = 0;
    // The edit follows the field's present rectangle.
    virtual void Relayout() = 0;
    // Commits, then ends the edit.
    virtual void Deactivate() = 0;
    // A changed text written back; an unchanged one writes nothing.
    virtual void Commit() = 0;
    // In pane coordinates.
    virtual OVGenericRect<int> GetRect() const = 0;
    // The field's text as the script holds it.
    virtual std::string GetStoredText() const = 0;
    virtual void StoreText(const std::string& text) = 0;
    virtual void AdjustRect(OVGenericRect<int>& rect) const = 0;

    OVScenePane* GetPane() const { return mPane; }
    int GetSceneIndex() const { return mSceneIndex; }

private:
    OVScenePane* mPane;
    int mSceneIndex;
};
