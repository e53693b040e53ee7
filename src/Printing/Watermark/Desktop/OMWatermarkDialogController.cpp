/*
 * Builds the one-field Qt dialog that edits a document's watermark. The field is filled from the
 * shared OVWatermarkDialog, and later changes to the text pass through a length check. OK hands
 * the text back to that object before the window closes, while Cancel closes it and applies
 * nothing.
 */
#include "OMWatermarkDialogController.h"

#include "OMStringConversion.h"
#include "OVWatermarkDialog.h"
#include "PageSetupText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

OMWatermarkDialogController::OMWatermarkDialogController(std::shared_ptr<OVWatermarkDialog> dialog,
                                                         QWidget* parent)
    : QDialog(parent), mDialog(std::move(dialog)),
      mEditFieldLabel(new QLabel(PageSetupText("kWatermarkLabel"), this)),
      mEditField(new QLineEdit(this)),
      mOkButton(new QPushButton(PageSetupText("kWatermarkOK"), this)),
      mCancelButton(new QPushButton(PageSetupText("kWatermarkCancel"), this))
{
    setObjectName(kObjectName);
    setWindowTitle(PageSetupText("kWatermarkTitle"));
    mEditField->setObjectName(QStringLiteral("editField"));
    mEditFieldLabel->setBuddy(mEditField);
    // The dialog pointer must not be null here. Without a document the field starts empty.
    if (mDialog->GetDocument())
        mEditField->setText(StdStringToQString(mDialog->GetWatermark()));
    mEditField->setEnabled(true);
    mEditField->setMinimumWidth(360);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mCancelButton);
    buttons->addWidget(mOkButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mEditFieldLabel);
    layout->addWidget(mEditField);
    layout->addLayout(buttons);
    mOkButton->setDefault(true);

    // Connected after the field is filled, so the starting text does not itself run the length
    // check.
    connect(mEditField, &QLineEdit::textChanged, this, [this] { TextDidChange(); });
    connect(mOkButton, &QPushButton::clicked, this, [this] { Ok(); });
    connect(mCancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

OMWatermarkDialogController::~OMWatermarkDialogController() = default;

int OMWatermarkDialogController::CharacterCount(const QString& text)
{
    // UCS-4 holds one entry per code point, so a surrogate pair, two units in a QString, counts as
    // 1.
    return static_cast<int>(text.toUcs4().size());
}

void OMWatermarkDialogController::TextDidChange()
{
    const QString text = mEditField->text();
    if (CharacterCount(text) <= static_cast<int>(OVWatermarkDialog::kMaxLength))
        return;
    const QList<uint> characters = text.toUcs4();
    const auto* first = reinterpret_cast<const char32_t*>(characters.constData());
    // Cutting by code points cannot split a surrogate pair. setText emits textChanged again, and
    // that nested call returns at the length check because the text is now at the limit.
    mEditField->setText(
        QString::fromUcs4(first, static_cast<qsizetype>(OVWatermarkDialog::kMaxLength)));
}

void OMWatermarkDialogController::Ok()
{
    // Characters Mac OS Roman lacks are stored as "?".
    mDialog->Apply(QStringToStdString(mEditField->text()));
    accept();
}
