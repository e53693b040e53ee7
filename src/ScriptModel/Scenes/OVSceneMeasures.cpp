/*
 * Walks the paragraphs of a text once and answers for its scenes from that stored walk.
 * HeadingIndex finds a scene's paragraph, SceneEnd looks ahead to the next heading, and Measure
 * joins them into the bounds that the range, omitted and length queries use. When the walk cannot
 * answer, those queries ask the scene itself, and CollectSceneStarts returns false. The walk is a
 * snapshot checked by text length alone, so make a new object after any edit, even one that keeps
 * the length.
 */
#include "OVSceneMeasures.h"

#include "OVElement.h"
#include "OVEmbeddedRef.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVScene.h"
#include "OVSceneRangeSpec.h"
#include "OVTextPosition.h"
#include "ScriptUtilities.h"

#include <algorithm>

namespace {

// Whether an omitted-scene marker stands in the scene from its heading to
// the end of its range.
bool HoldsOmitMarker(OVSPText& text, std::int32_t offset, std::int32_t end)
{
    const OVEmbeddedRef found =
        text.FindEmbeddedRefOfTypeBefore(offset, OVEmbeddedRef::kOmittedScene, end);
    return found.GetType() == OVEmbeddedRef::kOmittedScene && offset >= 0 && offset < end;
}

} // namespace

OVSceneMeasures::OVSceneMeasures(OVSPText& text) : mText(text), mTextLength(text.GetTextLength())
{
    // The same steps a scene's end is searched with, from the start of the
    // text: each paragraph from the end of the one before, until one reaches
    // the end of the text or does not move on.
    const std::int32_t documentEnd = text.GetDocumentRange().mEnd;
    for (std::int32_t at = 0;;) {
        Paragraph paragraph;
        paragraph.at = at;
        paragraph.range = text.GetParagraphRange(at);
        paragraph.element = text.GetElementAt(OVTextPosition(paragraph.range.mStart));
        // The paragraph found may not start at the asked offset. The heading test then uses the
        // element at that offset, while the end marker test in Measure keeps to the element at the
        // paragraph's start.
        const OVElement* own = paragraph.range.mStart == at ? paragraph.element
                                                            : text.GetElementAt(OVTextPosition(at));
        paragraph.heading = own != nullptr && own->GetTypeCode() == OVElement::kSceneHeadingType;
        mParagraphs.push_back(paragraph);
        // Storing comes before this test, so even an empty text yields one entry. Going on only
        // when the end lies past the offset keeps the offsets strictly rising, which the binary
        // search in HeadingIndex needs.
        if (paragraph.range.mEnd >= documentEnd || paragraph.range.mEnd <= at)
            break;
        at = paragraph.range.mEnd;
    }
}

std::ptrdiff_t OVSceneMeasures::HeadingIndex(const OVScene& scene) const
{
    // The pointer test also turns away the empty scene, whose text is null.
    if (scene.GetSPText() != &mText || mText.GetTextLength() != mTextLength)
        return -1;
    const int offset = scene.GetOffset();
    const auto found =
        std::lower_bound(mParagraphs.begin(), mParagraphs.end(), offset,
                         [](const Paragraph& paragraph, int at) { return paragraph.at < at; });
    // The search gives the first paragraph at or after the offset, so an exact match must be
    // checked. With paragraphs at 0, 40 and 90, offset 40 finds index 1, while 50 lands on 90 and
    // is refused.
    if (found == mParagraphs.end() || found->at != offset || found->range.mStart != offset ||
        !found->heading)
        return -1;
    return found - mParagraphs.begin();
}

// Whenever the answer is not -1, next holds the index of the heading that ends the scene, or the
// paragraph count when the scene runs to the end of the text.
int OVSceneMeasures::SceneEnd(std::size_t index, bool heading, std::size_t& next) const
{
    const std::int32_t documentEnd = mText.GetDocumentRange().mEnd;
    std::size_t from = index;
    // A heading's own paragraph does not end its scene.
    if (heading) {
        if (mParagraphs[index].range.mEnd >= documentEnd) {
            next = mParagraphs.size();
            return documentEnd;
        }
        // A heading that does not move on is left to the scene itself.
        if (index + 1 >= mParagraphs.size())
            return -1;
        from = index + 1;
    }
    for (std::size_t i = from; i < mParagraphs.size(); ++i) {
        const Paragraph& paragraph = mParagraphs[i];
        if (paragraph.heading) {
            next = i;
            return paragraph.range.mStart;
        }
        if (i + 1 == mParagraphs.size()) {
            next = mParagraphs.size();
            // The end is held between the paragraph's own offset and the document's end, even if
            // its range ends before that offset.
            return std::min(std::max(paragraph.range.mEnd, paragraph.at), documentEnd);
        }
    }
    return -1;
}

