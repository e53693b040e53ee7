/*
 * Draws the body of an index card below its heading: a framed area holding either the scene's
 * summary or its script text, and a line under the heading. All positions derive from the heading
 * rectangle and the card's bounds. DrawFields picks the content and hands the inset text rectangle
 * to DrawScriptText, which stacks paragraphs downwards until the scene or the space ends.
 */
#include "OVIndexCard.h"

#include "OVBrush.h"
#include "OVColor.h"
#include "OVElement.h"
#include "OVFontMetrics.h"
#include "OVPen.h"
#include "OVSPParagraph.h"
#include "OVSPParagraphIterator.h"
#include "OVSPText.h"
#include "OVScene.h"
#include "OVScript.h"

namespace {

constexpr int kIndexCardSceneHeading = 3;
constexpr int kIndexCardAlignLeft = 0;

OVScript* IndexCardScriptOf(const OVScene& scene)
{
    return scene.GetScript();
}

int IndexCardIndexOf(const OVScene& scene)
{
    // A scene without a script gets index -1.
    OVScript* script = scene.GetScript();
    return script != nullptr ? script->IndexOfScene(scene) : -1;
}

} // namespace

OVIndexCard::OVIndexCard(int sceneIndex, const OVGenericRect<int>& bounds, OVScript* script,
                         const OVGraphics& graphics, const OVScenePaneFont& font, bool hasFocus,
                         bool selected, bool showPlaceholders, bool showsScriptText,
                         bool highlighted)
    : OVSceneItemImp(sceneIndex, script, graphics, font, hasFocus, selected, showPlaceholders,
                     highlighted),
      mBounds(bounds), mShowsScriptText(showsScriptText)
{}

OVIndexCard::OVIndexCard(const OVScene& scene)
    : OVSceneItemImp(IndexCardIndexOf(scene), IndexCardScriptOf(scene), OVGraphics(),
                     OVScenePaneFont(), false, false, false, false),
      mShowsScriptText(false)
{}

OVIndexCard::~OVIndexCard() = default;

OVGenericRect<int> OVIndexCard::GetSummaryArea()
{
    const OVGenericRect<int> heading = GetHeadingRect();
    // With a heading at y 10 of height 20 in a card at y 0 of height 200, top is 36 and the area
    // is 200 - 36 - 12 = 152 high, which leaves 12 free at the bottom.
    const int top = heading.mY + heading.mHeight + 6;
    return OVGenericRect<int>(heading.mX, top, heading.mWidth,
                              mBounds.mY + mBounds.mHeight - top - 12);
}

OVGenericRect<int> OVIndexCard::GetSummaryTextRect()
{
    const OVGenericRect<int> area = GetSummaryArea();
    return OVGenericRect<int>(area.mX + 3, area.mY + 3, area.mWidth - 6, area.mHeight - 6);
}

void OVIndexCard::DrawFields()
{
    const OVGenericRect<int> area = GetSummaryArea();
    // An area lower than one line of the base font gets neither text nor frame.
    if (area.mHeight < GetLineHeight(mFont.GetBaseFont()))
        return;
    const OVGenericRect<int> rect = GetSummaryTextRect();
    if (rect.mHeight != 0) {
        if (mShowsScriptText) {
            DrawScriptText(rect);
        } else {
            const std::string summary = GetSummary();
            // The placeholder appears only when placeholders are on and the summary is empty.
            if (!mShowPlaceholders || !summary.empty())
                mGraphics.DrawTextInRect(summary, rect, kIndexCardAlignLeft,
                                         mFont.GetSummaryFont(false));
            else
                mGraphics.DrawTextInRect(GetSummaryPlaceholder(), rect, kIndexCardAlignLeft,
                                         mFont.GetSummaryFont(true));
        }
    }
    const OVColor grey(32896, 32896, 32896);
    mGraphics.DrawRect(area, OVPen(grey), OVBrush(true, 0));
}

void OVIndexCard::DrawScriptText(const OVGenericRect<int>& rect)
{
    const OVScene scene = GetScene();
    if (!scene.IsValid())
        return;
    OVFontSpec gapFont(OVFontSpec::GetDefaultFontName(), 12, 0, OVColor(0, 0, 0),
                       OVColor(65535, 65535, 65535), 0, 0);
    const OVFontMetrics metrics = mGraphics.GetFontMetrics(gapFont);
    // This font only sets the spacing; the text is drawn in the pane's base font. A height of 13
    // and leading of 2 give a gap of 7.
    const int gap = (metrics.GetHeight() + metrics.mLeading) / 2;
    // The card shows its own scene: the walk ends where the next scene
    // starts.
    const int end = scene.GetRange().mEnd;
    int y = rect.mY;
    for (OVSPParagraphIterator paragraph = scene.GetFirstParagraph();
         paragraph != OVSPParagraphIterator(); ++paragraph) {
        // The end is exclusive: a paragraph starting exactly there already belongs to the next
        // scene.
        if (paragraph->GetOffset() >= end)
            break;
        // Skipped headings leave y unchanged, so they take no space.
        if (paragraph->GetTypeCode() == kIndexCardSceneHeading)
            continue;
        std::string text = paragraph->GetText();
        // The emptiness test must come first, since back() is undefined on an empty string.
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        // The case change precedes measuring, so the height added to y belongs to the text as
        // drawn.
        if (paragraph->GetElement().GetFontSpec().HasStyle(OVScenePaneFont::kUpperCase))
            text = OVGraphics::ApplyCaseStyle(text, paragraph->GetElement().GetFontSpec());
        // Each paragraph gets only the height that is left: for a rectangle at y 39 of height 146,
        // a paragraph at y 60 gets 125.
        const OVGenericRect<int> line(rect.mX, y, rect.mWidth, rect.mY + rect.mHeight - y);
        mGraphics.DrawTextInRect(text, line, kIndexCardAlignLeft, mFont.GetBaseFont());
        y += mGraphics.MeasureTextInWidth(text, mFont.GetBaseFont(), line).mHeight + gap;
        if (y > rect.mY + rect.mHeight)
            break;
    }
}

void OVIndexCard::DrawDecoration()
{
    const OVGenericRect<int> heading = GetHeadingRect();
    // The line lies on the heading's lower edge, 6 above the summary area's frame.
    const int y = heading.mY + heading.mHeight;
    mGraphics.DrawLine(OVGenericPoint<int>(heading.mX, y),
                       OVGenericPoint<int>(heading.mX + heading.mWidth, y),
                       OVPen(OVColor(65535, 0, 0)));
}
