/*
 * Keeps the one speech panel and ties its player to its window. Show makes the panel on first use
 * and records it in a file-level pointer, which DeleteInstance and the destructor clear.
 * Notifications come in through Notify and end in the window's UpdateButtons, which reads the
 * player back through the panel, so the player must exist before the window and outlive it.
 */
#include "OMSpeechControlDialog.h"

#include "OMSpeechControlDialogController.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVTextToSpeechEngine.h"
#include "OVTextToSpeechPlayer.h"

#include <QPointer>
#include <QTimer>

namespace {

OMSpeechControlDialog* sSpeechControlDialog = nullptr;

constexpr const char* kSpeechPanelFinishedSpeaking = "Finished Speaking";
constexpr const char* kSpeechPanelTextPaneDestroyed = "Text Pane Destroyed";

} // namespace

OMSpeechControlDialog::OMSpeechControlDialog()
{
    sSpeechControlDialog = nullptr;
    if (OVTextToSpeechEngine::HasInstance())
        mPlayer = std::make_shared<OVTextToSpeechPlayer>();
    // The window's constructor already calls UpdateButtons, which asks this object for its player,
    // so mPlayer has to be set first.
    mController = std::make_unique<OMSpeechControlDialogController>(*this);
    OVNotificationCenter* centre = OVNotificationCenter::Instance();
    centre->AddObserver(this, kSpeechPanelFinishedSpeaking);
    centre->AddObserver(this, kSpeechPanelTextPaneDestroyed);
}

OMSpeechControlDialog::~OMSpeechControlDialog()
{
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
        centre->RemoveObserver(this, std::string());
    // Closing a visible window stops the reading through hideEvent, which still needs mPlayer;
    // hence the player is released last.
    mController->close();
    mController.reset();
    if (sSpeechControlDialog == this)
        sSpeechControlDialog = nullptr;
    mPlayer.reset();
}

void OMSpeechControlDialog::Notify(const OVNotification& notification)
{
    if (notification.GetName() == kSpeechPanelTextPaneDestroyed) {
        // The pane is half gone while it says so: the player forgets it
        // now, the buttons follow as soon as it has gone.
        QPointer<OMSpeechControlDialogController> controller = mController.get();
        // A zero timer runs once control is back in the event loop; Qt drops it if the window is
        // destroyed first.
        QTimer::singleShot(0, controller, [controller] {
            if (controller)
                controller->UpdateButtons();
        });
        return;
    }
    mController->UpdateButtons();
}

void OMSpeechControlDialog::Show()
{
    if (!sSpeechControlDialog)
        sSpeechControlDialog = new OMSpeechControlDialog;
    OMSpeechControlDialogController* window = sSpeechControlDialog->GetController();
    window->show();
    window->raise();
    window->activateWindow();
    window->UpdateButtons();
}

void OMSpeechControlDialog::DeleteInstance()
{
    delete sSpeechControlDialog;
    sSpeechControlDialog = nullptr;
}

OMSpeechControlDialog* OMSpeechControlDialog::GetInstance()
{
    return sSpeechControlDialog;
}
