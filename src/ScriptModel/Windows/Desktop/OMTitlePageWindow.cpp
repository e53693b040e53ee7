/*
 * Runs the title page's window over the title-page text it shares with the script document, and
 * serves as that text's undo manager and listener. The constructor takes on these roles and
 * subscribes to the text's notifications; the destructor gives them up before the pane goes. A
 * change can arrive at once through Notify() or later as a text event, and either way the window
 * is marked edited. Printing, the header and footer sheet and the menu bar are functions kept in
 * one record for all title page windows, and each may be empty.
 */
#include "OMTitlePageWindow.h"

#include "OMQuireTextPP.h"
#include "OMRTView.h"
#include "OMRTViewController.h"
#include "OMResponder.h"
#include "OMSPDocument.h"
#include "OMTitlePageWindowController.h"
#include "OMWindowActivationWatcher.h"
#include "OVAutoSpellChecker.h"
#include "OVIgnoreUncapPolicy.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVQuireTextSpellMgr.h"
#include "OVRTText.h"
#include "OVSPDocument.h"
#include "OVTextEvent.h"
#include "OVTextNotifications.h"

#include <QVBoxLayout>

#include <string>

namespace {

struct TitlePageParts
{
    OMTitlePageWindow::Action mPrinter;
    OMTitlePageWindow::Action mHeaderAndFooter;
    std::function<void(QWidget*)> mMenuBar;
};

TitlePageParts& Parts()
{
    // Made at first use, so the install functions can be called at any point of start-up; what
    // they store lasts until it is replaced.
    static TitlePageParts sParts;
    return sParts;
}

} // namespace

void OMTitlePageWindow::InstallPrinter(Action printer)
{
    // Installing an empty function withdraws the part, since CanPrint() only tests whether one is
    // held.
    Parts().mPrinter = std::move(printer);
}

void OMTitlePageWindow::InstallHeaderAndFooter(Action opener)
{
    Parts().mHeaderAndFooter = std::move(opener);
}

void OMTitlePageWindow::InstallMenuBar(std::function<void(QWidget* window)> installer)
{
    Parts().mMenuBar = std::move(installer);
}

bool OMTitlePageWindow::CanPrint()
{
    return static_cast<bool>(Parts().mPrinter);
}

bool OMTitlePageWindow::CanOpenHeaderAndFooter()
{
    return static_cast<bool>(Parts().mHeaderAndFooter);
}

OMTitlePageWindow::OMTitlePageWindow(OMSPDocument& document)
    : OMSinglePanelWindow(new OMTitlePageWindowController(document), &document),
      mDocument(document), mController(static_cast<OMTitlePageWindowController*>(GetController()))
{
    // The controller refuses every action until it knows its window.
    mController->SetMacTitlePage(this);
    auto* layout = new QVBoxLayout(mController.get());
    layout->setContentsMargins(0, 0, 0, 0);
    OVSPDocument* script = document.GetQuireDocument();
    // The shared pointer keeps the text alive for as long as the window needs it. It is null when
    // the document has no script, and the hookups further down are then skipped.
    mText = script ? script->GetTitlePageShared() : nullptr;
    auto* viewController = new OMRTViewController(mText, mController.get());
    layout->addWidget(viewController);
    SetPanel(new OMRTView(viewController));
    mController->resize(640, 720);
    if (Parts().mMenuBar)
        Parts().mMenuBar(mController.get());
    mActivation = new OMWindowActivationWatcher(*this);

    SetTitle("Title Page - " + document.GetTitle());
    if (mText) {
        OVNotificationCenter* center = OVNotificationCenter::Instance();
        // Senders are compared by address, and an object with several bases can have a different
        // address for each. Going through OVTextInterface settles which one is meant.
        const void* sender = static_cast<const void*>(static_cast<OVTextInterface*>(mText.get()));
        center->AddObserver(this, kTextChangedNotification, sender);
        center->AddObserver(this, kSelectionChangedNotification, sender);
        center->AddObserver(this, kUndoRedoChangedNotification, sender);
        // The title page's edits go to this window's history, and its
        // changes to this window.
        mText->SetUndoMgr(this);
        mText->SetTextListener(this);
        InstallSpellChecking();
    }
}

