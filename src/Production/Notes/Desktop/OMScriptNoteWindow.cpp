/*
 * Runs the life of an omitted scene's window as a Qt widget held apart from this object. The
 * constructor builds the controller over the window's text, Open shows it with its title and spell
 * checker, and Close detaches it and leaves its deletion to the event loop. After Close the
 * guarded pointer is null, and the methods that need the widget return early. The frames of the
 * two palettes come from sources shared by all these windows.
 */
#include "OMScriptNoteWindow.h"

#include "OMQuireTextPP.h"
#include "OMQuireTextView.h"
#include "OMScriptNoteViewController.h"
#include "OMScriptNoteWindowController.h"
#include "OMStringConversion.h"
#include "OVAutoSpellChecker.h"
#include "OVEmbeddedRef.h"
#include "OVEmbeddedTextRef.h"
#include "OVIgnoreUncapPolicy.h"
#include "OVOrvaneStrings.h"
#include "OVQuireText.h"
#include "OVQuireTextSpellMgr.h"
#include "OVStringResourceMgr.h"

#include <QGuiApplication>
#include <QScreen>

#include <utility>

namespace {

// The source is created at first use and returned by reference, so the setter and the overlap test
// work on the same object.
OVScriptNoteWindow::PaletteFrameSource& NoteWindowFindPanelFrame()
{
    static OVScriptNoteWindow::PaletteFrameSource source;
    return source;
}

OVScriptNoteWindow::PaletteFrameSource& NoteWindowFormatAssistantFrame()
{
    static OVScriptNoteWindow::PaletteFrameSource source;
    return source;
}

} // namespace

OMScriptNoteWindow::OMScriptNoteWindow()
    // An omitted scene opens from a script, whose document is no text
    // document: the window lends its undo to none.
    : mController(new OMScriptNoteWindowController(nullptr))
{
    mController->setWindowFlag(Qt::Window);
    mController->SetQuireText(GetText());
}

// A window closed earlier has no controller left, so this second call does nothing.
OMScriptNoteWindow::~OMScriptNoteWindow()
{
    Close();
}

void OMScriptNoteWindow::Open(OVScriptNoteMgr* owner,
                              const std::shared_ptr<OVEmbeddedTextRef>& object,
                              const OVGenericRect<int>& anchor)
{
    OVScriptNoteWindow::Open(owner, object, anchor);
    if (!mController)
        return;
    mController->SetScriptNoteMgr(owner);
    // Objects of another type leave the widget's title as it is.
    if (object->GetType() == OVEmbeddedRef::kOmittedScene)
        mController->setWindowTitle(
            StdStringToQString(GetResourceString(kOrvaneScriptNoteWindowTextStr)));
    if (OMScriptNoteViewController* view = mController->GetQuireViewController())
        view->GetDisplayPane()->SetAutoSpellChecker(GetSpellChecker());
    // QWIDGETSIZE_MAX is Qt's value for no upper limit; with the zero minimum it lets the user
    // resize the window freely.
    mController->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    mController->setMinimumSize(0, 0);
    mController->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    mController->show();
    mController->raise();
    mController->activateWindow();
    // The focus goes to the text view last, once the window is shown and activated, so typing
    // lands in the text.
    if (OMScriptNoteViewController* view = mController->GetQuireViewController())
        if (OMQuireTextView* textView = view->GetQuireTextView())
            textView->setFocus();
}

void OMScriptNoteWindow::Close()
{
    if (!mController)
        return;
    OMScriptNoteWindowController* controller = mController.data();
    // The member is cleared before the teardown starts, so a call that comes back in meanwhile
    // finds the window already closed.
    mController.clear();
    // The owner is taking the window down: its close must not ask again.
    controller->SetScriptNoteMgr(nullptr);
    // The checker looks at the text, which goes with this object.
    if (OMScriptNoteViewController* view = controller->GetQuireViewController())
        view->GetDisplayPane()->ResetAutoSpellChecker();
    // Hiding takes effect at once, but the deletion must wait: Close can be reached from the
    // controller's own closeEvent through the manager, and deleting there would destroy an object
    // whose method is still running.
    controller->hide();
    controller->deleteLater();
}

OMScriptNoteWindowController* OMScriptNoteWindow::GetController() const
{
    return mController.data();
}

OVGenericRect<int> OMScriptNoteWindow::GetFrame() const
{
    if (!mController)
        return {};
    // Where the window stands with its frame, and the size of its content,
    // as SetFrame takes them.
    const QPoint corner = mController->frameGeometry().topLeft();
    const QSize size = mController->size();
    return {corner.x(), corner.y(), size.width(), size.height()};
}

// Only the size of the frame counts as a rule; its position is used just when no screen can be
// found.
void OMScriptNoteWindow::SetFrame(const OVGenericRect<int>& frame)
{
    if (!mController)
        return;
    mController->resize(frame.mWidth, frame.mHeight);
    QScreen* screen =
        mController->screen() ? mController->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        mController->move(frame.mX, frame.mY);
        return;
    }
    // The available area leaves out task bars and docks, and its origin matters on a second
    // monitor. On an area of 1920 by 1040 at the origin, a 600 by 400 frame goes to 660, 320.
    const QRect available = screen->availableGeometry();
    mController->move(available.x() + (available.width() - frame.mWidth) / 2,
                      available.y() + (available.height() - frame.mHeight) / 2);
}

bool OMScriptNoteWindow::OverlapsPalette(const OVGenericRect<int>& frame) const
{
    return Overlaps(NoteWindowFindPanelFrame(), frame) ||
           Overlaps(NoteWindowFormatAssistantFrame(), frame) ||
           OVScriptNoteWindow::OverlapsPalette(frame);
}

// Replaces the source for every window, open ones included, as the overlap test reads it afresh.
void OMScriptNoteWindow::SetFindPanelFrameSource(PaletteFrameSource source)
{
    NoteWindowFindPanelFrame() = std::move(source);
}

void OMScriptNoteWindow::SetFormatAssistantFrameSource(PaletteFrameSource source)
{
    NoteWindowFormatAssistantFrame() = std::move(source);
}

std::shared_ptr<OVAutoSpellChecker>
OMScriptNoteWindow::CreateSpellChecker(const std::shared_ptr<OVQuireText>& text)
{
    // The window's text is no script: a lower-case sentence start is
    // checked as in any text.
    auto manager = std::make_shared<OVQuireTextSpellMgr>(text.get(), new OVIgnoreUncapPolicy);
    return std::make_shared<OVAutoSpellChecker>(text.get(), manager);
}