// Starts are appended as they are found, so after a false answer the caller must drop what was
// added. For a plain paragraph at 0, a heading at 30, a plain one at 80 and a heading at 120, the
// result is 30 and 120.
bool OVSceneMeasures::CollectSceneStarts(std::vector<int>& starts) const
{
    if (mText.GetTextLength() != mTextLength)
        return false;
    const std::int32_t documentEnd = mText.GetDocumentRange().mEnd;
    std::size_t index = 0;
    int position = 0;
    for (;;) {
        // Every step starts a walked paragraph: a heading, or the text
        // before the first heading at the start of the text.
        if (index >= mParagraphs.size())
            return false;
        const Paragraph& paragraph = mParagraphs[index];
        if (paragraph.at != position || paragraph.range.mStart != position ||
            (!paragraph.heading && position != 0))
            return false;
        std::size_t next = 0;
        const int end = SceneEnd(index, paragraph.heading, next);
        if (end < 0)
            return false;
        if (paragraph.heading)
            starts.push_back(position);
        if (end >= documentEnd || end <= position)
            return true;
        position = end;
        index = next;
    }
}

bool OVSceneMeasures::Measure(const OVScene& scene, Bounds& bounds) const
{
    const std::ptrdiff_t heading = HeadingIndex(scene);
    if (heading < 0)
        return false;
    const auto first = static_cast<std::size_t>(heading);
    const Paragraph& own = mParagraphs[first];
    const int start = own.range.mStart;

    std::size_t next = 0;
    const int end = SceneEnd(first, true, next);
    if (end < 0)
        return false;
    bounds.whole = {start, end};

    // The body stops at an end marker and drops its trailing blanks.
    int bodyEnd = end;
    for (std::size_t i = first; i < mParagraphs.size() && mParagraphs[i].at < bodyEnd; ++i) {
        const Paragraph& paragraph = mParagraphs[i];
        if (IsSceneEndMarker(paragraph.element)) {
            // A marker at the heading itself gives an empty body, not one that ends before its
            // start.
            bodyEnd = std::max(paragraph.range.mStart, start);
            break;
        }
        if (paragraph.range.mEnd <= paragraph.at)
            break;
    }
    const std::string body = mText.GetText(OVRangeSpec(start, bodyEnd), false, false);
    const std::size_t kept = body.find_last_not_of("\t\r ");
    // The count is taken off an offset, so the fetched text must hold one character for each text
    // position. From 100 to 110, eight characters and two returns leave the body 100 to 108; a
    // body of blanks alone shrinks to nothing.
    const int trailing =
        static_cast<int>(kept == std::string::npos ? body.size() : body.size() - kept - 1);
    bounds.body = {start, bodyEnd - trailing};
    return true;
}

OVGenericRange<int> OVSceneMeasures::GetRange(const OVScene& scene) const
{
    Bounds bounds;
    return Measure(scene, bounds) ? bounds.whole : scene.GetRange();
}

bool OVSceneMeasures::IsOmitted(const OVScene& scene) const
{
    Bounds bounds;
    if (!Measure(scene, bounds))
        return scene.IsOmitted();
    // The search covers the whole scene, not the trimmed body.
    return HoldsOmitMarker(mText, scene.GetOffset(), bounds.whole.mEnd);
}

std::string OVSceneMeasures::GetLength(const OVScene& scene) const
{
    Bounds bounds;
    if (!Measure(scene, bounds))
        return scene.GetLength();
    if (HoldsOmitMarker(mText, scene.GetOffset(), bounds.whole.mEnd))
        return "0";
    // OVScene::GetLength uses the same helper, so the two ways must agree on the body's bounds to
    // give the same text.
    return GetPagesAndEighths(bounds.body, &mText);
}
