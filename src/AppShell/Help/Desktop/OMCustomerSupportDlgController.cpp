/*
 * Builds and runs a fixed-size support dialog with a version line, a paragraph with links, a home
 * page link and two buttons. Its wording comes from string keys. Both link fields are filled with
 * rich text made to match the field's own font, and a clicked link goes to the application
 * launcher. The system information button fetches a report and shows it in a window belonging to
 * the dialog, or a message box when there is no report.
 */
#include "OMCustomerSupportDlgController.h"

#include "HelpLinks.h"
#include "OMStringConversion.h"
#include "OMSystemInformationWindow.h"
#include "OVApplicationLauncher.h"
#include "OVDialogFactory.h"
#include "OVString.h"
#include "OVXMLStringKey.h"
#include "SupportLinks.h"

#include <QApplication>
#include <QFont>
#include <QFontInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString SupportDialogText(const char* key)
{
    return StdStringToQString(OVString(OVXMLStringKey(key)).mString);
}

void OpenSupportLink(const QString& address)
{
    // Without a launcher a clicked link does nothing.
    if (OVApplicationLauncher* launcher = OVApplicationLauncher::Instance())
        launcher->OpenURL(QStringToStdString(address));
}

QLabel* MakeSupportLinkField(const QString& name)
{
    auto* field = new QLabel();
    field->setObjectName(name);
    field->setTextFormat(Qt::RichText);
    // The launcher opens the pages, not the label.
    field->setOpenExternalLinks(false);
    field->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // The field is also the context object, so the connection to this free function ends with the
    // label.
    QObject::connect(field, &QLabel::linkActivated, field, &OpenSupportLink);
    return field;
}

} // namespace

// The widgets start without a parent. They become the dialog's children, and are deleted with it,
// once the rows holding them join the layout built on the dialog; a widget left out of the layouts
// would have no owner.
OMCustomerSupportDlgController::OMCustomerSupportDlgController(QWidget* parent)
    : QDialog(parent), mCloseButton(new QPushButton(SupportDialogText("kSupportClose"))),
      mSystemInfoButton(new QPushButton(SupportDialogText("kSupportSystemInformation"))),
      mVersionField(new QLabel(QString::fromLatin1(kSupportVersionText))),
      mParagraphField(MakeSupportLinkField(QStringLiteral("paragraphField"))),
      mSupportHomeLabel(new QLabel(SupportDialogText("kSupportHomeLabel"))),
      mSupportHomeField(MakeSupportLinkField(QStringLiteral("supportHomeField"))),
      mReportSource(&OMSystemInformationWindow::Report)
{
    setObjectName(QStringLiteral("CustomerSupport"));
    setWindowTitle(SupportDialogText("kSupportTitle"));
    mCloseButton->setObjectName(QStringLiteral("closeButton"));
    mSystemInfoButton->setObjectName(QStringLiteral("systemInfoButton"));
    mVersionField->setObjectName(QStringLiteral("versionField"));
    mVersionField->setTextInteractionFlags(Qt::TextSelectableByMouse);
    mSupportHomeLabel->setObjectName(QStringLiteral("supportHomeLabel"));
    mParagraphField->setWordWrap(true);
    // A word-wrapped label can shrink to a narrow column, so this floor sets how narrow the
    // paragraph may get in a window sized by its layout.
    mParagraphField->setMinimumWidth(420);

    auto* versionRow = new QHBoxLayout();
    versionRow->addWidget(new QLabel(SupportDialogText("kSupportVersionLabel")));
    versionRow->addWidget(mVersionField);
    versionRow->addStretch();
    auto* homeRow = new QHBoxLayout();
    homeRow->addWidget(mSupportHomeLabel);
    homeRow->addWidget(mSupportHomeField);
    homeRow->addStretch();
    auto* buttonRow = new QHBoxLayout();
    buttonRow->addWidget(mSystemInfoButton);
    buttonRow->addStretch();
    buttonRow->addWidget(mCloseButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(versionRow);
    layout->addWidget(mParagraphField);
    layout->addLayout(homeRow);
    layout->addSpacing(8);
    layout->addLayout(buttonRow);
    // The window keeps to the layout's size hint: the user cannot resize it, and it adapts when
    // the paragraph's text changes.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    mCloseButton->setDefault(true);
    connect(mCloseButton, &QPushButton::clicked, this, [this] { CloseDlg(); });
    connect(mSystemInfoButton, &QPushButton::clicked, this, [this] { LaunchSystemProfiler(); });

    SetupCustomerSupportInfo(OVString(OVXMLStringKey("kSupportParagraph")).mString);
    // QFontInfo reports the font really in use. QFont's own pixelSize would be -1 for a font set
    // in points, which is no use as a link's text size.
    const QFontInfo homeFont(mSupportHomeField->font());
    mSupportHomeField->setText(StdStringToQString(
        SupportHyperlink(HelpPageURL(kHomePageCommandId), QStringToStdString(homeFont.family()),
                         homeFont.pixelSize())));
}

int OMCustomerSupportDlgController::DoCustomerSupportDlg()
{
    // With no active window the parent is null and the dialog stands alone. It lives on the stack,
    // so it and its children are gone when this returns.
    OMCustomerSupportDlgController dialog(QApplication::activeWindow());
    return dialog.exec();
}

void OMCustomerSupportDlgController::SetupCustomerSupportInfo(const std::string& paragraph)
{
    const QFontInfo font(mParagraphField->font());
    mParagraphField->setText(StdStringToQString(
        LinkSupportParagraph(paragraph, QStringToStdString(font.family()), font.pixelSize())));
}

void OMCustomerSupportDlgController::LaunchSystemProfiler()
{
    // An unset source counts as an empty report, so both end in the message box and no window is
    // made.
    const std::string report = mReportSource ? mReportSource() : std::string();
    if (report.empty()) {
        OVDialogFactory::ShowMessageBox(
            OVString(OVXMLStringKey("kCouldNotLaunchSystemProfiler")).mString, std::string(),
            OVDialogFactory::kOKButtons, kNoteDialogType);
        return;
    }
    // Belonging to the dialog keeps this window usable while exec blocks the program's other
    // windows, and ties its life to the dialog's. Each click makes another window with a fresh
    // report.
    auto* window = new OMSystemInformationWindow(QString::fromStdString(report), this);
    window->show();
}

void OMCustomerSupportDlgController::CloseDlg()
{
    // Zero is also QDialog::Rejected, so the Close button and the Escape key give exec the same
    // answer.
    done(0);
}
