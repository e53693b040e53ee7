/*
 * Keeps the characters' highlighting in the order the entries were added and searches it from the
 * front. FindOrAdd and GetEntry return copies, so changing a result leaves the list as it was;
 * changes go through ToggleVisible and SetColor, by index.
 */
#include "OVCharacterHighlightList.h"

#include "OVStringUtilities.h"

#include <algorithm>

CharacterHighlightInfo OVCharacterHighlightList::FindOrAdd(const std::string& name)
{
    // Case is ignored and the first spelling stays: after "Anna" is added, a call with "ANNA"
    // returns the "Anna" entry and adds nothing.
    const auto found = std::find_if(
        mHighlightList.begin(), mHighlightList.end(),
        [&](const CharacterHighlightInfo& info) { return EqualsNoCase(info.mName, name); });
    if (found != mHighlightList.end())
        return *found;
    mHighlightList.push_back(CharacterHighlightInfo{name, false, OVColor(65535, 65535, 65535)});
    return mHighlightList.back();
}

void OVCharacterHighlightList::AddEntry(const std::string& name, bool visible, const OVColor& color)
{
    // No search is made for the name: adding one twice gives two entries, and FindOrAdd then
    // returns the first.
    mHighlightList.push_back(CharacterHighlightInfo{name, visible, color});
}

bool OVCharacterHighlightList::Contains(const std::string& name) const
{
    // Unlike in FindOrAdd, case counts here.
    return std::any_of(mHighlightList.begin(), mHighlightList.end(),
                       [&](const CharacterHighlightInfo& info) { return info.mName == name; });
}

CharacterHighlightInfo OVCharacterHighlightList::GetEntry(int index) const
{
    // An index outside the list throws std::out_of_range.
    return mHighlightList.at(static_cast<std::size_t>(index));
}

void OVCharacterHighlightList::ShowAll()
{
    for (CharacterHighlightInfo& info : mHighlightList)
        info.mVisible = true;
}

void OVCharacterHighlightList::HideAll()
{
    for (CharacterHighlightInfo& info : mHighlightList)
        info.mVisible = false;
}

bool OVCharacterHighlightList::AllVisible() const
{
    // all_of is true for an empty range, so the first test is what makes an empty list answer
    // false.
    return !mHighlightList.empty() &&
           std::all_of(mHighlightList.begin(), mHighlightList.end(),
                       [](const CharacterHighlightInfo& info) { return info.mVisible; });
}

bool OVCharacterHighlightList::ToggleVisible(int index)
{
    CharacterHighlightInfo& info = EntryAt(index);
    info.mVisible = !info.mVisible;
    return info.mVisible;
}

void OVCharacterHighlightList::SetColor(int index, const OVColor& color)
{
    CharacterHighlightInfo& info = EntryAt(index);
    info.mColor = color;
    // Choosing a colour also shows the highlighting, even if it was hidden.
    info.mVisible = true;
}

CharacterHighlightInfo& OVCharacterHighlightList::EntryAt(int index)
{
    // A negative index turns into a huge one, which at() refuses as well.
    return mHighlightList.at(static_cast<std::size_t>(index));
}
