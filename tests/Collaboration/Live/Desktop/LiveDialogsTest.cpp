/*
 * Drives the desktop dialogs through their widgets, found by object name, as a writer would with
 * keys and clicks. The host and join dialogs are tested alone, first for when OK is enabled and
 * then for the values Run hands back. The chat window is tested within a live session of two
 * writers, where its buttons share the script, send a message, pass control and leave. Handlers
 * for modal dialogs and answers to questions are set before the call that needs them.
 */
#include "LiveSessionSupport.h"
#include "ModalDialogTestSupport.h"
#include "OMCollabChatDialog.h"
#include "OMCollabHostDialog.h"
#include "OMCollabJoinSessionDialog.h"
#include "OVCollabStrings.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A missing child is reported under its name, but null is still returned, because an ASSERT cannot
// be used in a function that returns a value. Names must match the widgets' object names.
template <class T> T* LiveChild(QWidget* window, const char* name)
{
    T* child = window->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Sends key presses instead of setting the text, so that a validator or input limit on the field
// has its say. An empty text just leaves the field cleared.
void LiveTypeInto(QWidget* window, const char* name, const QString& text)
{
    auto* field = LiveChild<QLineEdit>(window, name);
    field->clear();
    QTest::keyClicks(field, text);
}

} // namespace

