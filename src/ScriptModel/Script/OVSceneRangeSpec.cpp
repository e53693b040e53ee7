/*
 * Turns a position in a script text into its scene's range, worked out from the text at each call.
 * GetRange clamps the position, takes the heading at or before it as the start, then steps
 * paragraph by paragraph to the next heading. With trimming on, a second walk from the scene's
 * start looks for an end marker, and the blanks before the end found are then dropped.
 */
#include "OVSceneRangeSpec.h"

#include "OVAssert.h"
#include "OVElement.h"
#include "OVSPText.h"
#include "OVStringUtilities.h"

#include <algorithm>
#include <string>
#include <typeinfo>

namespace {

bool IsSceneHeading(const OVSPText& text, int offset)
{
    return text.GetElementTypeAt(offset) == OVElement::kSceneHeadingType;
}

// Text before the first heading is a scene of its own from 0.
int SceneStart(const OVSPText& text, int offset)
{
    return std::max(text.FindSceneHeadingAt(offset), 0);
}

// With a heading at 0 to 10, action at 10 to 30 and the next heading at 30, offset 5 first skips
// to 10 and offset 15 starts where it is; both give 30.
int SceneEnd(const OVSPText& text, int offset, int documentEnd)
{
    int at = offset;
    // The heading holding the position starts this scene, not the next one.
    if (IsSceneHeading(text, at)) {
        at = text.GetParagraphRange(at).mEnd;
        // A heading that closes the text has no paragraph after it to look at.
        if (at >= documentEnd)
            return documentEnd;
    }
    for (;;) {
        const OVGenericRange<int> paragraph = text.GetParagraphRange(at);
        if (IsSceneHeading(text, at))
            return paragraph.mStart;
        // An engine answer that does not move on ends the scene rather than
        // the loop running for ever.
        if (paragraph.mEnd >= documentEnd || paragraph.mEnd <= at)
            return std::min(std::max(paragraph.mEnd, at), documentEnd);
        at = paragraph.mEnd;
    }
}

int TrimmedEnd(const OVSPText& text, int start, int end)
{
    for (int at = start; at < end;) {
        const OVGenericRange<int> paragraph = text.GetParagraphRange(at);
        if (IsSceneEndMarker(text.GetElementAt(paragraph.mStart))) {
            end = std::max(paragraph.mStart, start);
            break;
        }
        if (paragraph.mEnd <= at)
            break;
        at = paragraph.mEnd;
    }
    // A body "Hi.\r \r" at 10 to 16 keeps its first three characters, so three are trailing and
    // the end becomes 13. A body of nothing but blanks shrinks to an empty range at start.
    const std::string body = text.GetText(OVRangeSpec(start, end), false, false);
    const std::size_t kept = body.find_last_not_of("\t\r ");
    const int trailing =
        static_cast<int>(kept == std::string::npos ? body.size() : body.size() - kept - 1);
    return end - trailing;
}

} // namespace

OVSceneRangeSpec::OVSceneRangeSpec(const OVTextPosition& position, bool trim)
    : mScenePosition(position), mTrim(trim)
{}

OVSceneRangeSpec::~OVSceneRangeSpec() = default;

OVGenericRange<int> OVSceneRangeSpec::GetRange(const OVRangeSpecAccessor& accessor) const
{
    const auto* text = dynamic_cast<const OVSPText*>(&accessor);
    // Scenes exist only in a script text; an empty range would pass for an
    // empty scene.
    OV_ASSERT(text != nullptr);

    const int documentEnd = text->GetDocumentRange().mEnd;
    // A position outside the text is answered with the first or last scene.
    const int offset = std::clamp(accessor.GetOffset(mScenePosition), 0, documentEnd);
    const int start = SceneStart(*text, offset);
    int end = SceneEnd(*text, offset, documentEnd);
    if (mTrim)
        end = TrimmedEnd(*text, start, end);
    return {start, end};
}

std::unique_ptr<OVRangeSpec> OVSceneRangeSpec::CreateNew() const
{
    // The position and flag are placeholders that CopyTo overwrites.
    return std::make_unique<OVSceneRangeSpec>(OVTextPosition(0), false);
}

void OVSceneRangeSpec::CopyTo(OVRangeSpec& target) const
{
    OV_ASSERT(typeid(target) == typeid(*this));
    static_cast<OVSceneRangeSpec&>(target) = *this;
}

bool IsSceneEndMarker(const OVElement* element)
{
    if (element == nullptr || element->GetTypeCode() != OVElement::kUserDefinedType)
        return false;
    const std::string name = element->GetName();
    return EqualsNoCase(name, "End of Scene") || EqualsNoCase(name, "End of Act") ||
           EqualsNoCase(name, "End of cold Opening");
}
