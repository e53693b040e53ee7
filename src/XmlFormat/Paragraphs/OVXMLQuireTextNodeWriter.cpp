#include "OVXMLQuireTextNodeWriter.h"

#include "OVEmbeddedHeaderObject.h"
#include "OVEmbeddedRef.h"
#include "OVQuireParagraph.h"
#include "OVQuireParagraphIterator.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::int32_t kQuireTextWalkStyles = 0;

// The text an embedded object stands for in a plain run: a header field its
// label; other objects have none.
std::string ObjectText(const OVQuireParagraph& run)
{
    const OVEmbeddedRef ref = run.GetEmbed();
    if (ref.GetType() != OVEmbeddedRef::kHeaderField || !ref.GetHandle())
        return {};
    return OVEmbeddedHeaderObject(ref.GetHandle()).GetText();
}

} // namespace

OVXMLQuireTextNodeWriter::OVXMLQuireTextNodeWriter(OVQuireText* text,
                                                   const OVGenericRange<int>& range, OVXML* xml)
    : OVXMLTextNodeWriter(xml, range), mText(text)
{}

OVXMLQuireTextNodeWriter::~OVXMLQuireTextNodeWriter() = default;

OVFontDesc OVXMLQuireTextNodeWriter::GetFontDesc(const OVGenericRange<int>& range) const
{
    OVFontDesc desc = mText->GetFontDesc(OVRangeSpec(range));
    // The adornment style is the spell checker's mark, shown but never
    // saved: characters are written unmarked, as spelling off leaves them.
    if (desc.IsAdornmentStyleValid() || range.mEnd > range.mStart)
        desc.SetAdornmentStyle(0);
    return desc;
}

std::string OVXMLQuireTextNodeWriter::GetText(const OVGenericRange<int>& range) const
{
    if (range.mEnd <= range.mStart)
        return {};
    const std::string characters = mText->GetText(OVRangeSpec(range), false, false);
    std::string text;
    text.reserve(characters.size());
    // Positions in the characters, which the text may have cut short.
    const auto at = [&](int offset) {
        return std::min(static_cast<std::size_t>(offset - range.mStart), characters.size());
    };
    OVQuireParagraphIterator runs(*mText, OVRangeSpec(range), kQuireTextWalkStyles);
    int copied = range.mStart;
    while (quire_style_walker* record = runs.Next()) {
        const OVQuireParagraph run(record);
        if (!run.HasEmbed())
            continue;
        const int start = std::clamp(run.GetStart(), copied, range.mEnd);
        const int end = std::clamp(run.GetEnd(), start, range.mEnd);
        if (start == end)
            continue;
        text.append(characters, at(copied), at(start) - at(copied));
        text += ObjectText(run);
        copied = end;
    }
    text.append(characters, at(copied));
    return text;
}
