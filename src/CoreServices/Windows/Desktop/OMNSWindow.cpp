/*
 * Wraps one top-level widget, the controller, and keeps its frame in the preferences. Construction
 * picks the widget, attaches a watcher, notes the initial frame and only then applies the kept
 * one. From then on the watcher turns the widget's close and hide events into WindowWillClose and
 * SaveFrame, while the destructor detaches it and does the saving itself. Controls are reached by
 * an int property, searched for anew on each call.
 */
#include "OMNSWindow.h"

#include "OMNibRegistry.h"
#include "OMStringConversion.h"
#include "OVPreference.h"
#include "OVPreferencesFactory.h"

#include <QAbstractButton>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// Tells its window object that the window is closing, and has it keep the
// frame when the window leaves the screen.
class NSWindowCloseWatcher : public QObject
{
public:
    explicit NSWindowCloseWatcher(OMNSWindow& window) : mWindow(window) {}

protected:
    // Both events are only observed: the base answers false, so the widget goes on to handle them.
    // Hiding covers Hide as well as a close that takes the window off the screen.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            mWindow.WindowWillClose();
        else if (event->type() == QEvent::Hide)
            mWindow.SaveFrame();
        return QObject::eventFilter(watched, event);
    }

private:
    OMNSWindow& mWindow;
};

OVGenericRect<int> WindowFrameRectOf(const QRect& rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

} // namespace

OMNSWindow::OMNSWindow(const std::string& nibName, ControllerMaker maker) : mNibName(nibName)
{
    if (maker)
        mController = maker();
    // A maker that returns null falls back to the nib, and a nib that builds nothing to the empty
    // widget, so mController is never null and the other methods use it unchecked.
    if (!mController)
        mController = OMNibRegistry::Instantiate(nibName);
    if (!mController)
        mController = std::make_unique<QWidget>();
    mController->setWindowFlag(Qt::Window);
    mController->setObjectName(QString::fromStdString(nibName));
    mCloseWatcher = std::make_unique<NSWindowCloseWatcher>(*this);
    mController->installEventFilter(mCloseWatcher.get());
    // Must come before RestoreFrame, or the initial frame would be the kept one.
    mInitialFrame = GetFrame();
    RestoreFrame();
}

OMNSWindow::~OMNSWindow()
{
    // Detached first, so that the close below reaches neither WindowWillClose nor the watcher's
    // SaveFrame. The frame is therefore saved here by hand, while the window is still visible; a
    // hidden window was saved when it was hidden.
    mController->removeEventFilter(mCloseWatcher.get());
    if (IsVisible())
        SaveFrame();
    mController->close();
}

std::string OMNSWindow::GetFrameKey() const
{
    // The empty key turns off both saving and restoring, so that nameless windows don't share one
    // entry.
    return mNibName.empty() ? std::string() : mNibName + " Window Frame";
}

void OMNSWindow::SaveFrame() const
{
    // Without a preference store (a window made before the platform starts)
    // the frame is not kept.
    const std::string key = GetFrameKey();
    if (key.empty() || !OVPreferencesFactory::Instance())
        return;
    OVPreference().SetWindowRect(key, GetFrame());
}

void OMNSWindow::RestoreFrame()
{
    const std::string key = GetFrameKey();
    if (key.empty() || !OVPreferencesFactory::Instance())
        return;
    const OVPreference preference;
    if (!preference.HasKey(key))
        return;
    // Starts with no size, so a read that fills in nothing fails the check below and the frame
    // stays as it is.
    OVGenericRect<int> frame(0, 0, 0, 0);
    preference.GetWindowRect(key, frame);
    // A damaged entry leaves the nib's frame.
    if (frame.mWidth > 0 && frame.mHeight > 0)
        SetFrame(frame);
}

void OMNSWindow::WindowWillClose() {}

QWidget* OMNSWindow::GetWindow() const
{
    return mController->window();
}

