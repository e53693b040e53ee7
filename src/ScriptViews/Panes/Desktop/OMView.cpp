#include "OMView.h"

#include "OVNotificationCenter.h"
#include "PaneNotifications.h"

namespace {

// The widget has its window's keyboard focus (is the window's first
// responder), whether the window is active or not.
bool IsFirstResponder(const QWidget* view)
{
    return view && view->window()->focusWidget() == view;
}

} // namespace

OMView::OMView(QWidget* controller) : mController(controller) {}

OMView::~OMView()
{
    // Deleting the controller takes it out of its parent too.
    delete mController.data();
}

void OMView::Refresh()
{
    if (QWidget* view = GetNativeView())
        view->update();
}

QWidget* OMView::GetNativeView() const
{
    return mController;
}

bool OMView::Activate()
{
    QWidget* view = GetNativeView();
    if (!view)
        return false;
    if (IsFirstResponder(view))
        return true;
    view->setFocus(Qt::OtherFocusReason);
    if (!IsFirstResponder(view))
        return false;
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
        centre->Post(kPaneActivatedNotification, static_cast<const void*>(GetDisplayPane()));
    return true;
}

void OMView::PrepareForSplit() {}

void OMView::ShowRuler(bool) {}

bool OMView::IsActive() const
{
    return IsFirstResponder(GetNativeView());
}

void OMView::EndEditing(OMView*) {}

void OMView::CopyStateFrom(OMView*) {}

void OMView::LayoutChanged() {}

void OMView::Hide()
{
    if (mController)
        mController->setVisible(false);
}

bool OMView::IsVisible() const
{
    // A widget is hidden until its parent shows; only an explicit hide
    // counts here.
    return mController &&
           !(mController->isHidden() && mController->testAttribute(Qt::WA_WState_ExplicitShowHide));
}
