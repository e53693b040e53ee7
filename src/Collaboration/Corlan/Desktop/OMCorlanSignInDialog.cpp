/*
 * Asks for a user name and password in an application-modal Qt dialog. DoModal fills in the stored
 * settings and then blocks in Qt's event loop, while the buttons call the inherited StartSignIn
 * and WorkOffline. Neither click closes the window here: the loop ends through EndModal or
 * EndModalWithCode, whose code becomes DoModal's result. The remaining methods give plain access
 * to single controls, with strings converted on the way in and out.
 */
#include "OMCorlanSignInDialog.h"

#include "OMStringConversion.h"
#include "OVString.h"
#include "OVXMLStringKey.h"

#include <QCheckBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString Text(const char* key)
{
    return StdStringToQString(OVString(OVXMLStringKey(key)).mString);
}

} // namespace

// The window is held by a smart pointer and may also have a Qt parent, which deletes its children;
// this object therefore has to go before the parent does.
OMCorlanSignInDialog::OMCorlanSignInDialog(QWidget* parent, Variant variant)
    : mWindow(std::make_unique<QDialog>(parent))
{
    QDialog& window = *mWindow;
    window.setObjectName(kObjectName);
    window.setWindowTitle(Text("kCorlanSignInWindowTitle"));
    window.setWindowModality(Qt::ApplicationModal);

    mStatus = new QLabel(&window);
    mStatus->setObjectName("status");
    mCause = new QLabel(&window);
    mCause->setObjectName("statusCause");
    mCause->setWordWrap(true);
    // Takes no room in the layout until SetStatusCause gets a text to show.
    mCause->hide();
    mUserField = new QLineEdit(&window);
    mUserField->setObjectName("userField");
    mPassField = new QLineEdit(&window);
    mPassField->setObjectName("passField");
    mPassField->setEchoMode(QLineEdit::Password);
    mAutoSignIn = new QCheckBox(Text("kCorlanSignInAutomatically"), &window);
    mAutoSignIn->setObjectName("autoSignIn");
    mSignInButton = new QPushButton(Text("kCorlanSignInButton"), &window);
    mSignInButton->setObjectName("signInButton");
    mSignInButton->setDefault(true);
    mWorkOfflineButton = new QPushButton(Text("kCorlanWorkOfflineButton"), &window);
    mWorkOfflineButton->setObjectName("workOfflineButton");
    // Keeps Enter for Sign In even while this button has the focus.
    mWorkOfflineButton->setAutoDefault(false);

    auto* fields = new QFormLayout;
    auto* userLabel = new QLabel(Text("kCorlanUsernameLabel"), &window);
    userLabel->setObjectName("userLabel");
    userLabel->setBuddy(mUserField);
    auto* passLabel = new QLabel(Text("kCorlanPasswordLabel"), &window);
    passLabel->setObjectName("passLabel");
    passLabel->setBuddy(mPassField);
    fields->addRow(userLabel, mUserField);
    fields->addRow(passLabel, mPassField);
    // The empty label puts the check box in the column of the fields, under the password.
    fields->addRow(QString(), mAutoSignIn);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(mStatus, 1);
    buttons->addWidget(mWorkOfflineButton);
    buttons->addWidget(mSignInButton);
    auto* layout = new QVBoxLayout(&window);
    // The layout stacks in the order of adding, so the message has to be added here to stand above
    // the fields.
    if (variant == kSignInToAdd) {
        auto* message = new QLabel(Text("kCorlanSignInToAddMessage"), &window);
        message->setObjectName("messageLabel");
        message->setWordWrap(true);
        layout->addWidget(message);
    }
    layout->addLayout(fields);
    layout->addWidget(mCause);
    layout->addLayout(buttons);
    mUserField->setMinimumWidth(240);

    QObject::connect(mSignInButton, &QPushButton::clicked, &window, [this] { StartSignIn(); });
    QObject::connect(mWorkOfflineButton, &QPushButton::clicked, &window, [this] { WorkOffline(); });
}

OMCorlanSignInDialog::~OMCorlanSignInDialog()
{
    mWindow->hide();
}

int OMCorlanSignInDialog::DoModal()
{
    // Has to come before exec, which does not return until the dialog is finished.
    LoadSignInSettings();
    // Escape and the window's close button end the loop with 0, Qt's Rejected, without calling
    // WorkOffline; EndModal ends it with 1.
    return mWindow->exec();
}

void OMCorlanSignInDialog::EndModal()
{
    EndModalWithCode(1);
}

void OMCorlanSignInDialog::EndModalWithCode(int code)
{
    // Hides the window and makes a running exec return the code; outside exec it only hides the
    // window and stores the result.
    mWindow->done(code);
}

// The text is taken as typed; nothing is trimmed or checked here.
std::string OMCorlanSignInDialog::GetUserName() const
{
    return QStringToStdString(mUserField->text());
}

std::string OMCorlanSignInDialog::GetPassword() const
{
    return QStringToStdString(mPassField->text());
}

bool OMCorlanSignInDialog::GetAutoSignIn() const
{
    return mAutoSignIn->isChecked();
}

void OMCorlanSignInDialog::SetUserName(const std::string& userName)
{
    mUserField->setText(StdStringToQString(userName));
}

void OMCorlanSignInDialog::SetPassword(const std::string& password)
{
    mPassField->setText(StdStringToQString(password));
}

void OMCorlanSignInDialog::SetAutoSignIn(bool on)
{
    mAutoSignIn->setChecked(on);
}

void OMCorlanSignInDialog::SetStatus(const std::string& status)
{
    mStatus->setText(StdStringToQString(status));
}

void OMCorlanSignInDialog::SetStatusCause(const std::string& cause)
{
    mCause->setText(StdStringToQString(cause));
    // An empty cause hides the label again, so an old message goes when the cause is cleared.
    mCause->setVisible(!cause.empty());
}

// This and the Enable methods below switch one control each; to lock the whole form, a caller has
// to use all five.
void OMCorlanSignInDialog::EnableSignIn(bool enabled)
{
    mSignInButton->setEnabled(enabled);
}

void OMCorlanSignInDialog::EnableWorkOffline(bool enabled)
{
    mWorkOfflineButton->setEnabled(enabled);
}

void OMCorlanSignInDialog::EnableUserName(bool enabled)
{
    mUserField->setEnabled(enabled);
}

void OMCorlanSignInDialog::EnablePassword(bool enabled)
{
    mPassField->setEnabled(enabled);
}

void OMCorlanSignInDialog::EnableAutoSignIn(bool enabled)
{
    mAutoSignIn->setEnabled(enabled);
}

void OMCorlanSignInDialog::FocusPassword()
{
    MakeFirstResponder(mPassField);
}

void OMCorlanSignInDialog::FocusUserName()
{
    MakeFirstResponder(mUserField);
}

// The focus counts for typing only in the active window, so a visible one is activated first. A
// hidden one, as before exec in DoModal, just remembers the control and focuses it when shown.
void OMCorlanSignInDialog::MakeFirstResponder(QWidget* control)
{
    if (mWindow->isVisible())
        mWindow->activateWindow();
    control->setFocus(Qt::OtherFocusReason);
}
