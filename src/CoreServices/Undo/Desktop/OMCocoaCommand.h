#pragma once

#include "OVCommandImp.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <string>

class QAction;

// A standard menu action (cut:, copy:, undo: ..., or the performCommand: of
// a menu item) as a command, so that cross-platform code can run and
// validate it through the responder chain of a window.
class OMCocoaCommand : public OVCommandImp
{
public:
    // The command's own menu item carries the title and the command id.
    OMCocoaCommand(QWidget* window, std::string action, const std::string& title,
                   int commandId = 0);
    ~OMCocoaCommand() override;

    // Sends the action up the chain from the window's first responder;
    // answers true whether or not a link took it.
    bool Execute() override;
    // Disabled when no link takes the action; otherwise the first link that
    // validates (validateUserInterfaceItem:, else validateMenuItem:) decides,
    // and without one the command is enabled. The item always gets the
    // command's title. Answers true.
    bool UpdateUI(OVCommandUIObject& item) override;

    const std::string& GetAction() const { return mAction; }
    std::string GetTitle() const;
    QAction* GetMenuItem() const { return mMenuItem.get(); }
    QWidget* GetWindow() const { return mWindow; }

protected:
    // Where the window's actions go first; null without a window.
    QObject* GetFirstResponder() const;

private:
    QPointer<QWidget> mWindow;
    std::string mAction;
    std::unique_ptr<QAction> mMenuItem;
};
