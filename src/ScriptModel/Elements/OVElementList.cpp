/*
 * Answers questions about a script's elements by scanning one vector from the front. The Find
 * functions pass a comparison to FindFirst and hand back a pointer into that vector; the Get
 * functions go through GetStandard, which scans with IndexOfType and, once it has found the type,
 * reads the remembered position. Both kinds of answer depend on where the elements lie: a pointer
 * lasts only until the vector is reallocated, and a remembered position only while its element
 * keeps its place.
 */
#include "OVElementList.h"

#include <cstdint>

OVElementList::OVElementList()
    : mGeneralIndex(-1), mSlugLineIndex(-1), mActionIndex(-1), mCharacterIndex(-1),
      mParentheticalIndex(-1), mDialogueIndex(-1), mTransitionIndex(-1)
{}

OVElementList::~OVElementList() = default;

int OVElementList::IndexOf(const OVElement* element) const
{
    if (element == nullptr || mElements.empty())
        return -1;
    // Compared as addresses: a pointer from elsewhere must not be subtracted.
    const auto first = reinterpret_cast<std::uintptr_t>(mElements.data());
    const auto address = reinterpret_cast<std::uintptr_t>(element);
    const std::uintptr_t size = sizeof(OVElement);
    if (address < first || address >= first + size * mElements.size())
        return -1;
    // Inside the array but not at the start of an element. With elements of 100 bytes from address
    // 1000 on, 1200 leaves no remainder and gives index 2, while 1250 leaves 50 and answers -1.
    if ((address - first) % size != 0)
        return -1;
    return static_cast<int>((address - first) / size);
}

int OVElementList::IndexOfType(int typeCode) const
{
    for (std::size_t i = 0; i < mElements.size(); ++i) {
        if (mElements[i].GetTypeCode() == typeCode)
            return static_cast<int>(i);
    }
    return -1;
}

template <class Matches> OVElement* OVElementList::FindFirst(Matches matches)
{
    for (OVElement& element : mElements) {
        if (matches(element))
            return &element;
    }
    return nullptr;
}

OVElement* OVElementList::FindByType(int typeCode)
{
    return FindFirst([typeCode](const OVElement& e) { return e.GetTypeCode() == typeCode; });
}

OVElement* OVElementList::FindByName(const std::string& name)
{
    return FindFirst([&name](const OVElement& e) { return e.GetName() == name; });
}

OVElement* OVElementList::FindByDisplayName(const std::string& displayName)
{
    return FindFirst(
        [&displayName](const OVElement& e) { return e.GetDisplayName() == displayName; });
}

OVElement* OVElementList::FindByShortcut(const std::string& shortcut)
{
    return FindFirst([&shortcut](const OVElement& e) { return e.GetShortcut() == shortcut; });
}

OVElement* OVElementList::FindByStyleSheetID(const OVStyleSheetID& id)
{
    return FindFirst(
        [&id](const OVElement& e) { return e.GetParagraphSpec().GetStyleSheetID() == id; });
}

OVElement* OVElementList::GetStandard(int& cachedIndex, int typeCode)
{
    // The position comes in by reference, so the caller's own field is filled here. Afterwards
    // only the range is checked, not the type, which is why a position must be reset when elements
    // are moved.
    if (cachedIndex == -1)
        cachedIndex = IndexOfType(typeCode);
    // A list without the type keeps -1 rather than indexing with it.
    if (cachedIndex < 0 || static_cast<std::size_t>(cachedIndex) >= mElements.size())
        return nullptr;
    return &mElements[static_cast<std::size_t>(cachedIndex)];
}

OVElement* OVElementList::GetGeneral()
{
    return GetStandard(mGeneralIndex, OVElement::kGeneralType);
}

// Slug line and Scene Heading are one and the same type here.
OVElement* OVElementList::GetSlugLine()
{
    return GetStandard(mSlugLineIndex, OVElement::kSceneHeadingType);
}

OVElement* OVElementList::GetAction()
{
    return GetStandard(mActionIndex, OVElement::kActionType);
}

OVElement* OVElementList::GetCharacter()
{
    return GetStandard(mCharacterIndex, OVElement::kCharacterType);
}

OVElement* OVElementList::GetParenthetical()
{
    return GetStandard(mParentheticalIndex, OVElement::kParentheticalType);
}

OVElement* OVElementList::GetDialogue()
{
    return GetStandard(mDialogueIndex, OVElement::kDialogueType);
}

OVElement* OVElementList::GetTransition()
{
    return GetStandard(mTransitionIndex, OVElement::kTransitionType);
}
