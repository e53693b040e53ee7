#include "OMProgressDialog.h"

#include "OMStringConversion.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <climits>
#include <utility>

namespace {

std::chrono::milliseconds sClosingDelay{1000};
std::chrono::milliseconds sShowingDelay{333};
constexpr std::chrono::milliseconds kEventsInterval{30};
// The bar moves by no less than this share of its range.
constexpr long long kBarSteps = 1000;
// How long after a modal progress window goes the program answers a window
// manager that moves the focus elsewhere, and how often at most.
constexpr std::chrono::milliseconds kActivationSettling{2000};
constexpr int kMostActivationRequests = 4;

// Whether a window shown is one the writer works in: not a popup, a tool tip
// or a window that never takes the keyboard (another progress window).
bool TakesActivation(const QWidget& window)
{
    const Qt::WindowType type = window.windowType();
    return (type == Qt::Window || type == Qt::Dialog) &&
           !window.testAttribute(Qt::WA_ShowWithoutActivating) &&
           !window.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

// While a modal progress window is up, which window the window manager
// focuses varies from run to run: a window shown under it (the script an open
// produces, whose focus Qt hands on to the modal window), the modal window
// itself, or, once the modal window goes, an earlier window. Left to it, the
// opened script sometimes ended inactive (no menu keys, the navigator on no
// script) until clicked. So the program hands the activation on itself when
// the modal window goes: to the window last shown while it was up, else to the
// one active when it came; a modal window shown since (a message about the
// file) takes it first. A window manager that moves the focus elsewhere once
// it has handled the modal window's going is answered again for a moment,
// until the writer presses a key or a button.
class ModalProgressActivation final : public QObject
{
public:
    explicit ModalProgressActivation(QWidget* modal)
        : QObject(QCoreApplication::instance()), mModal(modal)
    {
        QCoreApplication::instance()->installEventFilter(this);
        connect(modal, &QObject::destroyed, this, [this] {
            if (!mHanding)
                deleteLater();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            if (!event->spontaneous())
                Shown(watched);
            break;
        case QEvent::Hide:
            if (watched == mModal && !event->spontaneous())
                Hidden();
            break;
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
            // The writer chooses the window from here on.
            if (mHanding)
                Finish();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void Shown(QObject* watched)
    {
        auto* window = qobject_cast<QWidget*>(watched);
        if (!window || !window->isWindow())
            return;
        if (window == mModal) {
            mUp = true;
            mShownUnder = nullptr;
            QWidget* active = QApplication::activeWindow();
            mEarlier = active != mModal ? active : nullptr;
        } else if (mUp && TakesActivation(*window)) {
            mShownUnder = window;
        }
    }

    void Hidden()
    {
        if (!mUp)
            return;
        mUp = false;
        // The writer went on in another program meanwhile: the focus stays there.
        if (QGuiApplication::applicationState() != Qt::ApplicationActive)
            return;
        mTarget = mShownUnder ? mShownUnder : mEarlier;
        if (!mTarget)
            return;
        mHanding = true;
        mRequests = 0;
        connect(qApp, &QGuiApplication::focusWindowChanged, this,
                &ModalProgressActivation::FocusMoved, Qt::UniqueConnection);
        // Once the modal window is out of the way: the request then reaches
        // the window manager after the modal window's unmapping.
        QTimer::singleShot(0, this, [this] {
            Activate();
            if (mHanding)
                QTimer::singleShot(kActivationSettling, this, [this] { Finish(); });
        });
    }

    // The window that should have the keyboard now.
    QWidget* Wanted() const
    {
        if (QWidget* modal = QApplication::activeModalWidget())
            return modal;
        return mTarget && mTarget->isVisible() ? mTarget.data() : nullptr;
    }

    void Activate()
    {
        if (!mHanding)
            return;
        QWidget* wanted = Wanted();
        if (!wanted) {
            Finish();
            return;
        }
        if (QApplication::activeWindow() == wanted || mRequests >= kMostActivationRequests)
            return;
        ++mRequests;
        wanted->raise();
        wanted->activateWindow();
    }

    void FocusMoved(QWindow* focused)
    {
        // No window focused: the writer may have gone to another program.
        if (focused && mHanding)
            Activate();
    }

    void Finish()
    {
        mHanding = false;
        disconnect(qApp, &QGuiApplication::focusWindowChanged, this,
                   &ModalProgressActivation::FocusMoved);
        mTarget = nullptr;
        if (!mModal)
            deleteLater();
    }

    QPointer<QWidget> mModal;
    QPointer<QWidget> mShownUnder;
    QPointer<QWidget> mEarlier;
    QPointer<QWidget> mTarget;
    int mRequests = 0;
    bool mUp = false;
    bool mHanding = false;
};

} // namespace

OMProgressDialog::OMProgressDialog(bool indeterminate) : mIndeterminate(indeterminate) {}

OMProgressDialog::~OMProgressDialog()
{
    if (!mDialog)
        return;
    // It would otherwise show a window whose dialog is gone.
    delete mShowTimer;
    if (!mDialog->isVisible() || sClosingDelay.count() <= 0) {
        mDialog->close();
        return;
    }
    // The finished bar stays in view for a moment while the program goes on;
    // the window deletes itself when it closes, at the latest when the
    // program's loop ends.
    QProgressDialog* window = mDialog.release();
    window->setAttribute(Qt::WA_DeleteOnClose);
    QTimer::singleShot(sClosingDelay, window, [window] { window->close(); });
    if (QCoreApplication* application = QCoreApplication::instance())
        QObject::connect(application, &QCoreApplication::aboutToQuit, window,
                         [window] { window->close(); });
}

void OMProgressDialog::SetRange(const OVProgressRange& range)
{
    if (!mDialog) {
        mDialog = std::make_unique<QProgressDialog>();
        mDialog->setCancelButton(nullptr);
        // The owner decides when the window goes, not the bar reaching its end.
        mDialog->setAutoReset(false);
        mDialog->setAutoClose(false);
        // When the window shows is decided here, not by the bar's estimate.
        mDialog->setMinimumDuration(INT_MAX);
        // The keyboard stays with the window the writer works in.
        mDialog->setAttribute(Qt::WA_ShowWithoutActivating);
        mDialog->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
        mShowTimer = new QTimer(mDialog.get());
        mShowTimer->setSingleShot(true);
        // A coarse timer may fire a little before the showing delay is up.
        mShowTimer->setTimerType(Qt::PreciseTimer);
        QObject::connect(mShowTimer, &QTimer::timeout, mDialog.get(), [this] { ShowWhenDue(); });
        mStarted = std::chrono::steady_clock::now();
    }
    if (mIndeterminate) {
        mDialog->setRange(0, 0);
        ShowWhenDue();
        return;
    }
    mDialog->setRange(range.mFirst, range.mLast);
    mDialog->setValue(range.mFirst);
    mValue = range.mFirst;
    ShowWhenDue();
}

void OMProgressDialog::SetRange(int minimum, int length)
{
    if (!mDialog || mIndeterminate)
        return;
    const long long value = mValue;
    mDialog->setRange(minimum, RangeEnd(minimum, length));
    MoveBarTo(value);
}

void OMProgressDialog::Increment(int amount)
{
    if (!mDialog)
        return;
    MoveBarTo(mValue + amount);
}

void OMProgressDialog::SetMessage(const std::string& message)
{
    if (!mDialog)
        return;
    mDialog->setLabelText(StdStringToQString(message));
    if (mDialog->isVisible()) {
        // The operation keeps the main thread busy: draw now, not when the
        // event loop next runs.
        mDialog->repaint();
        return;
    }
    if (!mCaptioned) {
        mCaptioned = true;
        // Work that leaves the loop running shows its window on time too.
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - mStarted);
        mShowTimer->start(std::max(std::chrono::milliseconds(0), sShowingDelay - waited));
    }
    ShowWhenDue();
}

void OMProgressDialog::SetValue(int percent)
{
    if (!mDialog)
        return;
    MoveBarTo(static_cast<long long>(percent) * mDialog->maximum() / 100);
}

void OMProgressDialog::AllowCancel()
{
    mCancellable = true;
    if (!mDialog)
        return;
    // The window is modal, so a click reaches nothing but Cancel; a shown
    // window takes a new modality only when shown again.
    const bool shown = mDialog->isVisible();
    if (shown)
        mDialog->hide();
    if (mDialog->windowModality() != Qt::ApplicationModal)
        new ModalProgressActivation(mDialog.get());
    mDialog->setWindowModality(Qt::ApplicationModal);
    // A modal window takes the focus like any other: the focus the window
    // manager gives a window under it (the script an import opens) is handed
    // to the modal window, and one that refused it left that window never
    // active (no menu keys, the navigator on no script) until clicked, as
    // no focus came back when the modal window went.
    mDialog->setAttribute(Qt::WA_ShowWithoutActivating, false);
    mDialog->setWindowFlag(Qt::WindowDoesNotAcceptFocus, false);
    mDialog->setCancelButtonText(QCoreApplication::translate("QProgressDialog", "Cancel"));
    if (shown)
        mDialog->show();
}

bool OMProgressDialog::IsCancelled() const
{
    if (!mDialog || !mCancellable)
        return false;
    const auto now = std::chrono::steady_clock::now();
    if (now - mEventsLetIn >= kEventsInterval) {
        mEventsLetIn = now;
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    }
    return mDialog->wasCanceled();
}

void OMProgressDialog::MoveBarTo(long long value)
{
    // The bar ignores values outside its range; keep the end instead.
    const long long first = mDialog->minimum();
    const long long last = mDialog->maximum();
    const long long clamped = std::clamp<long long>(value, first, last);
    mValue = clamped;
    const long long least = std::max<long long>(1, (last - first) / kBarSteps);
    const long long shown = mDialog->value();
    if (clamped == first || clamped == last || clamped < shown || clamped - shown >= least)
        mDialog->setValue(static_cast<int>(clamped));
    ShowWhenDue();
}

void OMProgressDialog::ShowWhenDue()
{
    if (!mCaptioned || mDialog->isVisible())
        return;
    const auto waited = std::chrono::steady_clock::now() - mStarted;
    if (waited < sShowingDelay) {
        // Not due yet: the timer comes back when it is, should it have fired early.
        if (!mShowTimer->isActive())
            mShowTimer->start(std::chrono::ceil<std::chrono::milliseconds>(sShowingDelay - waited));
        return;
    }
    mDialog->show();
    mDialog->raise();
    // The operation keeps the main thread busy: draw now, not when the
    // event loop next runs.
    mDialog->repaint();
}

std::chrono::milliseconds OMProgressDialog::GetClosingDelay()
{
    return sClosingDelay;
}

std::chrono::milliseconds OMProgressDialog::GetShowingDelay()
{
    return sShowingDelay;
}

std::chrono::milliseconds OMProgressDialog::GetEventsInterval()
{
    return kEventsInterval;
}

std::chrono::milliseconds OMProgressDialog::SetClosingDelayForTests(std::chrono::milliseconds delay)
{
    return std::exchange(sClosingDelay, delay);
}

std::chrono::milliseconds OMProgressDialog::SetShowingDelayForTests(std::chrono::milliseconds delay)
{
    return std::exchange(sShowingDelay, delay);
}
