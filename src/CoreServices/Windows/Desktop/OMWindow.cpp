/*
 * Carries out the window operations on the top-level widget that holds the controller. GetNSWindow
 * looks that widget up afresh on each call, and the QPointer behind it turns null when the
 * controller is destroyed, so its result must be tested before use and not kept. GetState gathers
 * mode, frame and visibility for saving, and the base class plays frame and mode back through
 * SetFrame and SetMode.
 */
#include "OMWindow.h"

#include "OMStringConversion.h"

#include <QRect>

OMWindow::OMWindow()
{
    ApplyState(GetDefaultState());
}

OMWindow::OMWindow(QWidget* controller) : mController(controller) {}

OMWindow::~OMWindow() = default;

QWidget* OMWindow::GetNSWindow() const
{
    // window() climbs to the top-level ancestor, or gives the controller itself when that is the
    // top-level widget.
    return mController ? mController->window() : nullptr;
}

OVGenericRect<int> OMWindow::GetFrame() const
{
    QWidget* window = GetNSWindow();
    if (!window)
        return {};
    const QRect frame = window->geometry();
    return {frame.x(), frame.y(), frame.width(), frame.height()};
}

void OMWindow::SetFrame(const OVGenericRect<int>& frame)
{
    QWidget* window = GetNSWindow();
    if (!window)
        return;
    window->setGeometry(frame.mX, frame.mY, frame.mWidth, frame.mHeight);
    window->update();
}

void OMWindow::Show()
{
    if (QWidget* window = GetNSWindow()) {
        window->show();
        window->raise();
        window->activateWindow();
    }
}

void OMWindow::Hide()
{
    if (QWidget* window = GetNSWindow())
        window->hide();
}

bool OMWindow::IsVisible() const
{
    QWidget* window = GetNSWindow();
    // Qt counts a minimised window as visible, so this can be true together with kMinimizedMode.
    return window && window->isVisible();
}

std::string OMWindow::GetTitle() const
{
    QWidget* window = GetNSWindow();
    if (!window)
        return {};
    // The title as Qt shows it: the "[*]" placeholder of the unsaved-changes
    // mark goes, a doubled one stands for a literal "[*]".
    const QString raw = window->windowTitle();
    const QString mark = QStringLiteral("[*]");
    QString shown;
    for (qsizetype i = 0; i < raw.size();) {
        // The doubled mark is tested before the single one, or both halves would be dropped.
        // "A[*][*][*]" gives "A", then "[*]" for the pair, then nothing for the last mark: "A[*]".
        // Near the end mid() returns a shorter string, which simply fails to match.
        if (raw.mid(i, 6) == mark + mark) {
            shown += mark;
            i += 6;
        } else if (raw.mid(i, 3) == mark) {
            i += 3;
        } else {
            shown += raw[i++];
        }
    }
    return QStringToStdString(shown);
}

OVWindowState OMWindow::GetState() const
{
    return OVWindowState(GetMode(), GetFrame(), IsVisible());
}

std::int32_t OMWindow::GetMode() const
{
    QWidget* window = GetNSWindow();
    return window && window->isMinimized() ? OVWindowState::kMinimizedMode
                                           : OVWindowState::kNormalMode;
}

void OMWindow::SetMode(std::int32_t mode)
{
    QWidget* window = GetNSWindow();
    if (!window)
        return;
    // The state is a set of flags. Only the minimised one is changed, so a maximised window keeps
    // that flag while minimised and has it again when restored.
    const Qt::WindowStates states = window->windowState();
    if (mode == OVWindowState::kMinimizedMode && !(states & Qt::WindowMinimized))
        window->setWindowState(states | Qt::WindowMinimized);
    else if (mode == OVWindowState::kNormalMode && (states & Qt::WindowMinimized))
        window->setWindowState(states & ~Qt::WindowMinimized);
}

void OMWindow::SetDocumentEdited(bool edited)
{
    if (QWidget* window = GetNSWindow())
        window->setWindowModified(edited);
}

void OMWindow::SetTitle(const std::string& title)
{
    QWidget* window = GetNSWindow();
    if (!window)
        return;
    // Qt shows the unsaved-changes mark only where the title has a
    // placeholder; a literal "[*]" in the title itself is doubled to stay.
    QString text = StdStringToQString(title);
    // Doubling must come before the placeholder is appended, or the placeholder would be doubled
    // too and shown as text. "A[*]" becomes "A[*][*]" here and "A[*][*][*]" below, which GetTitle
    // turns back into "A[*]".
    text.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    window->setWindowTitle(text + QStringLiteral("[*]"));
}

void OMWindow::SetViewsNeedDisplay()
{
    QWidget* window = GetNSWindow();
    if (!window)
        return;
    window->update();
    // findChildren searches the whole tree, so nested views are reached as well. update() only
    // queues a repaint; nothing is painted inside this loop.
    for (QWidget* view : window->findChildren<QWidget*>())
        view->update();
}
