#pragma once

#include "CharacterHighlightInfo.h"
#include "OVColor.h"

#include <string>
#include <vector>

// The script's highlight entries, one per character name, in the order they
// were added. Kept with the script text but never streamed: the XML document
// stores it as a node of its own. Operations taking an index throw
// std::out_of_range when it is outside the list.
class OVCharacterHighlightList
{
public:
    // The first entry whose name equals the name ignoring case; when there is
    // none, a new entry {the name as given, not visible, white} is appended.
    CharacterHighlightInfo FindOrAdd(const std::string& name);
    // Appends without looking for a duplicate.
    void AddEntry(const std::string& name, bool visible, const OVColor& color);
    int GetCount() const { return static_cast<int>(mHighlightList.size()); }
    // Exact comparison, case included.
    bool Contains(const std::string& name) const;
    CharacterHighlightInfo GetEntry(int index) const;
    void ShowAll();
    void HideAll();
    // False for an empty list.
    bool AllVisible() const;
    // Answers the new visibility.
    bool ToggleVisible(int index);
    // Also makes the entry visible.
    void SetColor(int index, const OVColor& color);

private:
    CharacterHighlightInfo& EntryAt(int index);

    std::vector<CharacterHighlightInfo> mHighlightList;
};
