#pragma once

#include "OMSinglePanelWindow.h"
#include "OVObserver.h"
#include "OVTextListener.h"
#include "OVUndoCmdHandler.h"
#include "OVUndoMgr.h"

#include <functional>
#include <memory>

class OMSPDocument;
class OMTitlePageWindowController;
class OMWindowActivationWatcher;
class OVQuireTextSpellMgr;
class OVRTText;
class OVSPDocument;
class QWidget;

// The window a script shows its title page in: one pane over the script
// document's title-page text, with a history of its own, spelling checked as
// the writer types, and every change marking the script changed. Closing it
// lets the document forget it, so the next Title Page command makes a new
// one with an empty history.
class OMTitlePageWindow : public OMSinglePanelWindow,
                          public OVUndoMgr,
                          public OVTextListener,
                          public OVUndoCmdHandler,
                          public OVObserver
{
public:
    // What the layers above the model do for the window, installed at
    // start-up: print the title page, open its header and footer sheet, give
    // the window its menu bar. A part not installed is not offered.
    using Action = std::function<void(OMTitlePageWindow& window)>;
    static void InstallPrinter(Action printer);
    static void InstallHeaderAndFooter(Action opener);
    static void InstallMenuBar(std::function<void(QWidget* window)> installer);
    static bool CanPrint();
    static bool CanOpenHeaderAndFooter();

    explicit OMTitlePageWindow(OMSPDocument& document);
    // Lets go of the text (no history, no listener), its spell checker and
    // its observers, then deletes the pane and the window's widget.
    ~OMTitlePageWindow() override;

    // Brings the window to the front, shown.
    void Show() override;

    OMSPDocument& GetScriptDocument() const { return mDocument; }
    OVSPDocument* GetQuireScript() const;
    OVRTText* GetTitlePageText() const;
    OMTitlePageWindowController* GetWindowController() const { return mController.get(); }
    std::shared_ptr<OVQuireTextSpellMgr> GetSpellMgr() const { return mSpellMgr; }

    // A change of the text marks the script document and the window edited.
    void HandleTextEvent(const OVTextEvent& event) override;
    // "Text Changed" marks the script and the window changed.
    void Notify(const OVNotification& notification) override;

    OVTextInterface* GetTextInterface() override;
    std::shared_ptr<OVTextInterface> GetTextObject() override;
    OVUndoMgr* GetUndoMgr() override { return this; }

    // The commands of the window's own chain link. Saving the script clears
    // the window's mark once the script is saved.
    void SaveScript(QAction* item);
    void PrintTitlePage();
    void OpenHeaderAndFooter();

private:
    void InstallSpellChecking();

    OMSPDocument& mDocument;
    // Owns the window's widget.
    std::unique_ptr<OMTitlePageWindowController> mController;
    std::shared_ptr<OVRTText> mText;
    std::shared_ptr<OVQuireTextSpellMgr> mSpellMgr;
    // Belongs to the widget; goes first.
    OMWindowActivationWatcher* mActivation = nullptr;
};
