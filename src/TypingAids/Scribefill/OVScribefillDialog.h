#pragma once

#include "OVBaseListAdapter.h"
#include "OVCharacter.h"
#include "OVDerivedListAdapter.h"
#include "OVNameObject.h"

#include <vector>

class OVSPText;

// The logic of the Scribefill settings dialog over one script text: the
// six lists are edited in place through one adapter each, Rebuild and
// Alphabetize act on the list on show, and Cancel restores the lists as
// they were when the dialog was made.
class OVScribefillDialog
{
public:
    using ListAdapter = OVBaseListAdapter<OVNameObject>;

    // Reports "Scribefill"; the characters list is on show.
    explicit OVScribefillDialog(OVSPText* text);
    virtual ~OVScribefillDialog() = default;

    OVScribefillDialog(const OVScribefillDialog&) = delete;
    OVScribefillDialog& operator=(const OVScribefillDialog&) = delete;

    // The adapter of the list kind (1 characters, 2 extensions, 3 intros,
    // 4 locations, 5 times, 6 transitions; any other kind the characters),
    // which also goes on show.
    ListAdapter* SelectList(int kind);
    ListAdapter* GetCurrentList() const { return mCurrentList; }
    void SetCurrentList(ListAdapter* list) { mCurrentList = list; }
    // Whether the entries of the list on show are drawn in capitals: the
    // Character element's style for characters, extensions and intros, the
    // Scene Heading's for locations and times, the Transition's for
    // transitions; false with no list on show.
    bool IsCurrentListUpperCase() const;

    // The Scribefill manager rebuilds the list on show (the characters
    // without one).
    void RebuildCurrentList();
    // Sorts the list on show by name, letter case ignored (the characters,
    // actors and all, without one).
    void AlphabetizeCurrentList();
    // Cancel: the six lists as they were when the dialog was made.
    void RestoreLists();

private:
    int GetCurrentKind() const;

    ListAdapter* mCurrentList = nullptr;
    bool mCharacterUpperCase = false;
    bool mSceneHeadingUpperCase = false;
    bool mTransitionUpperCase = false;
    OVSPText* mText;
    std::vector<OVNameObject> mSavedSceneIntros;
    std::vector<OVCharacter> mSavedCharacters;
    std::vector<OVNameObject> mSavedSceneLocations;
    std::vector<OVNameObject> mSavedTransitions;
    std::vector<OVNameObject> mSavedSceneTimes;
    std::vector<OVNameObject> mSavedCharacterExts;
    OVDerivedListAdapter<OVNameObject, OVNameObject> mSceneIntros;
    OVDerivedListAdapter<OVNameObject, OVCharacter> mCharacters;
    OVDerivedListAdapter<OVNameObject, OVNameObject> mSceneLocations;
    OVDerivedListAdapter<OVNameObject, OVNameObject> mTransitions;
    OVDerivedListAdapter<OVNameObject, OVNameObject> mSceneTimes;
    OVDerivedListAdapter<OVNameObject, OVNameObject> mCharacterExts;
};
