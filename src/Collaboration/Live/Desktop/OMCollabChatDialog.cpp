/*
 * Builds the chat window of a live session and relays between its widgets and the base class.
 * Clicks go out to SendAction, ShareAction, RequestControlAction and LeaveAction; Show,
 * AppendLine, UpdateUserList and UpdateControls bring the session's state back in. Leaving by hand
 * has one path: the Leave button closes the window, the close event asks LeaveAction, and its
 * answer accepts or refuses the close. Closing from code skips that question through CloseQuietly.
 */
#include "OMCollabChatDialog.h"

#include "OMCollabText.h"
#include "OMStringConversion.h"
#include "OVCollabChatController.h"
#include "OVCollabController.h"
#include "OVCollabPacketLimits.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>

namespace {

// Closing the window is the Leave button, which may keep it open.
class ChatWindow : public QWidget
{
public:
    explicit ChatWindow(std::function<bool()> mayClose) : mMayClose(std::move(mayClose)) {}

    // Closes without asking mMayClose. Close and the destructor use it, as the question would call
    // LeaveAction again.
    void CloseQuietly()
    {
        // close() delivers the close event before it returns, so the flag need only hold during
        // that call.
        mQuiet = true;
        close();
        mQuiet = false;
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // Ignoring the event keeps the window open. A window without a callback may close.
        if (mQuiet || !mMayClose || mMayClose())
            event->accept();
        else
            event->ignore();
    }

private:
    std::function<bool()> mMayClose;
    bool mQuiet = false;
};

} // namespace

OMCollabChatDialog::OMCollabChatDialog(OVCollabChatController& chat) : OVCollabChatDialog(chat)
{
    // mWindow holds this as a plain QWidget later; the casts in Close and the destructor rely on
    // it being a ChatWindow.
    auto window = std::make_unique<ChatWindow>([this] { return LeaveAction(); });
    QWidget& w = *window;
    w.setObjectName(kObjectName);
    w.setWindowTitle(CollabQText("kCollabChatTitle"));
    w.setWindowFlag(Qt::Window);

    mSession = new QLabel(&w);
    mSession->setObjectName("CollabSession");
    mInvitationCode = new QLabel(&w);
    mInvitationCode->setObjectName("CollabInvitationCode");
    mInvitationCode->setTextInteractionFlags(Qt::TextSelectableByMouse);
    mInvitationCode->hide();
    mTranscript = new QPlainTextEdit(&w);
    mTranscript->setObjectName("CollabTranscript");
    mTranscript->setReadOnly(true);
    mTranscript->setMaximumBlockCount(kTranscriptLines);
    mParticipants = new QListWidget(&w);
    mParticipants->setObjectName("CollabParticipants");
    mParticipants->setMaximumWidth(180);
    mMessage = new QLineEdit(&w);
    mMessage->setObjectName("CollabMessage");
    mMessage->setMaxLength(static_cast<int>(OVCollabPacketLimits::kMaxChatBytes));
    mSend = new QPushButton(CollabQText("kCollabSendButton"), &w);
    mSend->setObjectName("CollabSend");
    mShare = new QPushButton(CollabQText("kCollabShareButton"), &w);
    mShare->setObjectName("CollabShare");
    mRequestControl = new QPushButton(CollabQText("kCollabRequestControlButton"), &w);
    mRequestControl->setObjectName("CollabRequestControl");
    mLeave = new QPushButton(CollabQText("kCollabLeaveButton"), &w);
    mLeave->setObjectName("CollabLeave");

    auto* middle = new QHBoxLayout;
    middle->addWidget(mTranscript, 1);
    middle->addWidget(mParticipants);
    auto* messageRow = new QHBoxLayout;
    messageRow->addWidget(mMessage, 1);
    messageRow->addWidget(mSend);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addWidget(mShare);
    buttonRow->addWidget(mRequestControl);
    buttonRow->addStretch(1);
    buttonRow->addWidget(mLeave);
    auto* column = new QVBoxLayout(&w);
    column->addWidget(mSession);
    column->addWidget(mInvitationCode);
    column->addLayout(middle, 1);
    column->addLayout(messageRow);
    column->addLayout(buttonRow);
    w.resize(520, 360);

    // GetMessageText reads the field live, so the field is cleared only after SendAction has run.
    QObject::connect(mSend, &QPushButton::clicked, &w, [this] {
        SendAction();
        mMessage->clear();
    });
    // Return clicks the button rather than sending by itself, so it clears the field too and does
    // nothing while Send is disabled.
    QObject::connect(mMessage, &QLineEdit::returnPressed, mSend, &QPushButton::click);
    QObject::connect(mShare, &QPushButton::clicked, &w, [this] { ShareAction(); });
    QObject::connect(mRequestControl, &QPushButton::clicked, &w,
                     [this] { RequestControlAction(); });
    // Leaving ends the session, which lets this window go afterwards.
    QObject::connect(mLeave, &QPushButton::clicked, &w, [this] {
        if (mWindow)
            mWindow->close();
    });
    mWindow = std::move(window);
    UpdateControls();
}

OMCollabChatDialog::~OMCollabChatDialog()
{
    // Set first, so that a Close call arriving while the window goes down returns at once.
    mClosing = true;
    if (auto* window = static_cast<ChatWindow*>(mWindow.get()))
        window->CloseQuietly();
}

void OMCollabChatDialog::Show(bool guest, const std::string& host, const std::string& port)
{
    mSession->setText(StdStringToQString(host) + QStringLiteral(":") + StdStringToQString(port));
    // The host reads the code out to the writers it invites.
    const std::string& code = GetChat().GetController().GetInvitationCode();
    // A guest, or a host without a code, sees no label; its text is set all the same but stays
    // hidden.
    mInvitationCode->setVisible(!guest && !code.empty());
    mInvitationCode->setText(
        CollabQText("kCollabInvitationCodeNote").arg(StdStringToQString(code)));
    // The role and the sharing state may have changed since the constructor set the buttons, so
    // they are set again before the window appears.
    UpdateControls();
    mWindow->show();
    mWindow->raise();
}

void OMCollabChatDialog::AppendLine(const std::string& text)
{
    mTranscript->appendPlainText(StdStringToQString(text));
}

std::string OMCollabChatDialog::GetMessageText()
{
    return QStringToStdString(mMessage->text());
}

void OMCollabChatDialog::Close()
{
    if (mClosing)
        return;
    // Set before the window closes, so a call made again from within the closing stops at the
    // check above.
    mClosing = true;
    static_cast<ChatWindow*>(mWindow.get())->CloseQuietly();
}

void OMCollabChatDialog::UpdateUserList(const Participants& participants)
{
    // The list is rebuilt on each update, so a selection in it does not survive, and no
    // participants leave it empty.
    mParticipants->clear();
    for (const auto& [name, inControl] : participants) {
        QString item = StdStringToQString(name);
        if (inControl)
            item.prepend(QString::fromUtf8(kInControlMark));
        mParticipants->addItem(item);
    }
}

void OMCollabChatDialog::UpdateControls()
{
    // Only the host shares.
    mShare->setVisible(GetChat().GetController().IsHost());
    // A host that cannot share right now still sees the button, greyed; Request Control is greyed
    // in the same way but never hidden here.
    mShare->setEnabled(CanShare());
    mRequestControl->setEnabled(CanRequestControl());
}
