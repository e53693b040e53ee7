/*
 * Turns a mouse drag on an indent marker into a paragraph change. Track records the marker,
 * MouseDown makes copies and reads the paragraph, MouseDragged moves only the copies, and MouseUp
 * writes the result to the client and clears the state through Finish. The real marker keeps its
 * starting place throughout the drag, so release can compare start and end. One shared instance
 * holds this state, so it serves one drag at a time.
 */
#include "OVMarginMarkerDragger.h"

#include "OVMouseEvent.h"
#include "OVRuler.h"
#include "OVRulerClient.h"
#include "OVRulerEnvironment.h"
#include "OVRulerMarginMarker.h"
#include "OVSelectionRangeSpec.h"
#include "RulerDrawing.h"
#include "StUndoGroup.h"

#include <algorithm>

OVMarginMarkerDragger& OVMarginMarkerDragger::Instance()
{
    static OVMarginMarkerDragger sDragger;
    return sDragger;
}

OVMouseListener* OVMarginMarkerDragger::Track(OVRulerMarginMarker* marker,
                                              OVRulerMarginMarker* companion)
{
    mMarker = marker;
    mCompanion = companion;
    mTogether = companion != nullptr;
    return this;
}

OVMouseListener* OVMarginMarkerDragger::MouseDown(const OVMouseEvent& /*event*/)
{
    OVRuler* ruler = mMarker ? mMarker->GetRuler() : nullptr;
    if (!ruler || !ruler->GetClient())
        return nullptr;
    // The copy shares the marker's environment, so it finds the same ruler and uses the same pixel
    // geometry.
    mCopy = std::make_unique<OVRulerMarginMarker>(mMarker->GetEnvironment(), mMarker->GetKind(),
                                                  mMarker->GetGroup());
    mCopy->SetPosition(mMarker->GetPosition());
    mMarker->SetDragging(true);
    if (mTogether) {
        mCompanionCopy = std::make_unique<OVRulerMarginMarker>(
            mCompanion->GetEnvironment(), mCompanion->GetKind(), mCompanion->GetGroup());
        mCompanionCopy->SetPosition(mCompanion->GetPosition());
        mCompanion->SetDragging(true);
    }
    mSpec = ruler->GetClient()->GetParagraphSpec(OVSelectionRangeSpec());
    ruler->ShowGuideAt(mMarker->GetPosition());
    return this;
}

// Keeps at least an inch between the right indent and the left-hand markers. Indents are in
// points, and the first indent counts from the left one. With right 432, left 72 and first 36, the
// left marker alone stops at 5 inches, and the right marker stops at max(2.0, 2.5) = 2.5.
double OVMarginMarkerDragger::ApplyKindLimit(double inches) const
{
    const double left = mSpec.GetLeftIndent() / 72.0;
    const double right = mSpec.GetRightIndent() / 72.0;
    const double first = mSpec.GetFirstIndent() / 72.0;
    switch (mMarker->GetKind()) {
    case OVRulerMarginMarker::kLeftIndent:
        // With a positive first indent the companion stands further right, so it is the one that
        // must keep the inch: 6 - 1 - 0.5 = 4.5.
        if (mTogether && mSpec.GetFirstIndent() > 0)
            return std::min(inches, right - 1.0 - first);
        return std::min(inches, right - 1.0);
    case OVRulerMarginMarker::kFirstLineIndent:
        return std::min(inches, right - 1.0);
    default:
        return std::max({inches, left + 1.0, left + first + 1.0});
    }
}

void OVMarginMarkerDragger::MouseDragged(const OVMouseEvent& event)
{
    OVRuler* ruler = mCopy ? mCopy->GetRuler() : nullptr;
    if (!ruler)
        return;
    // The clamp comes last, so the end zones win over both the snap and the kind's limit.
    const double position =
        ruler->ClampToUsable(ApplyKindLimit(ruler->Snap(event.GetLocation().mX)));
    if (position == mCopy->GetPosition())
        return;
    // Taken before the copy moves. The companion shifts by the same amount, which keeps the first
    // indent unchanged: left 1.0 to 1.5 takes a first line at 1.25 to 1.75.
    const double distance = position - mCopy->GetPosition();
    mCopy->SetPosition(position);
    if (mCompanionCopy)
        mCompanionCopy->SetPosition(mCompanionCopy->GetPosition() + distance);
    ruler->Redraw();
    ruler->ShowGuideAt(position);
}

void OVMarginMarkerDragger::MouseUp(const OVMouseEvent& /*event*/)
{
    OVRuler* ruler = mCopy ? mCopy->GetRuler() : nullptr;
    OVRulerClient* client = ruler ? ruler->GetClient() : nullptr;
    if (!client) {
        Finish();
        return;
    }
    ruler->HideGuide();
    const double from = mMarker->GetPosition();
    const double to = mCopy->GetPosition();
    // A press without movement skips the paragraph change and so leaves no undo step.
    if (from != to) {
        const OVSelectionRangeSpec selection;
        OVParagraphDesc desc;
        switch (mMarker->GetKind()) {
        case OVRulerMarginMarker::kLeftIndent:
            desc.SetLeftIndent(RulerInchesToPoints(to));
            if (mTogether) {
                desc.SetFirstIndent(RulerInchesToPoints(mCompanionCopy->GetPosition() - to));
            } else {
                // The first line stays where it stood.
                const int current = client->GetParagraphSpec(selection).GetFirstIndent();
                // Left at 72 points with first 36 puts the first line at 108; moving left to 1.5
                // inches gives 72 + 36 - 108 = 0, still 108.
                desc.SetFirstIndent(static_cast<int>(72.0 * from) + current -
                                    static_cast<int>(72.0 * to));
            }
            break;
        case OVRulerMarginMarker::kRightIndent:
            desc.SetRightIndent(RulerInchesToPoints(to));
            break;
        default:
            desc.SetFirstIndent(RulerInchesToPoints(to) -
                                client->GetParagraphSpec(selection).GetLeftIndent());
            break;
        }
        // Held until Finish has dropped the copies, so an update asked for by the paragraph change
        // runs once, on settled markers.
        ruler->HoldUpdates();
        mMarker->SetPosition(to);
        if (mTogether)
            mCompanion->SetPosition(mCompanionCopy->GetPosition());
        {
            StUndoGroup group(ruler->GetUndoable(), kIndentAction);
            client->SetParagraphSpec(desc, selection);
        }
        Finish();
        ruler->InvalidateMarkerRow();
        ruler->ReleaseUpdates();
        return;
    }
    Finish();
    ruler->InvalidateMarkerRow();
}

void OVMarginMarkerDragger::Finish()
{
    if (mMarker)
        mMarker->SetDragging(false);
    if (mCompanion)
        mCompanion->SetDragging(false);
    mCopy.reset();
    mCompanionCopy.reset();
    mMarker = nullptr;
    mCompanion = nullptr;
    mTogether = false;
}

// The ruler's destructor clears mValid before this call, so the match goes by the mRuler pointer.
// The pointers are dropped here because the markers they name are destroyed next.
void OVMarginMarkerDragger::Forget(const OVRuler* ruler)
{
    if (mMarker && mMarker->GetEnvironment() && mMarker->GetEnvironment()->mRuler == ruler) {
        mCopy.reset();
        mCompanionCopy.reset();
        mMarker = nullptr;
        mCompanion = nullptr;
        mTogether = false;
    }
}
