/*
 * Turns the messages of the pane's in-place edit into calls on the pane. The names listed in the
 * constructor and the branches in HandleMessage must stay in step.
 */
#include "OVScenePaneEditorMessageHandler.h"

#include "OVMessage.h"
#include "OVQuireTextEdit.h"
#include "OVScenePane.h"
#include "OVTabKeyMessage.h"

OVScenePaneEditorMessageHandler::OVScenePaneEditorMessageHandler(OVScenePane* owner) : mOwner(owner)
{
    mMessageNames = {OVQuireTextEdit::kLoseFocusMessage, OVQuireTextEdit::kEscapeKeyMessage,
                     OVTabKeyMessage::kName, OVQuireTextEdit::kEditModifiedMessage};
}

OVScenePaneEditorMessageHandler::~OVScenePaneEditorMessageHandler() = default;

void OVScenePaneEditorMessageHandler::HandleMessage(const OVMessage& message)
{
    const std::string name = message.GetName();
    if (name == OVQuireTextEdit::kLoseFocusMessage || name == OVQuireTextEdit::kEscapeKeyMessage) {
        mOwner->EndEditing();
    } else if (name == OVTabKeyMessage::kName) {
        const auto* tab = dynamic_cast<const OVTabKeyMessage*>(&message);
        // A message with the Tab name but of another type moves forward, like Tab without Shift.
        if (tab != nullptr && tab->IsShiftDown())
            mOwner->TabToPreviousField();
        else
            mOwner->TabToNextField();
        // The current scene is read after the move, so the pane scrolls to where the edit went.
        mOwner->ScrollToItem(mOwner->GetCurrentScene());
    } else if (name == OVQuireTextEdit::kEditModifiedMessage) {
        mOwner->SetModified();
    }
}
