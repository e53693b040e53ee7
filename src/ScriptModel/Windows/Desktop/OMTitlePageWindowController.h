#pragma once

#include "OMCommandValidator.h"
#include "OMResponder.h"

#include <QWidget>

#include <memory>

class OMSPDocument;
class OMTitlePageWindow;

// The title page's top-level widget and the last link of its window's
// chain: Undo and Redo act on the title page's own history; Save saves the
// script; Print prints the title page alone; Header and Footer opens the
// title page's headers and footers. It tells the document once the user has
// closed the window.
class OMTitlePageWindowController : public QWidget, public OMResponder, public OMCommandValidator
{
public:
    explicit OMTitlePageWindowController(OMSPDocument& document);
    ~OMTitlePageWindowController() override;

    OMTitlePageWindow* GetMacTitlePage() const { return mTitlePage; }
    void SetMacTitlePage(OMTitlePageWindow* titlePage) { mTitlePage = titlePage; }

    bool RespondsToAction(const std::string& action) const override;
    bool PerformAction(const std::string& action, QAction* item) override;
    OMUndoManager* GetUndoManager() const override;
    // Save and Undo, Redo as the history allows; Print and Header and Footer
    // when installed; the script's own commands (Save As, Revert, Page
    // Layout, the script notes, the elements...) disabled; all unchecked.
    bool UpdateCommand(OVCommandUIObject& command) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    OMSPDocument& mDocument;
    OMTitlePageWindow* mTitlePage = nullptr;
    std::unique_ptr<OMUndoManager> mUndoManager;
};
