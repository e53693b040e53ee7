/*
 * Holds a script element's formatting and works out its type from its name on demand. The two
 * cached type pointers start at the shared invalid type; GetElementType and GetPaginateAsTypeCode
 * replace it on first need, and reading or assigning puts it back in both. Type codes, the next
 * type and style names all go through this lookup. The stored type name is only a label and takes
 * no part in it.
 */
#include "OVElement.h"

#include "OVAdditionalStrings.h"
#include "OVElementNames.h"
#include "OVElementType.h"
#include "OVIStream.h"
#include "OVMacRoman.h"
#include "OVOStream.h"
#include "OVStringResourceMgr.h"

#include <utility>

namespace {

// The caches hold this shared object instead of null, so IsResolved can ask them for a code
// without a null check.
const OVElement::OVElementType* Invalid()
{
    return OVElement::OVElementType::GetShared(OVElement::kInvalidType);
}

bool IsResolved(const OVElement::OVElementType* type)
{
    return type->GetTypeCode() != OVElement::kInvalidType;
}

// Compares field by field; a paragraph setting left out of this list would not make two elements
// differ.
bool SameParagraphSpec(const OVParagraphSpec& a, const OVParagraphSpec& b)
{
    return a.GetStyleSheetID() == b.GetStyleSheetID() && a.GetFirstIndent() == b.GetFirstIndent() &&
           a.GetLeftIndent() == b.GetLeftIndent() && a.GetRightIndent() == b.GetRightIndent() &&
           a.GetSpaceBefore() == b.GetSpaceBefore() && a.GetSpacing() == b.GetSpacing() &&
           a.GetLeading() == b.GetLeading() && a.GetNewPage() == b.GetNewPage() &&
           a.GetAlignment() == b.GetAlignment();
}

} // namespace

const OVElement gEmptyElement;

OVElement::OVElement()
    : mFontSpec(OVFontSpec::GetDefaultFontName(), 12, 0, OVColor::Black(), OVColor::White(), 0, 0),
      mElementType(Invalid()), mPaginateAsType(Invalid())
{}

// Delegates first so that the cached pointers are set and the type name is empty before the
// assignment, which leaves the type name alone.
OVElement::OVElement(const OVElement& other) : OVElement()
{
    *this = other;
}

OVElement& OVElement::operator=(const OVElement& other)
{
    if (this == &other)
        return *this;
    mObjectID = other.mObjectID;
    mName = other.mName;
    mFontSpec = other.mFontSpec;
    mParagraphSpec = other.mParagraphSpec;
    mShortcut = other.mShortcut;
    mReturnKey = other.mReturnKey;
    mPaginateAs = other.mPaginateAs;
    // The cached types are not copied but worked out again from the copied names.
    ResetTypes();
    return *this;
}

OVElement::~OVElement() = default;

void OVElement::Read(OVIStream& stream)
{
    OVNameObject::Read(stream);
    stream.ReadObject(mFontSpec);
    stream.ReadObject(mParagraphSpec);
    stream.ReadStdString(mReturnKey);
    stream.ReadStdString(mPaginateAs);
    stream.ReadStdString(mShortcut);
    stream.ReadStdString(mTypeName);
    // Types cached from the earlier names may not fit the ones just read.
    ResetTypes();
}

void OVElement::Write(OVOStream& stream)
{
    OVNameObject::Write(stream);
    // Writing can change this element: an unset type name is filled in here and stays filled in
    // afterwards.
    UpdateTypeName();
    stream.WriteObject(mFontSpec);
    stream.WriteObject(mParagraphSpec);
    stream.WriteStdString(mReturnKey);
    stream.WriteStdString(mPaginateAs);
    stream.WriteStdString(mShortcut);
    stream.WriteStdString(mTypeName);
}

void OVElement::SetName(const std::string& name)
{
    OVNameObject::SetName(name);
    mElementType = Invalid();
}

void OVElement::SetPaginateAs(const std::string& paginateAs)
{
    mPaginateAs = paginateAs;
    // Without this, GetPaginateAsTypeCode would go on answering for the old name.
    mPaginateAsType = Invalid();
}

const OVElement::OVElementType* OVElement::GetElementType() const
{
    if (!IsResolved(mElementType))
        ResolveElementType();
    return mElementType;
}

int OVElement::GetTypeCode() const
{
    return GetElementType()->GetTypeCode();
}

