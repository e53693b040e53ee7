#include "OMProgressDialog.h"

#include "OMStringConversion.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>

#include <algorithm>
#include <thread>
#include <utility>

namespace {

std::chrono::milliseconds sClosingDelay{1000};
std::chrono::steady_clock::duration sHeldInView{};

} // namespace

OMProgressDialog::OMProgressDialog(bool indeterminate) : mIndeterminate(indeterminate) {}

OMProgressDialog::~OMProgressDialog()
{
    if (!mDialog)
        return;
    if (mDialog->isVisible() && sClosingDelay.count() > 0) {
        // The finished bar stays in view for a moment. Nothing else may run
        // meanwhile: the dialog's owner is going away.
        mDialog->repaint();
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(sClosingDelay);
        sHeldInView += std::chrono::steady_clock::now() - start;
    }
    mDialog->close();
}

void OMProgressDialog::SetRange(const OVProgressRange& range)
{
    if (!mDialog) {
        mDialog = std::make_unique<QProgressDialog>();
        mDialog->setCancelButton(nullptr);
        // The owner decides when the window goes, not the bar reaching its end.
        mDialog->setAutoReset(false);
        mDialog->setAutoClose(false);
    }
    if (mIndeterminate) {
        mDialog->setRange(0, 0);
        return;
    }
    mDialog->setRange(range.mFirst, range.mLast);
    mDialog->setValue(range.mFirst);
}

void OMProgressDialog::SetRange(int minimum, int length)
{
    if (!mDialog || mIndeterminate)
        return;
    const int value = mDialog->value();
    mDialog->setRange(minimum, RangeEnd(minimum, length));
    MoveBarTo(value);
}

void OMProgressDialog::Increment(int amount)
{
    if (!mDialog)
        return;
    MoveBarTo(static_cast<long long>(mDialog->value()) + amount);
}

void OMProgressDialog::SetMessage(const std::string& message)
{
    if (!mDialog)
        return;
    mDialog->setLabelText(StdStringToQString(message));
    mDialog->show();
    mDialog->activateWindow();
    // The operation keeps the main thread busy: draw now, not when the
    // event loop next runs.
    mDialog->repaint();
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
    mDialog->setWindowModality(Qt::ApplicationModal);
    mDialog->setCancelButtonText(QCoreApplication::translate("QProgressDialog", "Cancel"));
    if (shown)
        mDialog->show();
}

bool OMProgressDialog::IsCancelled() const
{
    if (!mDialog || !mCancellable)
        return false;
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    return mDialog->wasCanceled();
}

void OMProgressDialog::MoveBarTo(long long value)
{
    // The bar ignores values outside its range; keep the end instead.
    const long long clamped = std::clamp<long long>(value, mDialog->minimum(), mDialog->maximum());
    mDialog->setValue(static_cast<int>(clamped));
}

std::chrono::milliseconds OMProgressDialog::GetClosingDelay()
{
    return sClosingDelay;
}

std::chrono::milliseconds OMProgressDialog::GetTimeHeldInView()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(sHeldInView);
}

std::chrono::milliseconds OMProgressDialog::SetClosingDelayForTests(std::chrono::milliseconds delay)
{
    return std::exchange(sClosingDelay, delay);
}
