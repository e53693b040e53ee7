#include "OMRTView.h"

#include "OMQuireTextViewController.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVQuireText.h"
#include "OVRuler.h"
#include "OVTextNotifications.h"

#include <memory>
#include <string>

namespace {

// What the text posts when it changes in a way the ruler may show. A
// paragraph's new indents or tabs announce only the scroll check.
constexpr const char* kRulerChanges[] = {kTextChangedNotification, kFontChangedNotification,
                                         kCheckMaxScrollNotification};

} // namespace

OMRTView::OMRTView(OMQuireTextViewController* controller) : OMTextView(controller, nullptr)
{
    OVTimeHandler::Schedule(this, OVTimeHandler::GetTicks());
    const OMQuireTextViewController* shown = GetTextController();
    const std::shared_ptr<OVQuireText> text = shown ? shown->GetQuireText() : nullptr;
    if (OVNotificationCenter* centre = OVNotificationCenter::Instance(); text && centre)
        for (const char* name : kRulerChanges)
            centre->AddObserver(
                this, name, static_cast<const void*>(static_cast<OVTextInterface*>(text.get())));
}

OMRTView::~OMRTView()
{
    // Before the view goes: the handler must not run into a half-gone pane.
    OVTimeHandler::Cancel(this);
}

void OMRTView::OnTime()
{
    // The ruler takes the paragraph settings at the selection from the text.
    if (OVRuler* ruler = GetRuler())
        ruler->Update();
}

void OMRTView::Notify(const OVNotification& notification)
{
    const std::string name = notification.GetName();
    for (const char* change : kRulerChanges) {
        if (name == change) {
            // Many changes in one go are followed once.
            OVTimeHandler::Schedule(this, OVTimeHandler::GetTicks());
            return;
        }
    }
    OMTextView::Notify(notification);
}
