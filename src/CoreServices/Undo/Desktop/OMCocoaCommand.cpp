/*
 * Runs and validates a named action through the responder chain of a window. The command owns a
 * QAction that holds its title and id, and passes it along both when performing and when
 * validating. The first responder is looked up afresh on each call, so one command can meet
 * different chains over its life.
 */
#include "OMCocoaCommand.h"

#include "OMChain.h"
#include "OMCommandUIObject.h"
#include "OMStringConversion.h"
#include "OVCommandUIObject.h"

#include <QAction>
#include <QVariant>

#include <utility>

OMCocoaCommand::OMCocoaCommand(QWidget* window, std::string action, const std::string& title,
                               int commandId)
    : mWindow(window), mAction(std::move(action)), mMenuItem(std::make_unique<QAction>())
{
    OVCommandUIObject(new OMCommandUIObject(mMenuItem.get())).SetText(title);
    mMenuItem->setData(commandId);
}

// Defaulted here, where QAction is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
OMCocoaCommand::~OMCocoaCommand() = default;

std::string OMCocoaCommand::GetTitle() const
{
    return OMCommandUIObject(mMenuItem.get()).GetText();
}

QObject* OMCocoaCommand::GetFirstResponder() const
{
    // Without the leading :: the name would find this member function, which takes no argument.
    return ::GetFirstResponder(mWindow);
}

bool OMCocoaCommand::Execute()
{
    TryToPerform(GetFirstResponder(), mAction, mMenuItem.get());
    return true;
}

bool OMCocoaCommand::UpdateUI(OVCommandUIObject& item)
{
    QObject* first = GetFirstResponder();
    bool enabled = true;
    if (!ChainRespondsToSelector(first, mAction))
        enabled = false;
    else if (ChainRespondsToSelector(first, kValidateUserInterfaceItemAction))
        enabled = ValidateThroughChain(first, mMenuItem.get(), kValidateUserInterfaceItemAction);
    else if (ChainRespondsToSelector(first, kValidateMenuItemAction))
        enabled = ValidateThroughChain(first, mMenuItem.get(), kValidateMenuItemAction);
    item.SetEnabled(enabled);
    item.SetText(GetTitle());
    return true;
}
