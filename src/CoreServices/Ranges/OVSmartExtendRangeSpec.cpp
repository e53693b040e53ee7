#include "OVSmartExtendRangeSpec.h"

#include "OVMacRoman.h"
#include "OVParagraphRangeSpec.h"
#include "OVRangeSpecAccessor.h"
#include "OVSelectionRangeSpec.h"

namespace {

// Character classes come from the Mac OS Roman table, never from the process
// locale. The '\0' that stands for "outside the text" is in neither class.
bool IsSpace(char c)
{
    return OVMacRoman::IsSpace(static_cast<unsigned char>(c));
}

bool IsPunct(char c)
{
    return OVMacRoman::IsPunct(static_cast<unsigned char>(c));
}

} // namespace

OVSmartExtendRangeSpec::OVSmartExtendRangeSpec()
    : OVNestedRangeSpec(OVSelectionRangeSpec()), mIncludeReturn(false)
{}

OVSmartExtendRangeSpec::OVSmartExtendRangeSpec(const OVRangeSpec& inner, bool includeReturn)
    : OVNestedRangeSpec(inner), mIncludeReturn(includeReturn)
{}

OVSmartExtendRangeSpec::~OVSmartExtendRangeSpec() = default;

OVGenericRange<int> OVSmartExtendRangeSpec::GetRange(const OVRangeSpecAccessor& accessor) const
{
    const OVGenericRange<int> inner = GetInnerRange(accessor);
    const int s = inner.mStart;
    const int e = inner.mEnd;
    const OVGenericRange<int> document = accessor.GetDocumentRange();
    if (inner == document)
        return inner;
    const int documentEnd = document.mEnd;
    auto charAt = [&](int offset) { return GetCharInText(accessor, offset, documentEnd); };

    // The end of the paragraph text holding the range's end.
    const OVGenericRange<int> paragraphText = accessor.GetRange(
        OVParagraphRangeSpec(OVParagraphRangeSpec::kWithoutReturn, OVRangeSpec(s)));
    int textEnd = paragraphText.mEnd;
    if (e > textEnd)
        textEnd = accessor
                      .GetRange(OVParagraphRangeSpec(OVParagraphRangeSpec::kWithoutReturn,
                                                     OVRangeSpec(e)))
                      .mEnd;
    const bool more = textEnd < documentEnd;

    if (e == textEnd && mIncludeReturn && more && s == paragraphText.mStart)
        return {s, e + 1};
    if ((s == 0 || IsPunct(charAt(s - 1)) || IsSpace(charAt(s - 1))) && IsSpace(charAt(e)) &&
        e != textEnd)
        return {s, e + 1};
    // At the end of the text the character before goes with the range; a
    // paragraph break only when the range takes its return or runs over
    // more than one paragraph: the text of one paragraph goes alone, or the
    // paragraph before would be joined to what is left of it.
    if (e == documentEnd && s > 0 &&
        (charAt(s - 1) != '\r' || mIncludeReturn || e > paragraphText.mEnd))
        return {s - 1, e};
    const char before = charAt(s - 1);
    if (IsPunct(charAt(e)) && s > 0 && (before == ' ' || before == '\t'))
        return {s - 1, e};
    return inner;
}

std::unique_ptr<OVRangeSpec> OVSmartExtendRangeSpec::CreateNew() const
{
    return std::make_unique<OVSmartExtendRangeSpec>();
}

void OVSmartExtendRangeSpec::CopyTo(OVRangeSpec& target) const
{
    OVNestedRangeSpec::CopyTo(target);
    static_cast<OVSmartExtendRangeSpec&>(target).mIncludeReturn = mIncludeReturn;
}
