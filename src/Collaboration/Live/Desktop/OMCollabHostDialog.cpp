/*
 * Asks for the name, address and port before a session is hosted. The constructor fills the form
 * from its arguments, and each change of name or address runs UpdateOK to enable or grey the
 * button. Run blocks until the dialog ends and copies the fields out on OK. The widgets are
 * children of the window, so the raw pointers to them are good for as long as mWindow lives.
 */
#include "OMCollabHostDialog.h"

#include "OMCollabText.h"
#include "OMStringConversion.h"
#include "OVCollabPacketLimits.h"
#include "OVNetworkAddress.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

OMCollabHostDialog::OMCollabHostDialog(const OVNetworkAddress& address, const std::string& userName,
                                       QWidget* parent)
    : mWindow(std::make_unique<QDialog>(parent))
{
    QDialog& window = *mWindow;
    window.setObjectName(kObjectName);
    window.setWindowTitle(CollabQText("kCollabHostTitle"));
    window.setWindowModality(Qt::ApplicationModal);

    mUserName = new QLineEdit(StdStringToQString(userName), &window);
    mUserName->setObjectName("CollabUserName");
    // Comes after the text is set, and cuts a longer name handed in down to the limit.
    mUserName->setMaxLength(OVCollabPacketLimits::kMaxTypedNameLength);
    mHost = new QLineEdit(StdStringToQString(address.mHost), &window);
    mHost->setObjectName("CollabHost");
    mPort = new QSpinBox(&window);
    mPort->setObjectName("CollabPort");
    // The spin box keeps to this range, so neither UpdateOK nor Run checks the port. Ports below
    // 1024 need extra rights on many systems.
    mPort->setRange(1024, 65535);
    // The spin box would clamp a port outside the range, turning 0 into 1024. The default is shown
    // instead: 0 or 80 gives 52000, while 6000 stays 6000.
    mPort->setValue(address.mPort >= 1024 && address.mPort <= 65535 ? address.mPort : kDefaultPort);

    auto* fields = new QFormLayout;
    fields->addRow(CollabQText("kCollabUserNameLabel"), mUserName);
    fields->addRow(CollabQText("kCollabHostAddressLabel"), mHost);
    fields->addRow(CollabQText("kCollabPortLabel"), mPort);
    // Where guests reach the session, so the host knows what it offers.
    auto* note = new QLabel(CollabQText("kCollabHostAddressNote"), &window);
    note->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &window);
    mOK = buttons->button(QDialogButtonBox::Ok);
    mOK->setObjectName("CollabOK");
    QObject::connect(buttons, &QDialogButtonBox::accepted, &window, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    QObject::connect(mUserName, &QLineEdit::textChanged, &window, [this] { UpdateOK(); });
    QObject::connect(mHost, &QLineEdit::textChanged, &window, [this] { UpdateOK(); });

    auto* column = new QVBoxLayout(&window);
    column->addLayout(fields);
    column->addWidget(note);
    column->addWidget(buttons);
    // The fields were filled before their signals were connected, so the button's first state is
    // set by hand.
    UpdateOK();
}

OMCollabHostDialog::~OMCollabHostDialog() = default;

void OMCollabHostDialog::UpdateOK()
{
    // Spaces alone count as empty, in step with the trimming in Run, so an accepted form does not
    // yield a blank name or address.
    mOK->setEnabled(!mUserName->text().trimmed().isEmpty() && !mHost->text().trimmed().isEmpty());
}

bool OMCollabHostDialog::Run(OVNetworkAddress& address, std::string& userName)
{
    // Cancel, Escape and closing the window all end here, with both arguments untouched.
    if (mWindow->exec() != QDialog::Accepted)
        return false;
    userName = QStringToStdString(mUserName->text().trimmed());
    address = OVNetworkAddress(QStringToStdString(mHost->text().trimmed()), mPort->value());
    return true;
}
