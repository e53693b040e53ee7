#include "OMScriptView.h"

#include "OMDocument.h"
#include "OMQuireTextPP.h"
#include "OMQuireTextView.h"
#include "OVDrawPrepper.h"
#include "OVIgnoreUncapInParentheticals.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVQuireTextSpellMgr.h"
#include "OVSPAutoSpellChecker.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScribefillHandoff.h"
#include "OVTextNotifications.h"

OMScriptView::OMScriptView(OMQuireTextViewController* controller, OMDocument* document)
    : OMTextView(controller, document)
{
    OMScriptView::StartObserving();
    OMQuireTextPP* pane = GetTextPane();
    OVSPText* text = GetSPText();
    if (!pane)
        return;
    if (text) {
        // Lower-case words opening a parenthetical are how scripts are
        // written, not missing capitals.
        auto manager =
            std::make_shared<OVQuireTextSpellMgr>(text, new OVIgnoreUncapInParentheticals(text));
        mSpellChecker = std::make_shared<OVSPAutoSpellChecker>(text, manager);
        pane->SetAutoSpellChecker(mSpellChecker);
        if (OVSPDocument* document = GetSPDocument())
            document->SetSpellMgr(manager);
    }
    OVDrawPrepper lock(pane, true);
    pane->Invalidate();
}

OMScriptView::~OMScriptView()
{
    if (OMQuireTextPP* pane = GetTextPane())
        pane->ResetAutoSpellChecker();
    // A completion open in this pane ends with it.
    if (OVScribefillHandoff* handoff = OVScribefillHandoff::GetInstalled()) {
        if (GetSPText())
            handoff->CompleteSession();
        else
            handoff->Dismiss();
    }
}

void OMScriptView::StartObserving()
{
    OMTextView::StartObserving();
    OVNotificationCenter& centre = *OVNotificationCenter::Instance();
    if (OMQuireTextPP* pane = GetTextPane())
        centre.AddObserver(this, kSelectionChangedNotification,
                           static_cast<const void*>(static_cast<OVDisplayPane*>(pane)));
    if (OVSPText* text = GetSPText())
        centre.AddObserver(this, kUndoOccurredNotification,
                           static_cast<const void*>(static_cast<OVTextInterface*>(text)));
}

void OMScriptView::Notify(const OVNotification& notification)
{
    // A pane hidden in a closed half of the split view follows nothing.
    if (!IsVisible())
        return;
    if (notification.GetName() == kUndoOccurredNotification && !IsActive()) {
        // The undo ran in the other pane and moved the text's selection.
        if (OMQuireTextPP* pane = GetTextPane())
            pane->SyncSelection();
        return;
    }
    OMTextView::Notify(notification);
}

void OMScriptView::CopyStateFrom(OMView* pane)
{
    auto* other = dynamic_cast<OMTextView*>(pane);
    if (!other || other->GetPanelType() != kScriptPanel)
        return;
    OMQuireTextPP* mine = GetTextPane();
    OMQuireTextPP* theirs = other->GetTextPane();
    if (!mine || !theirs)
        return;
    const OVGenericPoint<int> place = theirs->GetScrollPosition();
    mine->SetScrollPosition(place);
    // The text scrolls to a surface's origin when it binds it: the new
    // half's surface, which the text has not drawn in yet, is given the
    // place once so that it shows it. A pane the text draws in keeps its
    // surface's origin to the text's own scroll.
    if (OMQuireTextView* view = mine->GetView())
        view->GetPaintSurface().SetOrigin(place);
}

void OMScriptView::LayoutChanged()
{
    OMQuireTextPP* pane = GetTextPane();
    if (!pane)
        return;
    OVDrawPrepper lock(pane, true);
    pane->ScrollPositionDidChange();
}

OVDocument* OMScriptView::GetDocument()
{
    OMDocument* document = OMTextView::GetDocument();
    return document ? document->GetDocument() : nullptr;
}

OVSPDocument* OMScriptView::GetSPDocument() const
{
    OMDocument* document = OMTextView::GetDocument();
    return document ? dynamic_cast<OVSPDocument*>(document->GetDocument()) : nullptr;
}

OVSPText* OMScriptView::GetSPText() const
{
    return dynamic_cast<OVSPText*>(GetMultiPageText());
}
