/*
 * Lays out and draws the optional lines of an outline row from the flags and position given at
 * construction. The rectangles form a chain: the action's starts from the heading's place, the
 * title's from the action's, and the summary's from the title's or, with titles hidden, the
 * action's. GetRowHeight adds up the same line heights, so a change to one line's measure moves
 * the lines below it and the row's bounds together.
 */
#include "OVOutlineRow.h"

#include "OVScene.h"
#include "OutlineSceneText.h"

namespace {

constexpr int kOutlineRowAlignLeft = 0;

} // namespace

OVOutlineRow::OVOutlineRow(int sceneIndex, int width, OVScript* script, const OVGraphics& graphics,
                           const OVScenePaneFont& font, bool hasFocus, bool selected,
                           bool showPlaceholders, bool titleVisible, bool summaryVisible,
                           bool actionVisible, int top, int left)
    : OVSceneItemImp(sceneIndex, script, graphics, font, hasFocus, selected, showPlaceholders,
                     false),
      mTitleVisible(titleVisible), mSummaryVisible(summaryVisible), mActionVisible(actionVisible),
      mWidth(width), mTop(top), mLeft(left)
{}

OVOutlineRow::~OVOutlineRow() = default;

OVGenericRect<int> OVOutlineRow::GetBounds() const
{
    // Measuring needs the graphics, which the const query cannot change.
    auto* self = const_cast<OVOutlineRow*>(this);
    return OVGenericRect<int>(mLeft, mTop, mWidth, self->GetRowHeight());
}

std::string OVOutlineRow::GetActionText() const
{
    return OutlineActionLineOf(GetScene());
}

int OVOutlineRow::GetActionLineHeight()
{
    // A hidden line measures 0, so the row height and the rectangles can add it without a test of
    // their own.
    return mActionVisible ? GetLineHeight(mFont.GetBaseFont()) : 0;
}

int OVOutlineRow::GetTitleLineHeight()
{
    return mTitleVisible ? GetLineHeight(mFont.GetTitleFont(false)) : 0;
}

int OVOutlineRow::GetSummaryLineHeight()
{
    return mSummaryVisible ? GetLineHeight(mFont.GetSummaryFont(false)) : 0;
}

int OVOutlineRow::GetRowHeight()
{
    // The margins of 3 and 3 and the 6 make a fixed 12. With a heading of 14, a title of 16 and
    // the other lines hidden, the row is 14 + 16 + 12 = 42 high.
    return GetHeadingLineHeight() + GetActionLineHeight() + GetTitleLineHeight() +
           GetSummaryLineHeight() + GetTopMargin() + GetBottomMargin() + 6;
}

OVGenericRect<int> OVOutlineRow::GetActionRect()
{
    // This is the heading's line, 15 in from the left and ending 12 before the right edge: a row
    // 300 wide leaves 273 for text.
    OVGenericRect<int> rect(mLeft + 15, mTop + GetTopMargin() + 3, mWidth - 27,
                            GetHeadingLineHeight());
    // With the action hidden the heading's rectangle goes back unchanged, height included, so the
    // title still lands right below the heading. At top 100 with lines of 14, a shown action
    // starts at 120 and the title at 134; with it hidden the title starts at 120.
    if (mActionVisible) {
        rect.mY += rect.mHeight;
        rect.mHeight = GetActionLineHeight();
    }
    return rect;
}

OVGenericRect<int> OVOutlineRow::GetTitleRect()
{
    OVGenericRect<int> rect = GetActionRect();
    rect.mY += rect.mHeight;
    rect.mHeight = GetTitleLineHeight();
    return rect;
}

OVGenericRect<int> OVOutlineRow::GetSummaryTextRect()
{
    OVGenericRect<int> rect = mTitleVisible ? GetTitleRect() : GetActionRect();
    rect.mY += rect.mHeight;
    rect.mHeight = GetSummaryLineHeight();
    return rect;
}

void OVOutlineRow::DrawFields()
{
    if (mTitleVisible) {
        const OVGenericRect<int> rect = GetTitleRect();
        const std::string title =
            mGraphics.TruncateText(GetTitle(), rect.mWidth, mFont.GetTitleFont(false), false);
        // The test sees the title already cut to the width, while the summary further down is
        // passed on whole.
        if (!mShowPlaceholders || !title.empty())
            mGraphics.DrawTextInRect(title, rect, kOutlineRowAlignLeft, mFont.GetTitleFont(false));
        else
            mGraphics.DrawTextInRect(kTitlePlaceholder, rect, kOutlineRowAlignLeft,
                                     mFont.GetTitleFont(true));
    }
    if (mSummaryVisible) {
        const OVGenericRect<int> rect = GetSummaryTextRect();
        const std::string summary = GetSummary();
        if (!mShowPlaceholders || !summary.empty())
            mGraphics.DrawTextInRect(summary, rect, kOutlineRowAlignLeft,
                                     mFont.GetSummaryFont(false));
        else
            mGraphics.DrawTextInRect(GetSummaryPlaceholder(), rect, kOutlineRowAlignLeft,
                                     mFont.GetSummaryFont(true));
    }
    if (mActionVisible)
        mGraphics.DrawTextInRect(GetActionText(), GetActionRect(), kOutlineRowAlignLeft,
                                 mFont.GetBaseFont());
}
