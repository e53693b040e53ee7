/*
 * Connects a pane to its text view controller and answers questions about the pane by asking that
 * controller each time, keeping no pointer to the text, the editing view or the ruler. Without a
 * controller of the right type the getters give null and the actions do nothing. Notifications run
 * the other way: the constructor registers for them, Notify acts on the pane switch, and the
 * destructor unregisters.
 */
#include "OMTextView.h"

#include "OMQuireTextPP.h"
#include "OMQuireTextView.h"
#include "OMQuireTextViewController.h"
#include "OMRuler.h"
#include "OVMultiPageText.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVTextNotifications.h"

namespace {

constexpr const char* kSwitchDocumentPane = "Switch Document Pane";

} // namespace

OMTextView::OMTextView(OMQuireTextViewController* controller, OMDocument* document)
    : OMView(controller), mDocument(document)
{
    // Virtual calls made in a constructor do not reach a derived class, and the qualified name
    // makes that plain: an override of StartObserving is not run from here.
    OMTextView::StartObserving();
    if (OMQuireTextPP* pane = GetTextPane())
        pane->StartObserving();
}

OMTextView::~OMTextView()
{
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
        centre->RemoveObserver(this, std::string());
}

OMQuireTextViewController* OMTextView::GetTextController() const
{
    return dynamic_cast<OMQuireTextViewController*>(GetController());
}

std::int16_t OMTextView::GetPanelType() const
{
    return kScriptPanel;
}

OMQuireTextPP* OMTextView::GetTextPane() const
{
    const OMQuireTextViewController* controller = GetTextController();
    return controller ? controller->GetDisplayPane() : nullptr;
}

OVDisplayPane* OMTextView::GetDisplayPane()
{
    return GetTextPane();
}

void OMTextView::Refresh()
{
    if (OMQuireTextPP* pane = GetTextPane())
        pane->Invalidate();
}

QWidget* OMTextView::GetNativeView() const
{
    const OMQuireTextViewController* controller = GetTextController();
    return controller ? controller->GetQuireTextView() : nullptr;
}

OVRuler* OMTextView::GetRuler() const
{
    OMQuireTextViewController* controller = GetTextController();
    return controller ? controller->GetRuler() : nullptr;
}

void OMTextView::ShowRuler(bool show)
{
    if (OMQuireTextViewController* controller = GetTextController())
        controller->ShowHideRuler(show);
}

bool OMTextView::IsActive() const
{
    const OMQuireTextViewController* controller = GetTextController();
    return controller && controller->GetQuireTextView()->IsFirstResponder();
}

void OMTextView::Notify(const OVNotification& notification)
{
    // Scroll position notifications arrive here too, but this class does nothing with them.
    if (notification.GetName() == kSwitchDocumentPane)
        Activate();
}

void OMTextView::StartObserving()
{
    // Each sender is cast to its base type before it becomes a void pointer. A base part can lie
    // at another address than the whole object, so the pointer must be formed from the same type
    // the poster uses.
    OVNotificationCenter& centre = *OVNotificationCenter::Instance();
    // Registrations for one sender only: without a text or a pane there is
    // nothing to follow.
    if (OVMultiPageText* text = GetMultiPageText())
        centre.AddObserver(this, kScrollPositionChangedNotification,
                           static_cast<const void*>(static_cast<OVTextInterface*>(text)));
    if (OMQuireTextPP* pane = GetTextPane())
        centre.AddObserver(this, kSwitchDocumentPane,
                           static_cast<const void*>(static_cast<OVDisplayPane*>(pane)));
}

OVMultiPageText* OMTextView::GetMultiPageText() const
{
    // The temporary shared pointer ends with this call, so the result owns nothing and is good
    // only while something else keeps the text.
    return GetQuireText().get();
}

std::shared_ptr<OVMultiPageText> OMTextView::GetQuireText() const
{
    const OMQuireTextViewController* controller = GetTextController();
    return controller ? std::dynamic_pointer_cast<OVMultiPageText>(controller->GetQuireText())
                      : nullptr;
}
