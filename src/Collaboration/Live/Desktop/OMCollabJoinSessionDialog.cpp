/*
 * Asks which session to join, under what name and with which invitation code. The text getters
 * give the base class the trimmed fields; its IsComplete decides whether OK is enabled, and its
 * GetAddress makes the address that Run returns. Each edit of a field repeats that check, and Run
 * makes it once more before it writes to its arguments.
 */
#include "OMCollabJoinSessionDialog.h"

#include "OMCollabText.h"
#include "OMStringConversion.h"
#include "OVCollabPacketLimits.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

OMCollabJoinSessionDialog::OMCollabJoinSessionDialog(const OVNetworkAddress& address,
                                                     const std::string& userName, QWidget* parent)
    : mWindow(std::make_unique<QDialog>(parent))
{
    QDialog& window = *mWindow;
    window.setObjectName(kObjectName);
    window.setWindowTitle(CollabQText("kCollabJoinWindowTitle"));
    window.setWindowModality(Qt::ApplicationModal);

    mHost = new QLineEdit(StdStringToQString(address.mHost), &window);
    mHost->setObjectName("CollabHost");
    // The port is free text here, not a spin box as in the host dialog. A port of 0 or less leaves
    // the field empty instead of showing a number nobody can join.
    mPort = new QLineEdit(address.mPort > 0 ? QString::number(address.mPort) : QString(), &window);
    mPort->setObjectName("CollabPort");
    mUserName = new QLineEdit(StdStringToQString(userName), &window);
    mUserName->setObjectName("CollabUserName");
    // Shortens a name handed in that is over the limit, as the text is already set.
    mUserName->setMaxLength(OVCollabPacketLimits::kMaxTypedNameLength);
    // Room for the code as shown, with its dashes, or typed with spaces.
    mInvitationCode = new QLineEdit(&window);
    mInvitationCode->setObjectName("CollabInvitationCode");
    // The placeholder's shape takes 14 characters, 12 and two dashes. A tighter limit could cut
    // the end off a code pasted with extra spaces.
    mInvitationCode->setMaxLength(32);
    // A placeholder is not text: the field reads as empty until something is typed.
    mInvitationCode->setPlaceholderText(QStringLiteral("XXXX-XXXX-XXXX"));

    auto* fields = new QFormLayout;
    fields->addRow(CollabQText("kCollabHostLabel"), mHost);
    fields->addRow(CollabQText("kCollabPortLabel"), mPort);
    fields->addRow(CollabQText("kCollabUserNameLabel"), mUserName);
    fields->addRow(CollabQText("kCollabInvitationCodeLabel"), mInvitationCode);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &window);
    mOK = buttons->button(QDialogButtonBox::Ok);
    mOK->setObjectName("CollabOK");
    QObject::connect(buttons, &QDialogButtonBox::accepted, &window, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    // A field added later that IsComplete depends on belongs in this list too, or OK would not
    // follow its edits.
    for (QLineEdit* field : {mHost, mPort, mUserName, mInvitationCode})
        QObject::connect(field, &QLineEdit::textChanged, &window, [this] { UpdateOK(); });

    auto* column = new QVBoxLayout(&window);
    column->addLayout(fields);
    column->addWidget(buttons);
    // Sets the button's first state, since filling the fields above came before the connections
    // and reached no one.
    UpdateOK();
}

OMCollabJoinSessionDialog::~OMCollabJoinSessionDialog() = default;

std::string OMCollabJoinSessionDialog::GetHostText()
{
    return QStringToStdString(mHost->text().trimmed());
}

// Returned as text, with no check that it is a number; a caller that needs one has to convert it.
std::string OMCollabJoinSessionDialog::GetPortText()
{
    return QStringToStdString(mPort->text().trimmed());
}

std::string OMCollabJoinSessionDialog::GetUserNameText()
{
    return QStringToStdString(mUserName->text().trimmed());
}

// Trims the ends only: dashes and spaces inside the code are passed on as typed.
std::string OMCollabJoinSessionDialog::GetInvitationCodeText()
{
    return QStringToStdString(mInvitationCode->text().trimmed());
}

void OMCollabJoinSessionDialog::UpdateOK()
{
    mOK->setEnabled(IsComplete());
}

bool OMCollabJoinSessionDialog::Run(OVNetworkAddress& address, std::string& userName,
                                    std::string& invitationCode)
{
    // The dialog can also be accepted without the button, for instance by calling accept() on what
    // GetWindow returns, so completeness is checked again here.
    if (mWindow->exec() != QDialog::Accepted || !IsComplete())
        return false;
    // Written only after the check, so a cancelled or incomplete dialog leaves the caller's values
    // as they were. The fields can still be read, because exec only hides the window when it ends.
    address = GetAddress();
    userName = GetUserNameText();
    invitationCode = GetInvitationCodeText();
    return true;
}
