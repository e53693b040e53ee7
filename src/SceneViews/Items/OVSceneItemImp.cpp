/*
 * Computes the texts, rectangles and colours of one scene's picture and paints them. Draw lays
 * down the frame, then the number, page label and heading, and hands over to the subclass through
 * DrawFields and DrawDecoration. The rectangles all start from GetBounds and GetTopMargin, which
 * the subclass supplies. The scene is held only as a script and an index, so an item shows
 * whatever scene the script has at that index when asked.
 */
#include "OVSceneItemImp.h"

#include "OVBrush.h"
#include "OVColor.h"
#include "OVFontMetrics.h"
#include "OVPen.h"
#include "OVScene.h"
#include "OVScript.h"
#include "SceneCardColor.h"

namespace {

constexpr OVColor kSceneItemGrey(32896, 32896, 32896);
constexpr OVColor kSceneItemFocusRing(9766, 9766, 9766);
constexpr int kSceneItemAlignLeft = 0;

} // namespace

OVSceneItemImp::OVSceneItemImp(int sceneIndex, OVScript* script, const OVGraphics& graphics,
                               const OVScenePaneFont& font, bool hasFocus, bool selected,
                               bool showPlaceholders, bool highlighted)
    : mShowPlaceholders(showPlaceholders), mFont(font), mHasFocus(hasFocus), mSelected(selected),
      mGraphics(graphics), mScript(script), mSceneIndex(sceneIndex), mHighlighted(highlighted)
{}

OVSceneItemImp::~OVSceneItemImp() = default;

OVScene OVSceneItemImp::GetScene() const
{
    // Without a script a default scene stands in, so the text getters can use the result without a
    // null check.
    return mScript != nullptr ? mScript->GetScene(mSceneIndex) : OVScene();
}

std::string OVSceneItemImp::GetPageLabel() const
{
    const OVScene scene = GetScene();
    return scene.IsValid() ? "p." + scene.GetPage() : "";
}

std::string OVSceneItemImp::GetSceneNumberText() const
{
    const std::string number = GetScene().GetSceneNumber();
    return number.empty() ? "" : number + "  ";
}

std::string OVSceneItemImp::GetTitle() const
{
    return mScript != nullptr ? GetScene().GetTitle() : "";
}

std::string OVSceneItemImp::GetSummary() const
{
    return GetScene().GetSummary();
}

int OVSceneItemImp::GetLineHeight(const OVFontSpec& font)
{
    const OVFontMetrics metrics = mGraphics.GetFontMetrics(font);
    return metrics.GetHeight() + metrics.mLeading + 2;
}

int OVSceneItemImp::GetHeadingLineHeight()
{
    return GetLineHeight(mFont.GetHeadingFont(false));
}

OVGenericRect<int> OVSceneItemImp::GetHeadingRect()
{
    const OVGenericRect<int> bounds = GetBounds();
    // Example: bounds at (0, 0), 300 wide, with a top margin of 12 give a heading at x 15, y 15,
    // 273 wide, which leaves 12 free on the right.
    return OVGenericRect<int>(bounds.mX + 15, bounds.mY + GetTopMargin() + 3, bounds.mWidth - 27,
                              GetHeadingLineHeight());
}

OVGenericRect<int> OVSceneItemImp::GetPageLabelRect()
{
    const OVGenericRect<int> heading = GetHeadingRect();
    const int width = mGraphics.MeasureText(GetPageLabel(), mFont.GetPageLabelFont()).mWidth;
    // The right edge meets the heading's right edge. With a heading at x 15, 273 wide, and a label
    // measuring 30, the rectangle starts at 253 and is 35 wide; the text is drawn from the left,
    // so the 5 spare fall behind it.
    return OVGenericRect<int>(heading.mX + heading.mWidth - (width + 5), heading.mY, width + 5,
                              heading.mHeight);
}

