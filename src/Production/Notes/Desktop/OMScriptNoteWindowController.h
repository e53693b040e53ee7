#pragma once

#include "OMCommandValidator.h"
#include "OMQuireWindowController.h"
#include "OMScriptNoteWindowCommands.h"

#include <functional>
#include <memory>

class OMScriptNoteViewController;
class OVQuireText;
class OVScriptNoteMgr;

// The top-level widget of an omitted scene's window: the editing view over
// the window's text. Becoming the active window puts the caret at the start
// of the text; closing asks the note manager to write the text back and
// take the window down. The document's file commands stop here, disabled.
class OMScriptNoteWindowController : public OMQuireWindowController, public OMCommandValidator
{
public:
    // The document may be null; it is not owned.
    explicit OMScriptNoteWindowController(OMDocument* document, QWidget* parent = nullptr);
    ~OMScriptNoteWindowController() override;

    // Builds the editing view over the text and gives it the focus.
    void SetQuireText(const std::shared_ptr<OVQuireText>& text);
    std::shared_ptr<OVQuireText> GetQuireText() const { return mText; }
    OMScriptNoteViewController* GetQuireViewController() const { return mViewController; }
    // The manager told when the user closes the window; null once the
    // window is being taken down by its owner.
    void SetScriptNoteMgr(OVScriptNoteMgr* manager) { mScriptNoteMgr = manager; }
    OVScriptNoteMgr* GetScriptNoteMgr() const { return mScriptNoteMgr; }

    bool RespondsToAction(const std::string& action) const override;
    bool PerformAction(const std::string& action, QAction* item) override;
    // Every item asked about here is disabled.
    bool UpdateCommand(OVCommandUIObject& command) override;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    OMScriptNoteWindowCommands mStoppedCommands;
    OMScriptNoteViewController* mViewController = nullptr;
    std::shared_ptr<OVQuireText> mText;
    OVScriptNoteMgr* mScriptNoteMgr = nullptr;
};
