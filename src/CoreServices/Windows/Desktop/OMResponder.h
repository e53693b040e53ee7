#pragma once

#include <string>

class OMUndoManager;
class QAction;

// A link of the responder chain that is one of the program's own objects: a
// QObject (a view, a window, a controller) that also derives from this. The
// chain runs from the window's focus widget up through its parents; standard
// Qt widgets take part through their slots (cut(), copy(), paste(),
// selectAll(), undo(), redo()).
//
// Actions are named as the menu actions are: "undo:", "redo:", "cut:",
// "copy:", "paste:", "delete:", "selectAll:", "performCommand:", and the two
// validators "validateUserInterfaceItem:" and "validateMenuItem:".
class OMResponder
{
public:
    OMResponder() = default;
    virtual ~OMResponder();

    OMResponder(const OMResponder&) = delete;
    OMResponder& operator=(const OMResponder&) = delete;

    // Whether this responder takes the action.
    virtual bool RespondsToAction(const std::string& action) const = 0;
    // Runs the action. The item is the menu item that stands for the
    // command; its data holds the command id. For a validator the answer is
    // whether the item is enabled; for the other actions, whether the
    // command was carried out.
    virtual bool PerformAction(const std::string& action, QAction* item) = 0;
    // The undo manager this responder works with, when it has its own.
    virtual OMUndoManager* GetUndoManager() const;
};
