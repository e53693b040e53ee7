#pragma once

#include "OVContextMenuImp.h"

#include <QPoint>

class OMQuireTextView;
class OVQuireText;

// The context menu of a text view, made for one context click: the
// selection first follows the click, then the items come from the state of
// the Edit (-4) and Production (-7) menus and the paragraph under the caret,
// and the chosen one runs through the pane's command factory, else the main
// menu's item, else (the cue extensions) up the window's chain.
class OMTextContextMenu
{
public:
    // Ids of the items of its own.
    static constexpr int kEditMenuTag = -4;
    static constexpr int kProductionMenuTag = -7;
    static constexpr int kSynonymsId = 1;
    static constexpr int kFirstExtensionId = 1505;
    static constexpr int kLastExtensionId = 1509;

    // The click in the view's window's coordinates.
    OMTextContextMenu(OMQuireTextView& view, const QPoint& windowPoint);

    // Adjusts the selection, builds the items, shows them and runs the
    // choice.
    void Show();

    // A word outside the selection becomes the selection; a click past a
    // paragraph's text puts the caret at its end. Nothing changes for a
    // click outside the text, on the selection, or in a secure text.
    void AdjustSelectionForClick();
    OVContextMenuItems BuildItems() const;
    // Offers the id to the pane's command factory, then to the main menu,
    // then sends a cue extension's action up the chain.
    void RunChoice(int commandId) const;

    // Installs the menu as every text view's context menu, and the Dual
    // Dialogue rule of the views: a script in front whose caret stands on a
    // block or a Character paragraph with text.
    static void Install();
    static void Remove();
    // The Dual Dialogue rule for the view's text.
    static bool CanToggleDualDialogue(OMQuireTextView& view);

private:
    OVQuireText* GetText() const;

    OMQuireTextView& mView;
    QPoint mWindowPoint;
};