OVGenericRect<int> OVSceneItemImp::GetSceneNumberRect()
{
    const OVGenericRect<int> heading = GetHeadingRect();
    const std::string number = GetSceneNumberText();
    // Without a number the width is 0, and the heading text starts at the heading's left edge.
    const int width =
        number.empty() ? 0 : mGraphics.MeasureText(number, mFont.GetSceneNumberFont()).mWidth;
    return OVGenericRect<int>(heading.mX, heading.mY, width, heading.mHeight);
}

OVGenericRect<int> OVSceneItemImp::GetHeadingTextRect()
{
    const OVGenericRect<int> number = GetSceneNumberRect();
    const OVGenericRect<int> page = GetPageLabelRect();
    const int left = number.mX + number.mWidth;
    return OVGenericRect<int>(left, number.mY, page.mX - left, number.mHeight);
}

std::string OVSceneItemImp::GetFittedHeading()
{
    // Measured in the same font in which Draw paints the heading; a different one would cut at the
    // wrong place.
    return mGraphics.TruncateText(GetScene().GetHeadingText(), GetHeadingTextRect().mWidth,
                                  mFont.GetHeadingFont(false), false);
}

OVColor OVSceneItemImp::GetCardColor() const
{
    return SceneCardColor(GetScene().GetColor().GetColor());
}

void OVSceneItemImp::DrawFrame()
{
    const int ring = GetRingWidth();
    // The dark ring needs both selection and focus. A selected item without focus keeps the grey,
    // but in the wider ring.
    const OVColor border = mSelected && mHasFocus ? kSceneItemFocusRing : kSceneItemGrey;
    const OVGenericRect<int> bounds = GetBounds();
    const OVColor white(65535, 65535, 65535);
    mGraphics.DrawRect(bounds, OVPen(white), OVBrush(white));
    const OVGenericRect<int> outer(bounds.mX + 1, bounds.mY + 1, bounds.mWidth - 1,
                                   bounds.mHeight - 1);
    mGraphics.DrawRect(outer, OVPen(border), OVBrush(border));
    // Example: bounds at (0, 0), 100 by 60, and a ring of 2 give an outer rectangle at 1, 99 by
    // 59, and an inner one at 3, 95 by 55, so the border shows 2 on each side.
    const OVGenericRect<int> inner(bounds.mX + 1 + ring, bounds.mY + 1 + ring,
                                   bounds.mWidth - 1 - 2 * ring, bounds.mHeight - 1 - 2 * ring);
    // Reaches 2 beyond the inner rectangle. The card fill below covers the middle, so it must be
    // painted after this. The band takes the whole ring of an unselected item and the inner half
    // of a selected one's.
    if (mHighlighted)
        mGraphics.DrawRect(
            OVGenericRect<int>(inner.mX - 2, inner.mY - 2, inner.mWidth + 4, inner.mHeight + 4),
            OVPen(OVColor(0, 0, 0)), OVBrush(true, 0));
    const OVColor card = GetCardColor();
    mGraphics.DrawRect(inner, OVPen(card), OVBrush(card));
}

void OVSceneItemImp::Draw()
{
    // The frame fills the whole bounds, so anything drawn before it would be painted over.
    DrawFrame();
    const std::string number = GetSceneNumberText();
    if (!number.empty())
        mGraphics.DrawTextInRect(number, GetSceneNumberRect(), kSceneItemAlignLeft,
                                 mFont.GetSceneNumberFont());
    mGraphics.DrawTextInRect(GetPageLabel(), GetPageLabelRect(), kSceneItemAlignLeft,
                             mFont.GetPageLabelFont());
    const std::string heading = GetFittedHeading();
    // The placeholder needs both the flag and an empty fitted heading.
    if (!mShowPlaceholders || !heading.empty())
        mGraphics.DrawTextInRect(heading, GetHeadingTextRect(), kSceneItemAlignLeft,
                                 mFont.GetHeadingFont(false));
    else
        mGraphics.DrawTextInRect(kHeadingPlaceholder, GetHeadingTextRect(), kSceneItemAlignLeft,
                                 mFont.GetHeadingFont(true));
    DrawFields();
    // Comes last, so a decoration lies over the fields.
    DrawDecoration();
}

// Empty so that an item without extra marks need not override it.
void OVSceneItemImp::DrawDecoration() {}
