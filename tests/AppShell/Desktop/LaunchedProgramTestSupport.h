#pragma once

// The program's documents on the launched application: its delegate, display
// manager and menu bars, taken down again in the order the program quits.

#include "OMAppDelegate.h"
#include "OMCocoaCommands.h"
#include "OMDocument.h"
#include "OMDocumentWindow.h"
#include "OMNSDocument.h"
#include "OMOrvaneApp.h"
#include "OMQuireTextView.h"
#include "OVSPDocument.h"
#include "OVScript.h"
#include "OVTextDisplay.h"
#include "ProgramDocumentTestSupport.h"

#include <QApplication>
#include <QWidget>

#include <memory>

class LaunchedProgramTest : public ProgramDocumentTest
{
protected:
    LaunchedProgramTest()
    {
        mDelegate = std::make_unique<OMAppDelegate>();
        auto* app = new OMOrvaneApp();
        mDelegate->LaunchApplication(*app);
        mDelegate->ApplicationDidFinishLaunching();
    }
    ~LaunchedProgramTest() override
    {
        mDelegate->ApplicationWillTerminate();
        mDelegate.reset();
        SetMainMenu(nullptr);
    }

    // Lets the windows and menus answer what a step posted.
    static void Settle()
    {
        for (int round = 0; round < 3; ++round)
            QApplication::processEvents();
    }

    // A program document's script, window, text display and shown text view.
    static OVScript* ScriptOf(OMNSDocument* document)
    {
        auto* script = dynamic_cast<OVSPDocument*>(document->GetOMDocument()->GetDocument());
        return script ? script->GetScript() : nullptr;
    }
    static OMDocumentWindow* WindowOf(OMNSDocument* document)
    {
        return dynamic_cast<OMDocumentWindow*>(document->GetOMDocument()->GetMacWindow());
    }
    static OVTextDisplay& DisplayOf(OMNSDocument* document)
    {
        return *WindowOf(document)->GetTextDisplay();
    }
    static OMQuireTextView* TextViewOf(OMNSDocument* document)
    {
        for (QWidget* child : document->GetWindowWidget()->findChildren<QWidget*>())
            if (auto* view = dynamic_cast<OMQuireTextView*>(child); view && view->isVisible())
                return view;
        return nullptr;
    }

    std::unique_ptr<OMAppDelegate> mDelegate;
};
