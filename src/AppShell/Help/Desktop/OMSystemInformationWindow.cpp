/*
 * Builds the window that shows the system report as plain text, and gathers that report. Report
 * comes first, so that a caller can see an empty result before making a window; the constructor
 * shows whatever text it is given.
 */
#include "OMSystemInformationWindow.h"

#include "OMStringConversion.h"
#include "OVString.h"
#include "OVXMLStringKey.h"
#include "SystemInformation.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtGlobal>

OMSystemInformationWindow::OMSystemInformationWindow(const QString& report, QWidget* parent)
    : QDialog(parent), mReport(new QPlainTextEdit(report))
{
    setObjectName(QStringLiteral("SystemInformation"));
    setWindowTitle(StdStringToQString(OVString(OVXMLStringKey("kSystemInformationTitle")).mString));
    // The window deletes itself when closed, so it must be created with new, and pointers to it
    // must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    mReport->setObjectName(QStringLiteral("systemInfoField"));
    mReport->setReadOnly(true);
    mReport->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    mReport->setMinimumSize(520, 200);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    // The Close button has the reject role, so it arrives as rejected, not accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mReport);
    layout->addWidget(buttons);
}

std::string OMSystemInformationWindow::Report()
{
    // The added line brings its own line break, because the report appends it unchanged.
    return GatherSystemInformation(SystemInformationSources(),
                                   "Qt: " + std::string(qVersion()) + "\n");
}
