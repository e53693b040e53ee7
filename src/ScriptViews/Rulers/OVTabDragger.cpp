/*
 * Carries one tab drag from press to release. Track names the tab, MouseDown makes a copy of it,
 * MouseDragged moves only the copy, and MouseUp compares the two places and sends the difference
 * to the ruler's client. The single instance holds one drag at a time, so a ruler that goes away
 * must be forgotten here.
 */
#include "OVTabDragger.h"

#include "OVMouseEvent.h"
#include "OVRuler.h"
#include "OVRulerClient.h"
#include "OVRulerEnvironment.h"
#include "OVRulerTab.h"
#include "OVSelectionRangeSpec.h"
#include "OVTabstop.h"
#include "RulerDrawing.h"
#include "StUndoGroup.h"

OVTabDragger& OVTabDragger::Instance()
{
    static OVTabDragger sDragger;
    return sDragger;
}

OVMouseListener* OVTabDragger::Track(OVRulerTab* tab)
{
    mTab = tab;
    return this;
}

OVMouseListener* OVTabDragger::MouseDown(const OVMouseEvent& /*event*/)
{
    OVRuler* ruler = mTab ? mTab->GetRuler() : nullptr;
    if (!ruler)
        return nullptr;
    // The copy is a full ruler tab: its constructor adds it to the same ruler, and resetting it
    // takes it off again.
    mCopy =
        std::make_unique<OVRulerTab>(mTab->GetEnvironment(), mTab->GetType(), mTab->GetPosition());
    mTab->SetDragging(true);
    ruler->ShowGuideAt(mTab->GetPosition());
    return this;
}

void OVTabDragger::MouseDragged(const OVMouseEvent& event)
{
    OVRuler* ruler = mCopy ? mCopy->GetRuler() : nullptr;
    if (!ruler)
        return;
    const OVGenericPoint<int> point = event.GetLocation();
    const OVGenericRect<int> rect = ruler->GetRulerRect();
    if (point.mY < rect.mY || point.mY >= rect.mY + rect.mHeight) {
        // Off the ruler: the tab is on its way out.
        if (mCopy->IsPlaced()) {
            ruler->HideGuide();
            mCopy->SetPosition(OVRulerTab::kNotPlaced);
            ruler->Redraw();
        }
        return;
    }
    // Snapping comes first, so the clamp has the last word. Mouse moves that end at the same place
    // cost no redraw.
    const double position = ruler->ClampToUsable(ruler->Snap(point.mX));
    if (position == mCopy->GetPosition())
        return;
    mCopy->SetPosition(position);
    ruler->Redraw();
    ruler->ShowGuideAt(position);
}

void OVTabDragger::MouseUp(const OVMouseEvent& /*event*/)
{
    OVRuler* ruler = mCopy ? mCopy->GetRuler() : nullptr;
    if (!ruler || !mTab) {
        mCopy.reset();
        mTab = nullptr;
        return;
    }
    ruler->HideGuide();
    const double from = mTab->GetPosition();
    const double to = mCopy->GetPosition();
    const int type = mTab->GetType();
    OVRulerClient* client = ruler->GetClient();
    // A tab from the well dropped off the ruler has -1 on both sides, so nothing is sent and no
    // undo step is made.
    if (from != to && client) {
        // The text answers with notifications that would rebuild the tabs
        // under the drag: they wait until it is over.
        ruler->HoldUpdates();
        {
            const OVSelectionRangeSpec selection;
            const bool placed = to >= 0.0;
            const bool wasPlaced = from >= 0.0;
            const int action =
                !placed ? kRemoveTabAction : (wasPlaced ? kMoveTabAction : kNewTabAction);
            StUndoGroup group(ruler->GetUndoable(), action);
            // A move is a clear and a set: from 1 inch to 1.5 inches, the stop at 72 points is
            // cleared and one is set at 108.
            if (wasPlaced)
                client->SetTabstop(OVTabstop(RulerInchesToPoints(from), kRulerNoTab, 1), selection);
            if (placed)
                client->SetTabstop(OVTabstop(RulerInchesToPoints(to), type, 1), selection);
            mTab->SetPosition(to);
            ruler->InvalidateMarkerRow();
        }
        // The drag state is dropped before the held updates are let go, since they may rebuild the
        // tabs and leave mTab pointing at nothing.
        mTab->SetDragging(false);
        mCopy.reset();
        mTab = nullptr;
        ruler->ReleaseUpdates();
        return;
    }
    mTab->SetDragging(false);
    mCopy.reset();
    mTab = nullptr;
}

void OVTabDragger::Forget(const OVRuler* ruler)
{
    if (mTab && mTab->GetEnvironment() && mTab->GetEnvironment()->mRuler == ruler) {
        mCopy.reset();
        mTab = nullptr;
    }
}
