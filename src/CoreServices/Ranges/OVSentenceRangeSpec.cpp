#include "OVSentenceRangeSpec.h"

#include "OVRangeSpecAccessor.h"

#include <algorithm>

namespace {

bool IsSentenceMark(char c)
{
    return c == '.' || c == '!' || c == '?';
}

} // namespace

OVSentenceRangeSpec::OVSentenceRangeSpec(const OVRangeSpec& inner) : OVNestedRangeSpec(inner) {}

OVSentenceRangeSpec::~OVSentenceRangeSpec() = default;

OVGenericRange<int> OVSentenceRangeSpec::GetRange(const OVRangeSpecAccessor& accessor) const
{
    const int s = GetInnerRange(accessor).mStart;
    const OVGenericRange<int> paragraph = accessor.GetParagraphRange(s);
    const int documentEnd = accessor.GetDocumentRange().mEnd;
    const int paragraphEnd = std::min(paragraph.mEnd, documentEnd);
    auto charAt = [&](int offset) { return GetCharInText(accessor, offset, paragraphEnd); };

    // The start: the first non-blank character before s that follows a mark
    // and its blanks. A mark needs at least one blank after it, and the
    // character after a mark is never taken as a mark itself. Marks at or
    // after s cannot move the start, so the scan stops there.
    int start = paragraph.mStart;
    const int scanEnd = std::min(paragraphEnd, s);
    for (int i = std::max(paragraph.mStart, 0); i < scanEnd;) {
        if (!IsSentenceMark(charAt(i))) {
            ++i;
            continue;
        }
        const int j = i + 1;
        if (j >= s || charAt(j) != ' ') {
            i = j + 1;
            continue;
        }
        int k = j;
        while (k < scanEnd && charAt(k) == ' ')
            ++k;
        if (k >= scanEnd)
            break;
        start = k;
        i = k + 1;
    }

    // The end: before the paragraph's return, or the end of a last paragraph
    // that has none; else just after the first mark after s, together with
    // the blanks that follow it unless they run to the paragraph's end.
    int end = paragraph.mEnd == documentEnd ? paragraph.mEnd : paragraph.mEnd - 1;
    const int firstAfter = s < paragraphEnd ? std::max(s + 1, paragraph.mStart) : paragraphEnd;
    for (int j = firstAfter; j < paragraphEnd; ++j) {
        if (!IsSentenceMark(charAt(j)))
            continue;
        end = j + 1;
        if (charAt(j + 1) == ' ') {
            int k = j + 1;
            while (k < paragraphEnd && charAt(k) == ' ')
                ++k;
            if (k < paragraphEnd)
                end = k;
        }
        break;
    }
    return {start, end};
}

std::unique_ptr<OVRangeSpec> OVSentenceRangeSpec::CreateNew() const
{
    return std::unique_ptr<OVRangeSpec>(new OVSentenceRangeSpec());
}