int OVElement::GetTypeCode(const OVElement* element)
{
    return element != nullptr ? element->GetTypeCode() : kInvalidType;
}

// Tries the paginate-as name first, then falls back to the element's own type. For a user-defined
// element, the standard action name gives 4, while an empty or unknown name gives 1. The result is
// cached, so later calls skip both steps.
int OVElement::GetPaginateAsTypeCode() const
{
    if (!mPaginateAs.empty() && !IsResolved(mPaginateAsType)) {
        // No user-defined fallback here: an unknown name means the own type.
        if (const OVElementType* type = OVElementType::FindByStandardName(mPaginateAs))
            mPaginateAsType = type;
    }
    if (!IsResolved(mPaginateAsType))
        mPaginateAsType = GetElementType();
    return mPaginateAsType->GetTypeCode();
}

int OVElement::GetNextTypeCode(bool backward, bool empty) const
{
    return GetElementType()->GetNextTypeCode(backward, empty);
}

std::string OVElement::GetDisplayName() const
{
    const std::pair<const std::string&, const OVStringResourceID&> names[] = {
        {kGeneralElementName, kAdditionalGeneralElementNameStr},
        {kSceneHeadingElementName, kAdditionalSceneHeadingElementNameStr},
        {kActionElementName, kAdditionalActionElementNameStr},
        {kCharacterElementName, kAdditionalCharacterElementNameStr},
        {kParentheticalElementName, kAdditionalParentheticalElementNameStr},
        {kDialogueElementName, kAdditionalDialogueElementNameStr},
        {kTransitionElementName, kAdditionalTransitionElementNameStr},
    };
    // Unlike the name comparison in operator==, this match counts case, so a standard name in
    // other capitals is returned unchanged.
    const std::string name = GetName();
    for (const auto& [standardName, text] : names) {
        if (name == standardName)
            return GetResourceString(text);
    }
    return name;
}

// Chooses by type code, not by name. General, shot, act, cast-list and user-defined elements take
// the default branch.
std::string OVElement::GetStyleName() const
{
    switch (GetTypeCode()) {
    case kSceneHeadingType:
        return GetResourceString(kAdditionalSceneHeadingTagStr);
    case kActionType:
        return GetResourceString(kAdditionalActionTagStr);
    case kCharacterType:
        return GetResourceString(kAdditionalCharacterTagStr);
    case kParentheticalType:
        return GetResourceString(kAdditionalParentheticalTagStr);
    case kDialogueType:
        return GetResourceString(kAdditionalDialogueTagStr);
    case kTransitionType:
        return GetResourceString(kAdditionalTransitionTagStr);
    default:
        return OVMacRoman::ToUpper(GetName());
    }
}

std::string OVElement::GetDefaultName(int typeCode)
{
    switch (typeCode) {
    case kGeneralType:
        return kGeneralElementName;
    case kSceneHeadingType:
        return kSceneHeadingElementName;
    case kActionType:
        return kActionElementName;
    case kCharacterType:
        return kCharacterElementName;
    case kParentheticalType:
        return kParentheticalElementName;
    case kDialogueType:
        return kDialogueElementName;
    case kTransitionType:
        return kTransitionElementName;
    case kShotType:
        return kShotElementName;
    case kActType:
        return kActElementName;
    case kCastListType:
        return kCastListElementName;
    default:
        // Reached for the invalid and user-defined codes and for the unused 11.
        return std::string();
    }
}

// An unknown name becomes user-defined rather than staying invalid; otherwise GetElementType would
// repeat the lookup on every call.
void OVElement::ResolveElementType() const
{
    const OVElementType* type = OVElementType::FindByStandardName(GetName());
    mElementType = type != nullptr ? type : OVElementType::GetShared(kUserDefinedType);
}

void OVElement::UpdateTypeName()
{
    // A label already set is kept, even when the name has since come to mean another type.
    if (mTypeName.empty() || mTypeName == kPlaceholderTypeName)
        mTypeName = GetElementType()->GetDisplayName();
}

bool OVElement::operator==(const OVElement& other) const
{
    return IsSameName(*this, other) && mFontSpec == other.mFontSpec &&
           SameParagraphSpec(mParagraphSpec, other.mParagraphSpec) &&
           mShortcut == other.mShortcut && mReturnKey == other.mReturnKey &&
           mPaginateAs == other.mPaginateAs;
}

void OVElement::ResetTypes() const
{
    mElementType = Invalid();
    mPaginateAsType = Invalid();
}
