/*
 * Passes press, drag and release to the engine's tracking call, each with its point converted.
 * While the engine handles a press, SetAction may leave an action here; MouseDown then runs it and
 * sets a flag that silences drags until MouseUp clears it.
 */
#include "OVQuireMouseListener.h"

#include "OVDrawPrepper.h"
#include "OVMouseAction.h"
#include "OVMouseEvent.h"
#include "OVQuireText.h"
#include "OVSelectionRangeSpec.h"
#include "OVSentenceRangeSpec.h"
#include "QuireConversions.h"
#include "QuireMouse.h"

#include <utility>

OVQuireMouseListener::OVQuireMouseListener(OVQuireText* text) : mText(text), mActionRan(false)
{
    if (mText)
        mText->SetMouseListener(this);
}

OVQuireMouseListener::~OVQuireMouseListener() = default;

OVMouseListener* OVQuireMouseListener::MouseDown(const OVMouseEvent& event)
{
    if (!mText)
        return nullptr;
    OVDrawPrepper prepper(mText->GetDisplay(), true);
    // A click taken by a paragraph mark ends here, and the engine's tracking does not get this
    // press.
    if (mText->HitTestParagraphMarks(event.GetLocation(), event.GetClickCount()))
        return this;
    if (mAction) {
        mAction.reset();
        mActionRan = true;
    }
    const quire_point point = ToQuirePoint(event.GetLocation());
    quire_drag_select(mText->GetQuireRef(), &point, kQuireMouseDown, MouseModifiersToQuire(event),
                      0, true);
    // The engine may have reported a click on an embedded object, which left
    // its action here.
    if (mAction) {
        mActionRan = true;
        // Moved out of the member first, so that a SetAction call made during the run cannot
        // destroy the action that is running.
        const std::unique_ptr<OVMouseAction> action = std::move(mAction);
        action->Run(event);
    }
    mText->DidMouseDown(event);
    return this;
}

void OVQuireMouseListener::MouseDragged(const OVMouseEvent& event)
{
    if (!mText || mActionRan)
        return;
    OVDrawPrepper prepper(mText->GetDisplay(), true);
    const quire_point point = ToQuirePoint(event.GetLocation());
    quire_drag_select(mText->GetQuireRef(), &point, kQuireMouseStillDown,
                      MouseModifiersToQuire(event) | kDragBit, 0, true);
}

void OVQuireMouseListener::MouseUp(const OVMouseEvent& event)
{
    if (!mText)
        return;
    {
        OVDrawPrepper prepper(mText->GetDisplay(), true);
        const quire_point point = ToQuirePoint(event.GetLocation());
        quire_drag_select(mText->GetQuireRef(), &point, kQuireMouseUp, MouseModifiersToQuire(event),
                          0, true);
        const OVGenericRange<int> selection = mText->GetRange(OVSelectionRangeSpec());
        // Read after the engine has handled the release: an empty range such as 4 to 4 is an
        // insertion point, and Command widens it to its sentence.
        if (selection.mStart == selection.mEnd && event.IsCommandDown())
            mText->Select(OVSentenceRangeSpec(OVSelectionRangeSpec()), true);
    }
    mActionRan = false;
}

void OVQuireMouseListener::SetAction(std::unique_ptr<OVMouseAction> action)
{
    mAction = std::move(action);
}
