/*
 * Maps command ids to action names and builds commands for a window. Undo and Redo are built
 * without consulting the menu bar; another id needs an entry there, which gives the title.
 * SetMainMenu must therefore come before CreateCocoaCommand for those ids, or the answer is null.
 */
#include "OMCocoaCommands.h"

#include "OMCocoaCommand.h"
#include "OMCommandUIObject.h"
#include "OMUndoRedoCocoaCommand.h"
#include "OVUndoCmdHandler.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace {

QPointer<QMenuBar>& MainMenu()
{
    // QPointer turns null when the menu bar is destroyed, so GetMainMenu then answers null and not
    // a dangling pointer.
    static QPointer<QMenuBar> sMainMenu;
    return sMainMenu;
}

// The first entry of a submenu of the menu bar whose tag is the id.
QAction* FindMenuEntry(QMenuBar& menuBar, int commandId)
{
    // Goes one level deep: the entries of a menu nested inside a submenu are not searched, and a
    // top-level item without a menu is skipped.
    for (QAction* item : menuBar.actions()) {
        QMenu* submenu = item->menu();
        if (!submenu)
            continue;
        for (QAction* entry : submenu->actions())
            if (OMCommandUIObject(entry).GetTag() == commandId)
                return entry;
    }
    return nullptr;
}

} // namespace

std::string GetActionForCommandId(int commandId)
{
    switch (commandId) {
    case OVUndoCmdHandler::kUndoCommandId:
        return "undo:";
    case OVUndoCmdHandler::kRedoCommandId:
        return "redo:";
    case 12:
        return "cut:";
    case 13:
        return "copy:";
    case 14:
        return "paste:";
    case 15:
        return "delete:";
    case 16:
        return "selectAll:";
    default:
        return "performCommand:";
    }
}

void SetMainMenu(QMenuBar* menuBar)
{
    MainMenu() = menuBar;
}

QMenuBar* GetMainMenu()
{
    return MainMenu();
}

std::unique_ptr<OMCocoaCommand> CreateCocoaCommand(int commandId, QWidget* window)
{
    if (commandId == OVUndoCmdHandler::kUndoCommandId)
        return std::make_unique<OMUndoRedoCocoaCommand>(window, "undo:", "Undo", commandId);
    if (commandId == OVUndoCmdHandler::kRedoCommandId)
        return std::make_unique<OMUndoRedoCocoaCommand>(window, "redo:", "Redo", commandId);
    QMenuBar* menuBar = GetMainMenu();
    if (!menuBar)
        return nullptr;
    QAction* entry = FindMenuEntry(*menuBar, commandId);
    if (!entry)
        return nullptr;
    // For id 12 this pairs "cut:" with the entry's present text. The title is copied into the
    // command's own item, so renaming the entry later does not change it.
    return std::make_unique<OMCocoaCommand>(window, GetActionForCommandId(commandId),
                                            OMCommandUIObject(entry).GetText(), commandId);
}
