#pragma once

// The steps the scene-pane probes share: the front script's window, scenes
// typed into it, its panes, a card clicked and a menu command run.

#include "OMCommandRouting.h"
#include "OMDocumentController.h"
#include "OMGridView.h"
#include "OMNSDocument.h"
#include "OMQuireTextView.h"
#include "OMSPDocument.h"
#include "OMSPWindow.h"
#include "OMSplitView.h"
#include "OVView.h"
#include "ProgramProbe.h"

#include <QAction>
#include <QTest>
#include <QWidget>

#include <cstdint>
#include <initializer_list>

// The program's first open document, null when none is open.
inline OMNSDocument* FrontProbeDocument()
{
    const auto& documents = OMDocumentController::Instance()->GetDocuments();
    return documents.empty() ? nullptr : documents.front();
}

// The document's script side, null for a document of another kind.
inline OMSPDocument* ProbeSPDocument(const OMNSDocument* document)
{
    return document ? dynamic_cast<OMSPDocument*>(document->GetOMDocument()) : nullptr;
}

// The split view of the script's window, null when it has none.
inline OMSplitView* ProbeSplitView(const OMNSDocument* document)
{
    OMSPDocument* script = ProbeSPDocument(document);
    OMSPWindow* window = script ? script->GetSPWindow() : nullptr;
    return window ? window->GetSplitView() : nullptr;
}

// The pane's kind, no panel for no pane.
inline std::int16_t ProbePaneType(OVView* pane)
{
    return pane ? pane->GetPanelType() : OVView::kNoPanel;
}

// Types one scene a heading: the heading, a return, the action line, two
// returns; then lets the program catch up.
inline void TypeProbeScenes(OMQuireTextView* view, std::initializer_list<const char*> headings,
                            const char* action)
{
    view->setFocus();
    for (const char* heading : headings) {
        QTest::keyClicks(view, heading);
        QTest::keyClick(view, Qt::Key_Return);
        QTest::keyClicks(view, action);
        QTest::keyClick(view, Qt::Key_Return);
        QTest::keyClick(view, Qt::Key_Return);
    }
    SettleProbeEvents();
}

// Runs the window's menu-bar item of the command id as a choice from the
// menu would; false when the menu bar has none.
inline bool RunProbeMenuItem(QWidget* window, int commandId)
{
    QAction* item = FindProbeMenuItem(window, commandId);
    if (!item)
        return false;
    PerformMenuItem(*item, window);
    SettleProbeEvents();
    return true;
}

// A left click on the card of that index.
inline void ClickProbeCard(OMGridView& grid, unsigned card)
{
    QTest::mouseClick(&grid, Qt::LeftButton, Qt::NoModifier,
                      grid.RectForCellAtIndex(card).center());
    SettleProbeEvents();
}
