/*
 * Sounds alerts through a replaceable callback and shows short confirmations in one label window.
 * The label is made at the first confirmation, then hidden and shown again until this object goes.
 */
#include "OMUserLiason.h"

#include "OMStringConversion.h"

#include <QApplication>
#include <QLabel>

#include <utility>

OMUserLiason::OMUserLiason() : OMUserLiason([] { QApplication::beep(); }) {}

OMUserLiason::OMUserLiason(std::function<void()> alert) : mAlert(std::move(alert)) {}

OMUserLiason::~OMUserLiason() = default;

void OMUserLiason::Beep(int)
{
    // The sound number is ignored: every value gives the same alert.
    mAlert();
}

void OMUserLiason::ShowConfirmation(const std::string& text, const OVGenericPoint<int>& screenPoint)
{
    if (!mConfirmation) {
        mConfirmation = std::make_unique<QLabel>();
        mConfirmation->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
        // Showing the window must not activate it, or the keystrokes would leave the window being
        // typed in.
        mConfirmation->setAttribute(Qt::WA_ShowWithoutActivating);
        mConfirmation->setFocusPolicy(Qt::NoFocus);
        mConfirmation->setMargin(3);
        mConfirmation->setFrameStyle(QFrame::Box | QFrame::Plain);
        mConfirmation->setAutoFillBackground(true);
        mConfirmation->setForegroundRole(QPalette::ToolTipText);
        mConfirmation->setBackgroundRole(QPalette::ToolTipBase);
    }
    mConfirmation->setText(StdStringToQString(text));
    // The label is reused, so its size must be fitted again to each new text before it shows.
    mConfirmation->adjustSize();
    mConfirmation->move(screenPoint.mX, screenPoint.mY);
    mConfirmation->show();
}

void OMUserLiason::TakeDownConfirmation()
{
    if (mConfirmation)
        mConfirmation->hide();
}

QLabel* OMUserLiason::GetConfirmation() const
{
    // A label that was taken down still exists, so visibility is tested too.
    return mConfirmation && mConfirmation->isVisible() ? mConfirmation.get() : nullptr;
}
