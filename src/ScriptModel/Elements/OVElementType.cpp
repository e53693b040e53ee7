/*
 * Turns an element's type code or standard name into the one shared object that answers for that
 * type. GetShared picks the object by code; FindByStandardName looks the name up in a table and
 * then goes through GetShared, so both routes give the same pointer for a type. The object is then
 * asked for Tab's next step or for the label, through virtual functions whose base versions serve
 * the types that override nothing. An object holds only its code, fixed at construction, so
 * elements can share it.
 */
#include "OVElementType.h"

#include "OVAdditionalStrings.h"
#include "OVElementNames.h"
#include "OVStringResourceMgr.h"

#include <utility>

// The twelve types. Each overrides only what differs from the base: the Tab
// step of the six types of the screenplay cycle, and the label. The labels do
// not follow the display names of the types' own elements (a Scene Heading's
// label is the text at Action's place); stored type names depend on them.

class OVElement::OVInvalidElement : public OVElement::OVElementType
{
public:
    OVInvalidElement() : OVElementType(kInvalidType) {}
};

// Has the same label text as Scene Heading, Shot, Act and Cast List, so a label alone does not
// tell these five apart; the type code does.
class OVElement::OVUserDefined : public OVElement::OVElementType
{
public:
    OVUserDefined() : OVElementType(kUserDefinedType) {}
    std::string GetDisplayName() const override
    {
        return GetResourceString(kAdditionalActionElementNameStr);
    }
};

class OVElement::OVGeneral : public OVElement::OVElementType
{
public:
    OVGeneral() : OVElementType(kGeneralType) {}
};

class OVElement::OVSceneHeading : public OVElement::OVElementType
{
public:
    OVSceneHeading() : OVElementType(kSceneHeadingType) {}
    // With no text in the paragraph, Tab goes round Scene Heading, Action, Character, Transition
    // and back to Scene Heading, and Shift goes round the same four the other way. Each of the
    // four overrides holds one step in each direction, so changing a step here means changing its
    // counterpart in the neighbouring type. This type steps on whether or not the paragraph holds
    // text.
    int GetNextTypeCode(bool backward, bool) const override
    {
        return backward ? kTransitionType : kActionType;
    }
    std::string GetDisplayName() const override
    {
        return GetResourceString(kAdditionalActionElementNameStr);
    }
};

class OVElement::OVAction : public OVElement::OVElementType
{
public:
    OVAction() : OVElementType(kActionType) {}
    int GetNextTypeCode(bool backward, bool empty) const override
    {
        // Text in the paragraph takes it out of the cycle: with or without Shift the answer is
        // Action itself.
        if (!empty)
            return kActionType;
        return backward ? kSceneHeadingType : kCharacterType;
    }
    std::string GetDisplayName() const override
    {
        return GetResourceString(kAdditionalCharacterElementNameStr);
    }
};

class OVElement::OVCharacter : public OVElement::OVElementType
{
public:
    OVCharacter() : OVElementType(kCharacterType) {}
    int GetNextTypeCode(bool backward, bool empty) const override
    {
        // Once the cue holds text, Tab leads to a Parenthetical in both directions; only an empty
        // cue takes part in the cycle.
        if (!empty)
            return kParentheticalType;
        return backward ? kActionType : kTransitionType;
    }
    std::string GetDisplayName() const override
    {
        return GetResourceString(kAdditionalTransitionElementNameStr);
    }
};

class OVElement::OVParenthetical : public OVElement::OVElementType
{
public:
    OVParenthetical() : OVElementType(kParentheticalType) {}
    // Parenthetical and Dialogue lead only to each other, whatever Shift and the text say, so Tab
    // does not come back from them to the cycle. A Character paragraph with text is the way in.
    int GetNextTypeCode(bool, bool) const override { return kDialogueType; }
    std::string GetDisplayName() const override
    {
        return GetResourceString(kAdditionalDialogueElementNameStr);
    }
};

class OVElement::OVDialogue : public OVElement::OVElementType
{
public:
    OVDialogue() : OVElementType(kDialogueType) {}
    int GetNextTypeCode(bool, bool) const override { return kParentheticalType; }
    std::string GetDisplayName() const override
    {
        return GetResourceString(kAdditionalParentheticalElementNameStr);
    }
};