OMTitlePageWindow::~OMTitlePageWindow()
{
    if (OVNotificationCenter* center = OVNotificationCenter::FindInstance())
        center->RemoveObserver(this, std::string());
    if (mText) {
        // The text is shared, so another owner may have set its own undo manager since; only this
        // window's is taken away, and the same goes for the listener.
        if (mText->GetUndoMgr() == this)
            mText->SetUndoMgr(nullptr);
        if (mText->GetTextListener() == this)
            mText->SetTextListener(nullptr);
    }
    // The checker was built over this text and its spell manager, so the pane drops it before the
    // rest is taken down.
    if (OMTextView* panel = GetPanel())
        if (OMQuireTextPP* pane = panel->GetTextPane())
            pane->SetAutoSpellChecker(nullptr);
    // Deleted first, so that no activation event of the widget reaches a window half destroyed.
    // Deleting a QObject also takes it off its parent, so the widget will not delete it a second
    // time.
    delete mActivation;
    mController->SetMacTitlePage(nullptr);
    // The history is emptied while mText is still held, because members go only after this body.
    OVUndoMgr::Clear();
    // The pane goes while the widget that holds its view is still there.
    SetPanel(nullptr);
}

void OMTitlePageWindow::InstallSpellChecking()
{
    OMTextView* panel = GetPanel();
    OMQuireTextPP* pane = panel ? panel->GetTextPane() : nullptr;
    // Without a pane no spell manager is made either, and GetSpellMgr() gives null.
    if (!pane)
        return;
    mSpellMgr = std::make_shared<OVQuireTextSpellMgr>(mText.get(), new OVIgnoreUncapPolicy);
    // The script's ignored words hold on its title page too; taken over
    // before the checker first looks at the text.
    if (OVSPDocument* script = GetQuireScript())
        if (const std::shared_ptr<OVSpellCheck> scriptSpelling = script->GetSpellMgr())
            mSpellMgr->SetSpellCheckData(scriptSpelling->GetSpellCheckData());
    pane->SetAutoSpellChecker(std::make_shared<OVAutoSpellChecker>(mText.get(), mSpellMgr));
}

void OMTitlePageWindow::Show()
{
    OMSinglePanelWindow::Show();
    if (QWidget* window = GetNSWindow()) {
        // A window that is already visible may lie behind others: raise() puts it on top, and
        // activateWindow() asks for the keyboard focus.
        window->raise();
        window->activateWindow();
    }
}

OVSPDocument* OMTitlePageWindow::GetQuireScript() const
{
    return mDocument.GetQuireDocument();
}

OVRTText* OMTitlePageWindow::GetTitlePageText() const
{
    return mText.get();
}

void OMTitlePageWindow::HandleTextEvent(const OVTextEvent& event)
{
    // The flags are a set of bits: an event that carries kTextChanged among others counts, one
    // without it leaves the marks alone.
    if ((event.GetFlags() & OVTextEvent::kTextChanged) == 0)
        return;
    mDocument.SetDirty(true);
    SetDocumentEdited(true);
}

void OMTitlePageWindow::Notify(const OVNotification& notification)
{
    // The constructor also subscribes to selection and undo notices; those end here, as they do
    // not change the text.
    if (notification.GetName() != kTextChangedNotification)
        return;
    if (OVSPDocument* script = GetQuireScript())
        script->SetDirty(true);
    // The text holds its events back until another window's come; the
    // notice comes at once, so the mark shows while the writer types.
    SetDocumentEdited(true);
}

OVTextInterface* OMTitlePageWindow::GetTextInterface()
{
    return mText.get();
}

std::shared_ptr<OVTextInterface> OMTitlePageWindow::GetTextObject()
{
    return mText;
}

void OMTitlePageWindow::SaveScript(QAction* item)
{
    if (auto* host = dynamic_cast<OMResponder*>(mDocument.GetHost()))
        host->PerformAction("saveDocument:", item);
    // The mark is read back from the document instead of being cleared, so a save that leaves the
    // document dirty leaves the window marked too.
    SetDocumentEdited(mDocument.IsDirty());
}

void OMTitlePageWindow::PrintTitlePage()
{
    if (Parts().mPrinter)
        Parts().mPrinter(*this);
}

void OMTitlePageWindow::OpenHeaderAndFooter()
{
    if (Parts().mHeaderAndFooter)
        Parts().mHeaderAndFooter(*this);
}
