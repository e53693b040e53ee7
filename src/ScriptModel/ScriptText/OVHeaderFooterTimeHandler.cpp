/*
 * Gathers repeated requests into one timed call, which invalidates the decorations from the
 * offsets stored in the text and then resets those offsets to -1, the value for nothing to redraw.
 */
#include "OVHeaderFooterTimeHandler.h"

#include "OVSPText.h"

OVHeaderFooterTimeHandler::OVHeaderFooterTimeHandler(OVSPText* text) : mText(text), mPending(false)
{}

OVHeaderFooterTimeHandler::~OVHeaderFooterTimeHandler() = default;

void OVHeaderFooterTimeHandler::Request()
{
    if (mPending)
        return;
    mPending = true;
    Schedule(this, GetTicks());
}

void OVHeaderFooterTimeHandler::OnTime()
{
    // A pending flag left set while the text was inactive would keep every
    // later change from asking again.
    mPending = false;
    // Leaving here keeps the text's offsets as they are, so a later request can still redraw from
    // them.
    if (!mText || !mText->IsActive())
        return;
    if (const std::int32_t top = mText->GetTopRedrawOffset(); top != -1) {
        mText->InvalidateDecorations(OVSPText::kDecorationsTop, top);
        mText->SetTopRedrawOffset(-1);
    }
    // Tested apart from the top offset, since either may be set without the other.
    if (const std::int32_t bottom = mText->GetBottomRedrawOffset(); bottom != -1) {
        mText->InvalidateDecorations(OVSPText::kDecorationsTopAndFooter, bottom);
        mText->InvalidateDecorations(OVSPText::kDecorationsMore, bottom);
        mText->SetBottomRedrawOffset(-1);
    }
}
