/*
 * Builds the sheet that report dialogs share and passes its events to the dialog object it owns.
 * After construction, SetDialog must come before WindowDidLoad, whose call to SetUp fills the
 * controls; the font calls of the dialog come back here to the pop-up. OK runs the report through
 * the dialog and then ends the sheet, while Cancel ends it without a run.
 */
#include "OMReportDialogController.h"

#include "OMStringConversion.h"
#include "OVReportDialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

OMReportDialogController::OMReportDialogController(const QString& title, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(title);
    // However the sheet ends, it goes with its dialog object.
    setAttribute(Qt::WA_DeleteOnClose);
    // Both accept and reject emit finished, so either button leads here. The deletion waits for
    // the event loop, which lets the handler that ended the sheet return first.
    connect(this, &QDialog::finished, this, &QObject::deleteLater);

    mLabel = new QLabel(title);
    mLabel->setObjectName(QStringLiteral("label"));
    QFont bold = mLabel->font();
    bold.setBold(true);
    mLabel->setFont(bold);
    // Still empty, but it gets its place in the outer layout now, so rows added later land between
    // the title and the font row.
    mControls = new QVBoxLayout;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mLabel);
    layout->addLayout(mControls);
    // The font row comes last, after the rows a report adds.
    auto* fontRow = new QHBoxLayout;
    auto* fontLabel = new QLabel(QStringLiteral("Font:"));
    fontLabel->setObjectName(QStringLiteral("fontLabel"));
    mSelectFont = new QComboBox;
    mSelectFont->setObjectName(QStringLiteral("selectFont"));
    fontRow->addWidget(fontLabel);
    fontRow->addWidget(mSelectFont, 1);
    layout->addLayout(fontRow);

    mCancelButton = new QPushButton(QStringLiteral("Cancel"));
    mCancelButton->setObjectName(QStringLiteral("cancelButton"));
    mOkButton = new QPushButton(QStringLiteral("OK"));
    mOkButton->setObjectName(QStringLiteral("okButton"));
    mOkButton->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mCancelButton);
    buttons->addWidget(mOkButton);
    layout->addLayout(buttons);

    connect(mCancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(mOkButton, &QPushButton::clicked, this, [this] { Ok(); });
}

OMReportDialogController::~OMReportDialogController() = default;

void OMReportDialogController::SetDialog(std::unique_ptr<OVReportDialog> dialog)
{
    mDialog = std::move(dialog);
}

void OMReportDialogController::WindowDidLoad()
{
    if (mDialog)
        mDialog->SetUp();
}

QComboBox* OMReportDialogController::AddPopUpRow(const QString& label, const QString& objectName)
{
    auto* row = new QHBoxLayout;
    auto* title = new QLabel(label);
    // The label's object name derives from the pop-up's: "sort" gives "sortLabel".
    title->setObjectName(objectName + QStringLiteral("Label"));
    auto* popUp = new QComboBox;
    popUp->setObjectName(objectName);
    row->addWidget(title);
    row->addWidget(popUp, 1);
    mControls->addLayout(row);
    return popUp;
}

void OMReportDialogController::AddFontItem(const std::string& name)
{
    mSelectFont->addItem(StdStringToQString(name));
}

void OMReportDialogController::SelectFontItem(const std::string& name)
{
    // findText gives -1 for a name that is not in the list, and index -1 clears the selection.
    // GetSelectedFontItem then returns "", on which ApplySelectedFont leaves the stored font
    // alone.
    mSelectFont->setCurrentIndex(mSelectFont->findText(StdStringToQString(name)));
}

std::string OMReportDialogController::GetSelectedFontItem() const
{
    if (mSelectFont->currentIndex() < 0)
        return std::string();
    return QStringToStdString(mSelectFont->currentText());
}

void OMReportDialogController::Ok()
{
    // The sheet leaves the screen before the report holds the loop.
    hide();
    if (mDialog)
        mDialog->Run();
    // Has to come after the run: accept emits finished, which schedules the deletion of the sheet
    // and, with it, of the dialog that Run is working in.
    accept();
}
