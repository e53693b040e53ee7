#pragma once

#include "OVElement.h"
#include "OVStyleSheetID.h"

#include <string>
#include <vector>

// A script's elements, in the order the user arranged them, and the cached
// positions of the seven standard elements the program asks for most. A
// cached position of -1 means not looked up yet. Whoever replaces the elements
// copies or resets the positions with them: the list never looks again by
// itself. Searches return the first match from the front; element results
// point into the list and are null when nothing matches.
class OVElementList
{
public:
    OVElementList();
    OVElementList(const OVElementList&) = default;
    OVElementList& operator=(const OVElementList&) = default;
    ~OVElementList();

    // Streamed as an OVStreamObjectVector of elements.
    std::vector<OVElement>& GetElements() { return mElements; }
    const std::vector<OVElement>& GetElements() const { return mElements; }

    // -1 for a pointer that does not start one of the list's elements.
    int IndexOf(const OVElement* element) const;
    int IndexOfType(int typeCode) const;

    OVElement* FindByType(int typeCode);
    // Exact, letter case included.
    OVElement* FindByName(const std::string& name);
    OVElement* FindByDisplayName(const std::string& displayName);
    OVElement* FindByShortcut(const std::string& shortcut);
    // Style-sheet ids are equal when their paragraph styles agree apart from
    // the sign.
    OVElement* FindByStyleSheetID(const OVStyleSheetID& id);

    // The standard element of each type. A list without one answers null
    // and keeps the cached position at -1, to look again next time.
    OVElement* GetGeneral();
    OVElement* GetSlugLine();
    OVElement* GetAction();
    OVElement* GetCharacter();
    OVElement* GetParenthetical();
    OVElement* GetDialogue();
    OVElement* GetTransition();

private:
    OVElement* GetStandard(int& cachedIndex, int typeCode);
    template <class Matches> OVElement* FindFirst(Matches matches);

    std::vector<OVElement> mElements;
    int mGeneralIndex;
    int mSlugLineIndex;
    int mActionIndex;
    int mCharacterIndex;
    int mParentheticalIndex;
    int mDialogueIndex;
    int mTransitionIndex;
};
