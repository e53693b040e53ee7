/*
 * Turns the actions and menu checks that reach the title page's widget into calls on its window,
 * and has the document drop that window after a close. The window sets mTitlePage in its
 * constructor and clears it in its destructor; while it is null, actions and commands are refused
 * and there is no undo manager. RespondsToAction() decides what is on offer, and PerformAction()
 * relies on it before it acts.
 */
#include "OMTitlePageWindowController.h"

#include "OMSPDocument.h"
#include "OMTitlePageWindow.h"
#include "OMUndoManager.h"
#include "OVCommandUIObject.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QTimer>

#include <set>

namespace {

constexpr int kSaveId = 5;
constexpr int kPrintId = 9;
constexpr int kHeaderAndFooterId = 1301;

// The script's own commands, which mean nothing over its title page.
const std::set<int>& DisabledIds()
{
    static const std::set<int> sIds{3,    6,    7,    8,    18,   1000, 1001, 1005, 1101,
                                    1204, 1205, 1211, 1313, 1500, 1655, 2402, 52000};
    return sIds;
}

} // namespace

OMTitlePageWindowController::OMTitlePageWindowController(OMSPDocument& document)
    : mDocument(document)
{
    setObjectName(QStringLiteral("TitlePageWindow"));
    setWindowTitle(QStringLiteral("Title Page"));
}

OMTitlePageWindowController::~OMTitlePageWindowController() = default;

bool OMTitlePageWindowController::RespondsToAction(const std::string& action) const
{
    if (!mTitlePage)
        return false;
    if (action == "undo:" || action == "redo:" || action == "saveDocument:")
        return true;
    if (action == "printDocument:")
        return OMTitlePageWindow::CanPrint();
    if (action == "headerAndFooter:")
        return OMTitlePageWindow::CanOpenHeaderAndFooter();
    return false;
}

bool OMTitlePageWindowController::PerformAction(const std::string& action, QAction* item)
{
    // Whatever RespondsToAction() does not list stops here, so the last else can only mean
    // "headerAndFooter:". An action added there needs a branch of its own below, or it would open
    // the header and footer.
    if (!RespondsToAction(action))
        return false;
    // The qualified name calls OVUndoCmdHandler's version directly, without virtual dispatch.
    if (action == "undo:")
        mTitlePage->OVUndoCmdHandler::Undo();
    else if (action == "redo:")
        mTitlePage->OVUndoCmdHandler::Redo();
    else if (action == "saveDocument:")
        mTitlePage->SaveScript(item);
    else if (action == "printDocument:")
        mTitlePage->PrintTitlePage();
    else
        mTitlePage->OpenHeaderAndFooter();
    return true;
}

OMUndoManager* OMTitlePageWindowController::GetUndoManager() const
{
    if (!mTitlePage)
        return nullptr;
    // Made on first request and again if the window has changed, hence the const_cast in a const
    // method. A remake deletes the former manager, so callers should ask again and not keep the
    // pointer.
    if (!mUndoManager || mUndoManager->GetUndoMgr() != mTitlePage)
        const_cast<OMTitlePageWindowController*>(this)->mUndoManager =
            std::make_unique<OMUndoManager>(mTitlePage);
    return mUndoManager.get();
}

bool OMTitlePageWindowController::UpdateCommand(OVCommandUIObject& command)
{
    if (!mTitlePage)
        return false;
    const int id = command.GetTag();
    // The undo handler goes first; a command it takes returns here and misses the unchecking at
    // the end.
    if (mTitlePage->OVUndoCmdHandler::UpdateCommand(command))
        return true;
    switch (id) {
    case kSaveId:
        command.SetEnabled(true);
        break;
    case kPrintId:
        command.SetEnabled(OMTitlePageWindow::CanPrint());
        break;
    case kHeaderAndFooterId:
        command.SetEnabled(OMTitlePageWindow::CanOpenHeaderAndFooter());
        break;
    default:
        // An id in the set is disabled and counts as handled: 7 returns true. An id such as 4, if
        // the undo handler did not take it, returns false with the command untouched.
        if (DisabledIds().count(id) == 0)
            return false;
        command.SetEnabled(false);
        break;
    }
    command.SetChecked(false);
    return true;
}

void OMTitlePageWindowController::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    OMSPDocument* document = &mDocument;
    // Becomes null by itself when the widget is deleted, which lets the timer's function find out
    // before it touches the document.
    QPointer<QWidget> self(this);
    // The window cannot be deleted inside its own close event: the document
    // lets it go once the close has been handled. The widget dies with the
    // document: once it is gone, so is the document, and nothing is asked
    // of it.
    QTimer::singleShot(0, qApp, [document, self] {
        // Checks that the document's window is still this one, so a title page window made in the
        // meantime is not dropped. If two closes were queued, the second finds the widget gone.
        if (self && document->GetTitlePageWindow() &&
            document->GetTitlePageWindow()->GetController() == self)
            document->ResetTitlePage();
    });
}
