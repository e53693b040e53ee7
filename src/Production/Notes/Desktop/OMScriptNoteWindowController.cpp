/*
 * Hosts the note's editing view in a window and routes commands, activation and closing. Actions
 * go first to the stopped commands and reach the base class only when those do not claim them. A
 * close by the user is passed on to the note manager, while a takedown by the owner clears the
 * manager beforehand, so it is not told again.
 */
#include "OMScriptNoteWindowController.h"

#include "OMQuireTextView.h"
#include "OMScriptNoteViewController.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVScriptNoteMgr.h"

#include <QCloseEvent>
#include <QEvent>
#include <QVBoxLayout>

OMScriptNoteWindowController::OMScriptNoteWindowController(OMDocument* document, QWidget* parent)
    : OMQuireWindowController(document, parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

OMScriptNoteWindowController::~OMScriptNoteWindowController() = default;

void OMScriptNoteWindowController::SetQuireText(const std::shared_ptr<OVQuireText>& text)
{
    mText = text;
    // The old view goes before the new one is built; on the first call the pointer is null and the
    // delete does nothing. Qt drops a deleted widget from its layout by itself.
    delete mViewController;
    mViewController = new OMScriptNoteViewController(text, this);
    layout()->addWidget(mViewController);
    if (OMQuireTextView* view = mViewController->GetQuireTextView())
        view->setFocus();
}

bool OMScriptNoteWindowController::RespondsToAction(const std::string& action) const
{
    return mStoppedCommands.RespondsToAction(action) ||
           OMQuireWindowController::RespondsToAction(action);
}

bool OMScriptNoteWindowController::PerformAction(const std::string& action, QAction* item)
{
    if (mStoppedCommands.RespondsToAction(action))
        return mStoppedCommands.PerformAction(action, item);
    return OMQuireWindowController::PerformAction(action, item);
}

bool OMScriptNoteWindowController::UpdateCommand(OVCommandUIObject& command)
{
    return mStoppedCommands.UpdateCommand(command);
}

void OMScriptNoteWindowController::changeEvent(QEvent* event)
{
    OMQuireWindowController::changeEvent(event);
    // Qt sends this event when the window loses activation too, so the active state is tested as
    // well.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || !mText)
        return;
    update();
    mText->SetSelection(OVRangeSpec(0), true);
}

void OMScriptNoteWindowController::closeEvent(QCloseEvent* event)
{
    OMQuireWindowController::closeEvent(event);
    // The manager writes the text back, then takes the window down.
    if (OVScriptNoteMgr* manager = mScriptNoteMgr) {
        // Cleared before the call, so a further close event during the takedown does not reach the
        // manager twice.
        mScriptNoteMgr = nullptr;
        manager->CloseOmittedSceneWindow();
    }
}