TEST(LiveDialogsTest, TheHostDialogAsksNameAddressAndPort)
{
    OMCollabHostDialog dialog(OVNetworkAddress("192.168.1.7", 0), std::string());
    QDialog* window = dialog.GetWindow();
    auto* ok = LiveChild<QPushButton>(window, "CollabOK");
    auto* port = LiveChild<QSpinBox>(window, "CollabPort");
    EXPECT_EQ(LiveChild<QLineEdit>(window, "CollabHost")->text(), "192.168.1.7");
    // The address was given port 0, and the dialog shows its default port in place of it.
    EXPECT_EQ(port->value(), OMCollabHostDialog::kDefaultPort);
    EXPECT_EQ(port->minimum(), 1024);
    EXPECT_EQ(port->maximum(), 65535);
    EXPECT_FALSE(ok->isEnabled()) << "no name yet";

    OVNetworkAddress address;
    std::string userName;
    // Run does not return until the dialog is closed, so the steps to take inside it have to be
    // arranged beforehand.
    WhenModalShown([&](QWidget* modal) {
        LiveTypeInto(modal, "CollabUserName", "Ann");
        auto* spin = LiveChild<QSpinBox>(modal, "CollabPort");
        spin->setValue(52001);
        // Empties the address with the name filled in, so the missing address alone must disable
        // OK.
        LiveTypeInto(modal, "CollabHost", "");
        EXPECT_FALSE(LiveChild<QPushButton>(modal, "CollabOK")->isEnabled()) << "no address";
        LiveTypeInto(modal, "CollabHost", "127.0.0.1");
        QTest::mouseClick(LiveChild<QPushButton>(modal, "CollabOK"), Qt::LeftButton);
    });
    ASSERT_TRUE(dialog.Run(address, userName));
    EXPECT_EQ(userName, "Ann");
    EXPECT_EQ(address.mHost, "127.0.0.1");
    EXPECT_EQ(address.mPort, 52001);

    OMCollabHostDialog cancelled(OVNetworkAddress("127.0.0.1", 0), "Ann");
    // Rejecting the dialog stands for Cancel, and Run must then return false.
    WhenModalShown([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    EXPECT_FALSE(cancelled.Run(address, userName));
}

TEST(LiveDialogsTest, TheJoinDialogIsCompleteWithHostPortAndName)
{
    struct Case
    {
        const char* mHost;
        const char* mPort;
        const char* mName;
        bool mComplete;
        // Cases that leave the code out get a full one, so their result depends on host, port and
        // name alone.
        const char* mCode = "ABCD-EFGH-JKMN";
    };
    // Ports 1024 and 65535 are the accepted limits, 80 and 65536 lie outside. "52a" and "-5" must
    // fail whether the odd character is refused or kept, as 52 and 5 are too low as well. A code
    // of spaces counts as none, while small letters and spaces for hyphens are accepted.
    const std::vector<Case> cases{
        {"127.0.0.1", "52000", "Ben", true},
        {"host.example", "1024", "Ben", true},
        {"127.0.0.1", "65535", "Ben", true},
        {"", "52000", "Ben", false},
        {"127.0.0.1", "", "Ben", false},
        {"127.0.0.1", "52000", "", false},
        {"127.0.0.1", "80", "Ben", false},
        {"127.0.0.1", "65536", "Ben", false},
        {"127.0.0.1", "52a", "Ben", false},
        {"127.0.0.1", "-5", "Ben", false},
        {"127.0.0.1", "52000", "Ben", false, ""},
        {"127.0.0.1", "52000", "Ben", false, "   "},
        {"127.0.0.1", "52000", "Ben", true, "abcd efgh jkmn"},
    };
    for (const Case& c : cases) {
        // A new dialog for each case, so nothing typed earlier carries over.
        OMCollabJoinSessionDialog dialog{OVNetworkAddress(), std::string()};
        QDialog* window = dialog.GetWindow();
        LiveTypeInto(window, "CollabHost", c.mHost);
        LiveTypeInto(window, "CollabPort", c.mPort);
        LiveTypeInto(window, "CollabUserName", c.mName);
        LiveTypeInto(window, "CollabInvitationCode", c.mCode);
        EXPECT_EQ(dialog.IsComplete(), c.mComplete)
            << c.mHost << " " << c.mPort << " " << c.mName << " " << c.mCode;
        EXPECT_EQ(LiveChild<QPushButton>(window, "CollabOK")->isEnabled(), c.mComplete);
    }

    // Host and name are filled in from the start and not touched below, so they must come back
    // unchanged, while the typed port replaces 52000.
    OMCollabJoinSessionDialog dialog(OVNetworkAddress("10.0.0.2", 52000), "Ben");
    OVNetworkAddress address;
    std::string userName;
    std::string code;
    WhenModalShown([](QWidget* modal) {
        LiveTypeInto(modal, "CollabPort", "52002");
        // The spaces around the code must be gone from the result, with the hyphens kept.
        LiveTypeInto(modal, "CollabInvitationCode", " 7K2M-9QXW-4RTZ ");
        QTest::mouseClick(LiveChild<QPushButton>(modal, "CollabOK"), Qt::LeftButton);
    });
    ASSERT_TRUE(dialog.Run(address, userName, code));
    EXPECT_EQ(address.mHost, "10.0.0.2");
    EXPECT_EQ(address.mPort, 52002);
    EXPECT_EQ(userName, "Ben");
    EXPECT_EQ(code, "7K2M-9QXW-4RTZ");
}

class LiveChatWindowTest : public LiveSessionTest
{
protected:
    // Needs a controller with a running session whose chat dialog is the desktop one, since the
    // cast result is used at once.
    static QWidget* WindowOf(OVCollabController& controller)
    {
        return dynamic_cast<OMCollabChatDialog*>(controller.GetChatController()->GetDialog())
            ->GetWindow();
    }
};

TEST_F(LiveChatWindowTest, TheChatWindowsButtonsRunTheSession)
{
    ASSERT_TRUE(Host());
    ASSERT_TRUE(Join());
    QWidget* hostWindow = WindowOf(HostController());
    QWidget* guestWindow = WindowOf(GuestController());
    auto* share = LiveChild<QPushButton>(hostWindow, "CollabShare");
    EXPECT_TRUE(share->isEnabled());
    // isVisibleTo asks whether the button would show if the guest's window did, so the check holds
    // even when that window is not on screen.
    EXPECT_FALSE(LiveChild<QPushButton>(guestWindow, "CollabShare")->isVisibleTo(guestWindow));
    EXPECT_FALSE(LiveChild<QPushButton>(guestWindow, "CollabRequestControl")->isEnabled());

    // Share Script asks first: Cancel shares nothing.
    mDialogs.Factory().mNextAnswer = OVDialogFactory::kCancelAnswer;
    // The question is raised and answered within the click, so the message can be checked on the
    // next line without processing events.
    QTest::mouseClick(share, Qt::LeftButton);
    EXPECT_EQ(mDialogs.Factory().mMessages.back(), CollabText(kCollabShareQuestionText));
    EXPECT_FALSE(HostController().IsShared());
    mDialogs.Factory().mNextAnswer = OVDialogFactory::kOKAnswer;
    QTest::mouseClick(share, Qt::LeftButton);
    ASSERT_TRUE(ProcessEventsUntil([&] { return GuestController().IsShared(); }));
    EXPECT_FALSE(share->isEnabled());
    auto* request = LiveChild<QPushButton>(guestWindow, "CollabRequestControl");
    // Enabling the button may come later than the shared state, so it is awaited on its own.
    ASSERT_TRUE(ProcessEventsUntil([&] { return request->isEnabled(); }));

    // A message reaches both transcripts.
    LiveTypeInto(guestWindow, "CollabMessage", "Hello there");
    QTest::mouseClick(LiveChild<QPushButton>(guestWindow, "CollabSend"), Qt::LeftButton);
    // The field is emptied by the click itself, before the message has come back from the host.
    EXPECT_TRUE(LiveChild<QLineEdit>(guestWindow, "CollabMessage")->text().isEmpty());
    auto* hostTranscript = LiveChild<QPlainTextEdit>(hostWindow, "CollabTranscript");
    // The transcript puts the sender's name before the text, so the host sees "Ben: Hello there".
    ASSERT_TRUE(ProcessEventsUntil(
        [&] { return hostTranscript->toPlainText().contains("Ben: Hello there"); }));

    // Request Control asks the host; OK moves the mark in both lists.
    QTest::mouseClick(request, Qt::LeftButton);
    // The OK set for sharing is still the next answer, so the host agrees to this request too.
    ASSERT_TRUE(ProcessEventsUntil([&] { return GuestController().HasControl(); }));
    auto* list = LiveChild<QListWidget>(guestWindow, "CollabParticipants");
    // The host is listed first, so Ben is item 1. The list is filled by its own update and may lag
    // behind HasControl.
    ASSERT_TRUE(ProcessEventsUntil([&] {
        return list->count() == 2 && list->item(1)->text().toStdString() ==
                                         std::string(OMCollabChatDialog::kInControlMark) + "Ben";
    }));
    EXPECT_FALSE(request->isEnabled());

    // Leave asks while connected: Cancel stays, OK leaves.
    mDialogs.Factory().mNextAnswer = OVDialogFactory::kCancelAnswer;
    QTest::mouseClick(LiveChild<QPushButton>(guestWindow, "CollabLeave"), Qt::LeftButton);
    EXPECT_EQ(mDialogs.Factory().mMessages.back(), CollabText(kCollabLeaveQuestionText));
    EXPECT_TRUE(GuestController().IsActive());
    mDialogs.Factory().mNextAnswer = OVDialogFactory::kOKAnswer;
    QTest::mouseClick(LiveChild<QPushButton>(guestWindow, "CollabLeave"), Qt::LeftButton);
    EXPECT_FALSE(GuestController().IsActive());
    // Ben left while in control, so the host must get it back once it learns of the departure.
    ASSERT_TRUE(ProcessEventsUntil([&] { return HostController().HasControl(); }));
}
