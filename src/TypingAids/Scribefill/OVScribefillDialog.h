#pragma once

#include "OVBaseListAdapter.h"
#include "OVCharacter.h"
#include "OVDerivedListAdapter.h"
#include "OVNameObject.h"

#include <string>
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

    // A name as the rows of the list on show write it: in capitals for an
    // upper-case list, else in title case.
    std::string GetShownText(const std::string& name) const;
    // The row text of the entry at the index of the list on show; empty
    // with no such entry.
    std::string GetRowText(int index) const;
    // Appends an entry of the name to the list on show; answers its index,
    // -1 with no list on show.
    int AppendEntry(const std::string& name);
    // Names the entry at the index of the list on show; nothing for an
    // index out of range.
    void RenameEntry(int index, const std::string& name);
    // The list on show keeps exactly the entries at the given indexes, in
    // that order: a row deleted drops its own entry (not another of the
    // same text) and a dragged order is kept. Indexes out of range are
    // skipped.
    void KeepEntries(const std::vector<int>& indexes);

    // The separators between the parts of a scene heading, copied from the
    // script when the dialog was made; StoreSeparators gives them to it.
    std::string mTimeSeparator;
    std::string mSceneIntroSeparator;
    void StoreSeparators();
    // Whether the six lists (names and order) or the separators differ from
    // the script's when the dialog was made.
    bool HasChanges() const;

    // The kind of the list on show (OVScribefillMgr's numbering).
    int GetCurrentKind() const;

private:
    ListAdapter* mCurrentList = nullptr;
    bool mCharacterUpperCase = false;
    bool mSceneHeadingUpperCase = false;
    bool mTransitionUpperCase = false;
    OVSPText* mText;
    std::string mSavedTimeSeparator;
    std::string mSavedSceneIntroSeparator;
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
