/*
 * Asks whether to scan the script before printing and keeps the answer for its owner. The answer
 * travels in mControl, not in the dialog's result: RunModalAndGetResults clears it, runs the
 * window, and returns true only if PrintNow set it. The check boxes are separate from that answer
 * and are read after the run.
 */
#include "OMPreScanDialogController.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// A panel over the script about to print, as the floating panels are: the
// script's window stays the front one while it asks, so that the scan that
// follows walks that script.
OMPreScanDialogController::OMPreScanDialogController(OMPreScanDialog* dialog)
    : QDialog(nullptr, Qt::Tool), mDialog(dialog)
{
    setObjectName(QStringLiteral("FormatAssistant"));
    setWindowTitle(QStringLiteral("Format Assistant"));
    setWindowModality(Qt::ApplicationModal);
    mInfoLabel = new QLabel(QStringLiteral(
        "Do you want the Format Assistant to scan the script for formatting problems before "
        "printing?"));
    mInfoLabel->setObjectName(QStringLiteral("infoLabel"));
    mInfoLabel->setWordWrap(true);
    mDontAskAgain = new QCheckBox(QStringLiteral("Don't ask again"));
    mDontAskAgain->setObjectName(QStringLiteral("dontAskAgain"));
    mFormatAssistant =
        new QCheckBox(QStringLiteral("Don't run the Format Assistant before printing"));
    mFormatAssistant->setObjectName(QStringLiteral("formatAssitant"));
    mScanButton = new QPushButton(QStringLiteral("Scan Now"));
    mScanButton->setObjectName(QStringLiteral("scanButton"));
    // Enter scans; printing without a scan takes a deliberate click.
    mScanButton->setDefault(true);
    mPrintButton = new QPushButton(QStringLiteral("Print Now"));
    mPrintButton->setObjectName(QStringLiteral("printButton"));

    // The layout gives the widgets to the dialog, which deletes them.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mInfoLabel);
    layout->addWidget(mDontAskAgain);
    layout->addWidget(mFormatAssistant);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mPrintButton);
    buttons->addWidget(mScanButton);
    layout->addLayout(buttons);
    connect(mPrintButton, &QPushButton::clicked, this, [this] { PrintNow(); });
    connect(mScanButton, &QPushButton::clicked, this, [this] { ScanNow(); });
    // The window exists, hidden, from the start; it shows only while it runs.
    ensurePolished();
    adjustSize();
    hide();
}

bool OMPreScanDialogController::RunModalAndGetResults()
{
    // Cleared for each run, or a second run would still return an earlier Print Now.
    mControl = 0;
    exec();
    return mControl != 0;
}

bool OMPreScanDialogController::IsDontAskAgainChecked() const
{
    return mDontAskAgain->isChecked();
}

// The box is worded as a refusal, "Don't run the Format Assistant before printing", so true means
// that the assistant is not wanted.
bool OMPreScanDialogController::IsFormatAssistantChecked() const
{
    return mFormatAssistant->isChecked();
}

void OMPreScanDialogController::PrintNow()
{
    // Set before done ends the run, since it is what exec's caller reads next.
    mControl = 1;
    done(0);
}

void OMPreScanDialogController::ScanNow()
{
    // Leaves mControl at 0, which is the answer to scan; the 1 given to done is not read by
    // RunModalAndGetResults.
    done(1);
}