OVGenericRect<int> OMNSWindow::GetFrame() const
{
    return WindowFrameRectOf(GetWindow()->frameGeometry());
}

void OMNSWindow::SetFrame(const OVGenericRect<int>& frame)
{
    // Qt places the inside of the window; take the outer frame's border off.
    QWidget* window = GetWindow();
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    // With an outer frame of (100, 100, 816, 639) around an inside of (108, 131, 800, 600), left
    // is 8, top 31, and the extras are 16 and 39. Asking for (50, 50, 416, 339) then sets the
    // inside to (58, 81, 400, 300).
    const int left = inner.x() - outer.x();
    const int top = inner.y() - outer.y();
    const int extraWidth = outer.width() - inner.width();
    const int extraHeight = outer.height() - inner.height();
    window->setGeometry(frame.mX + left, frame.mY + top, frame.mWidth - extraWidth,
                        frame.mHeight - extraHeight);
    window->update();
}

bool OMNSWindow::IsVisible() const
{
    return GetWindow()->isVisible();
}

bool OMNSWindow::IsKey() const
{
    return GetWindow()->isActiveWindow();
}

void OMNSWindow::MakeKey()
{
    QWidget* window = GetWindow();
    window->raise();
    window->activateWindow();
}

void OMNSWindow::Show()
{
    GetWindow()->show();
    if (!IsKey())
        MakeKey();
}

void OMNSWindow::Hide()
{
    GetWindow()->hide();
}

void OMNSWindow::Close()
{
    GetWindow()->close();
}

void OMNSWindow::SetViewTag(QWidget* view, int tag)
{
    view->setProperty(kTagProperty, tag);
}

QWidget* OMNSWindow::GetViewWithTag(int tag) const
{
    const auto hasTag = [tag](const QWidget* view) {
        // A view without the property also converts to 0; isInt tells it apart, so tag 0 doesn't
        // match every untagged view.
        bool isInt = false;
        const int value = view->property(kTagProperty).toInt(&isInt);
        return isInt && value == tag;
    };
    QWidget* window = GetWindow();
    if (hasTag(window))
        return window;
    // The search covers all levels below the window; with a duplicate tag the first view found
    // wins.
    for (QWidget* view : window->findChildren<QWidget*>()) {
        if (hasTag(view))
            return view;
    }
    return nullptr;
}

void OMNSWindow::EnableControl(int tag, bool enable)
{
    if (QWidget* view = GetViewWithTag(tag))
        view->setEnabled(enable);
}

void OMNSWindow::SetControlText(int tag, const std::string& text)
{
    QWidget* view = GetViewWithTag(tag);
    const QString value = StdStringToQString(text);
    // qobject_cast of null gives null, so an unknown tag passes every branch, as does a view of
    // another class. Check boxes and radio buttons are covered by QAbstractButton.
    if (auto* label = qobject_cast<QLabel*>(view))
        label->setText(value);
    else if (auto* line = qobject_cast<QLineEdit*>(view))
        line->setText(value);
    else if (auto* button = qobject_cast<QAbstractButton*>(view))
        button->setText(value);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(view))
        plain->setPlainText(value);
    else if (auto* rich = qobject_cast<QTextEdit*>(view))
        rich->setPlainText(value);
    else if (auto* group = qobject_cast<QGroupBox*>(view))
        group->setTitle(value);
}

std::string OMNSWindow::GetControlText(int tag) const
{
    QWidget* view = GetViewWithTag(tag);
    QString value;
    if (auto* label = qobject_cast<QLabel*>(view))
        value = label->text();
    else if (auto* line = qobject_cast<QLineEdit*>(view))
        value = line->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(view))
        value = button->text();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(view))
        value = plain->toPlainText();
    else if (auto* rich = qobject_cast<QTextEdit*>(view))
        value = rich->toPlainText();
    else if (auto* group = qobject_cast<QGroupBox*>(view))
        value = group->title();
    return QStringToStdString(value);
}
