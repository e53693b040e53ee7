#include "OMIndeterminateProgressDlgController.h"

#include "OMIndeterminateProgressDlg.h"
#include "OMStringConversion.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

OMIndeterminateProgressDlgController::OMIndeterminateProgressDlgController(
    const OMIndeterminateProgressDlg& dialog, bool isModal)
    : mActionLabel(new QLabel), mCancelButton(new QPushButton(QStringLiteral("Cancel"))),
      mProgressBar(new QProgressBar), mIsModal(isModal)
{
    mActionLabel->setTextFormat(Qt::PlainText);
    mActionLabel->setText(StdStringToQString(dialog.GetActionText()));
    // A range of 0 to 0 makes the bar run without a value.
    mProgressBar->setRange(0, 0);
    mProgressBar->setTextVisible(false);
    // Cancel gives up the waiting: a modal run ends, a non-modal window goes.
    connect(mCancelButton, &QPushButton::clicked, this, [this] { reject(); });

    auto* buttons = new QDialogButtonBox;
    buttons->addButton(mCancelButton, QDialogButtonBox::RejectRole);
    // After the button box took it: a new parent resets the visibility.
    mCancelButton->setVisible(dialog.GetShowCancel());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mActionLabel);
    layout->addWidget(mProgressBar);
    layout->addWidget(buttons);
    setWindowTitle(StdStringToQString(dialog.GetTitle()));
    CentreOnScreen();
}

OMIndeterminateProgressDlgController::~OMIndeterminateProgressDlgController() = default;

void OMIndeterminateProgressDlgController::DoIndeterminateProgressDlgController()
{
    if (!mIsModal) {
        // Centred once shown, at the size its layout gives it then.
        ShowWindow();
        CentreOnScreen();
        return;
    }
    if (mStopped)
        return;
    setWindowModality(Qt::ApplicationModal);
    mRunning = true;
    exec();
    mRunning = false;
}

void OMIndeterminateProgressDlgController::KillModal()
{
    if (!mIsModal)
        return;
    mStopped = true;
    // A bar with a range stops running.
    mProgressBar->setRange(0, 1);
    if (mRunning)
        done(QDialog::Rejected);
}
