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
#include <QKeySequence>
#include <QTest>
#include <QWidget>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

// A probe's check: whether it held, and what.
using ProbeCheck = std::function<void(bool, const std::string&)>;

// The program's first open document, null when none is open.
inline OMNSDocument* FrontProbeDocument()
{
    const auto& documents = OMDocumentController::Instance()->GetDocuments();
    return documents.empty() ? nullptr : documents.front();
}

// The front script as the program opened it at start-up.
struct FrontProbeScript
{
    OMNSDocument* mDocument = nullptr;
    QWidget* mWindow = nullptr;
    OMQuireTextView* mView = nullptr;
    OMSPDocument* mScript = nullptr;
    bool mActive = false;
};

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

// Lets the start-up settle, then makes the front script's window the
// active one.
inline FrontProbeScript OpenFrontProbeScript()
{
    SettleProbeEvents();
    FrontProbeScript front;
    front.mDocument = FrontProbeDocument();
    front.mWindow = front.mDocument ? front.mDocument->GetWindowWidget() : nullptr;
    front.mActive = front.mWindow && ActivateProbeWindow(front.mWindow);
    front.mView = FindProbeWidget<OMQuireTextView>(front.mWindow);
    front.mScript = ProbeSPDocument(front.mDocument);
    return front;
}

// The front script opened as above, `check` hearing whether its window is
// active and has a text view on a script.
inline FrontProbeScript CheckFrontProbeScript(const ProbeCheck& check)
{
    const FrontProbeScript front = OpenFrontProbeScript();
    check(front.mActive, "the untitled script's window is active");
    check(front.mView && front.mScript, "the script's window has a text view");
    return front;
}

// The window pictured to the file the environment variable names, when it
// names one.
inline void SaveProbeShot(QWidget* window, const char* variable, const ProbeCheck& check)
{
    const char* shot = std::getenv(variable);
    if (!shot || !window)
        return;
    check(window->grab().save(QString::fromUtf8(shot)),
          std::string("the window was saved to ") + shot);
}

// Save As to the file, a new window so that the program stays up, the
// script closed, and the file opened again from the new window; the
// reopened document, null when there was no window to open it from or it
// did not open.
inline OMNSDocument* ReopenProbeScriptAs(OMNSDocument* document, QWidget* window,
                                         const std::filesystem::path& file, const ProbeCheck& check)
{
    ActivateProbeWindow(window);
    AnswerProbeFilePanelWith(file, check);
    QTest::keySequence(window, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    SettleProbeEvents();
    check(std::filesystem::exists(file), "Save As wrote the script");
    ActivateProbeWindow(window);
    QTest::keySequence(window, QKeySequence(Qt::CTRL | Qt::Key_N));
    SettleProbeEvents();
    ActivateProbeWindow(window);
    QTest::keySequence(window, QKeySequence(Qt::CTRL | Qt::Key_W));
    SettleProbeEvents();
    check(!OMDocumentController::Instance()->IsOpen(document), "the script closed");
    OMNSDocument* other = FrontProbeDocument();
    QWidget* otherWindow = other ? other->GetWindowWidget() : nullptr;
    if (!otherWindow)
        return nullptr;
    ActivateProbeWindow(otherWindow);
    AnswerProbeFilePanelWith(file, check);
    QTest::keySequence(otherWindow, QKeySequence(Qt::CTRL | Qt::Key_O));
    SettleProbeEvents();
    OMNSDocument* reopened = OMDocumentController::Instance()->FindDocument(file.string());
    check(reopened != nullptr, "the saved script opened again");
    return reopened;
}