class OVElement::OVTransition : public OVElement::OVElementType
{
public:
    OVTransition() : OVElementType(kTransitionType) {}
    // Closes the cycle, and like Scene Heading steps on even when the paragraph holds text.
    int GetNextTypeCode(bool backward, bool) const override
    {
        return backward ? kCharacterType : kSceneHeadingType;
    }
    std::string GetDisplayName() const override
    {
        return GetResourceString(kAdditionalSceneHeadingElementNameStr);
    }
};

class OVElement::OVShot : public OVElement::OVElementType
{
public:
    OVShot() : OVElementType(kShotType) {}
    std::string GetDisplayName() const override
    {
        return GetResourceString(kAdditionalActionElementNameStr);
    }
};

class OVElement::OVAct : public OVElement::OVElementType
{
public:
    OVAct() : OVElementType(kActType) {}
    std::string GetDisplayName() const override
    {
        return GetResourceString(kAdditionalActionElementNameStr);
    }
};

class OVElement::OVCastList : public OVElement::OVElementType
{
public:
    OVCastList() : OVElementType(kCastListType) {}
    std::string GetDisplayName() const override
    {
        return GetResourceString(kAdditionalActionElementNameStr);
    }
};

namespace {

// The one object of each type, made on first use so that elements built by
// other files' initialisers find them, and gone at exit.
template <class Type> const OVElement::OVElementType* Shared()
{
    // Each Type has its own static, and the language builds it once even if several threads ask
    // for it at the same moment.
    static const Type sType;
    return &sType;
}

} // namespace

OVElement::OVElementType::OVElementType(int typeCode) : mTypeCode(typeCode) {}

OVElement::OVElementType::~OVElementType() = default;

// Serves General, Shot, Act, Cast List and the user-defined and invalid types, for which Tab
// changes nothing.
int OVElement::OVElementType::GetNextTypeCode(bool, bool) const
{
    return mTypeCode;
}

std::string OVElement::OVElementType::GetDisplayName() const
{
    return GetResourceString(kAdditionalGeneralElementNameStr);
}

const OVElement::OVElementType* OVElement::OVElementType::GetShared(int typeCode)
{
    switch (typeCode) {
    case kUserDefinedType:
        return Shared<OVUserDefined>();
    case kGeneralType:
        return Shared<OVGeneral>();
    case kSceneHeadingType:
        return Shared<OVSceneHeading>();
    case kActionType:
        return Shared<OVAction>();
    case kCharacterType:
        return Shared<OVCharacter>();
    case kParentheticalType:
        return Shared<OVParenthetical>();
    case kDialogueType:
        return Shared<OVDialogue>();
    case kTransitionType:
        return Shared<OVTransition>();
    case kShotType:
        return Shared<OVShot>();
    case kActType:
        return Shared<OVAct>();
    case kCastListType:
        return Shared<OVCastList>();
    // The invalid code has no case of its own and lands here like an unknown one, so the result is
    // never null. A new type without a case would come out as invalid.
    default:
        return Shared<OVInvalidElement>();
    }
}

const OVElement::OVElementType*
OVElement::OVElementType::FindByStandardName(const std::string& name)
{
    // The pairs refer to the name constants instead of copying them. The user-defined type has no
    // entry: "action" in small letters or "Scene" matches nothing, and the null leaves the choice
    // of type to the caller.
    const std::pair<const std::string&, int> order[] = {
        {kGeneralElementName, kGeneralType},
        {kSceneHeadingElementName, kSceneHeadingType},
        {kActionElementName, kActionType},
        {kCharacterElementName, kCharacterType},
        {kParentheticalElementName, kParentheticalType},
        {kDialogueElementName, kDialogueType},
        {kTransitionElementName, kTransitionType},
        {kCastListElementName, kCastListType},
        {kActElementName, kActType},
        {kShotElementName, kShotType},
    };
    for (const auto& [standardName, typeCode] : order) {
        if (name == standardName)
            return GetShared(typeCode);
    }
    return nullptr;
}
