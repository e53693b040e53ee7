/*
 * Builds the options window and ties its two buttons to the codes that end its run. Those codes
 * are not QDialog's own: 1 is QDialog::Accepted but means Cancel here, so callers compare with
 * kOK.
 */
#include "OMFormatAssistantOptionsWindowController.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

OMFormatAssistantOptionsWindowController::OMFormatAssistantOptionsWindowController(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Format Assistant Options"));
    setWindowTitle(QStringLiteral("Format Assistant Options"));
    setWindowModality(Qt::ApplicationModal);
    mScanBeforePrintingCheck =
        new QCheckBox(QStringLiteral("Run the Format Assistant before printing"));
    mScanBeforePrintingCheck->setObjectName(QStringLiteral("scanBeforePrintingCheck"));
    mAlwaysAskBeforePrintingCheck = new QCheckBox(QStringLiteral("Always ask before printing"));
    mAlwaysAskBeforePrintingCheck->setObjectName(QStringLiteral("alwaysAskBeforePrintingCheck"));
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cancelButton"));

    // Made on the dialog, the layout hands it every widget added, directly or through the button
    // row; Qt deletes them with the window, and the member pointers own nothing.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mScanBeforePrintingCheck);
    layout->addWidget(mAlwaysAskBeforePrintingCheck);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] { OK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    // The style is applied first so that the size is worked out from the final fonts and margins,
    // before the window is ever shown.
    ensurePolished();
    adjustSize();
}
