/*
 * Runs the real modal sign-in dialog against a test server and checks its controls, the stored
 * preferences, the password store's log and the request sent. DoModal blocks, so each test first
 * registers a callback with WhenModalShown, which types and clicks inside the open dialog and has
 * to bring about its closing. A result of 1 means signed in and 0 means working offline. Name and
 * automatic sign-in are kept in the preferences, while the password belongs in the separate store.
 * Automatic sign-in and the menu item that signs in or out are tested on the same fixture.
 */
#include "OMCorlanSignInDialog.h"
#include "CorlanDesktopTest.h"
#include "ModalDialogTestSupport.h"
#include "OMCorlanSignInDialogFactory.h"
#include "OMMenuCommandUIObject.h"
#include "OVCommandUIObject.h"
#include "OVCorlanSignInCommand.h"
#include "OVCorlanSignInOutCommand.h"
#include "OVCorlanStatus.h"
#include "OVPreference.h"
#include "OVSettingsKeys.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Accepts the sign-in and lists one project, which lets a test check that the list reached the
// manager.
const std::string kLoginYes =
    CorlanWire({{"Action", "login response"}, {"ProjectList", "F1\tPilot.ovx\t3"}}, "yes");
const std::string kLoginNo = CorlanWire({{"Action", "login response"}}, "no");

// The dialog with every change of a control's state logged.
class LoggedSignInDialog : public OMCorlanSignInDialog
{
public:
    // This and the four overrides below log first and then pass the call on, so the real control
    // still changes and the log keeps the order of the calls.
    void EnableSignIn(bool on) override
    {
        Log("SignIn", on);
        OMCorlanSignInDialog::EnableSignIn(on);
    }
    void EnableWorkOffline(bool on) override
    {
        Log("WorkOffline", on);
        OMCorlanSignInDialog::EnableWorkOffline(on);
    }
    void EnableUserName(bool on) override
    {
        Log("UserName", on);
        OMCorlanSignInDialog::EnableUserName(on);
    }
    void EnablePassword(bool on) override
    {
        Log("Password", on);
        OMCorlanSignInDialog::EnablePassword(on);
    }
    void EnableAutoSignIn(bool on) override
    {
        Log("AutoSignIn", on);
        OMCorlanSignInDialog::EnableAutoSignIn(on);
    }

    // Entries such as "disable SignIn", in call order; tests compare whole sequences and single
    // positions.
    std::vector<std::string> mLog;

private:
    void Log(const char* what, bool on)
    {
        mLog.push_back(std::string(on ? "enable " : "disable ") + what);
    }
};

template <class Widget> Widget* Child(QWidget* dialog, const char* name)
{
    return dialog ? dialog->findChild<Widget*>(name) : nullptr;
}

// Expects the label to exist; a dialog without a "status" label would crash here.
QString Status(QWidget* dialog)
{
    return Child<QLabel>(dialog, "status")->text();
}

// Asks whether all five controls are in the given state. With false it means that all are off, not
// that some are: a mixed set gives false for either argument.
bool AllEnabled(QWidget* dialog, bool enabled)
{
    for (const char* name :
         {"signInButton", "workOfflineButton", "userField", "passField", "autoSignIn"})
        if (Child<QWidget>(dialog, name)->isEnabled() != enabled)
            return false;
    return true;
}

// Types the name and password, sets the box and clicks Sign In.
void SignInThrough(QWidget* dialog, const char* name, const char* password, bool automatic)
{
    auto* user = Child<QLineEdit>(dialog, "userField");
    // The dialog may open with a stored name in the field; without clearing it, typing "ann" after
    // "old" would give "oldann".
    user->clear();
    QTest::keyClicks(user, name);
    auto* pass = Child<QLineEdit>(dialog, "passField");
    pass->clear();
    QTest::keyClicks(pass, password);
    Child<QCheckBox>(dialog, "autoSignIn")->setChecked(automatic);
    // The click starts the request and this returns without waiting for the answer, so callers can
    // still look at the connecting state.
    QTest::mouseClick(Child<QPushButton>(dialog, "signInButton"), Qt::LeftButton);
}

std::string StoredString(const std::string& key)
{
    // A marker that differs from an empty string, so a removed key can be told from one stored
    // empty.
    std::string value = "(absent)";
    if (OVPreference().HasKey(key))
        OVPreference().GetString(key, value);
    return value;
}

} // namespace

using OMCorlanSignInDialogTest = CorlanDesktopTest;

TEST_F(OMCorlanSignInDialogTest, OpensWithTheStoredNameOnlyWhenSigningInAutomatically)
{
    struct Case
    {
        const char* label;
        // No value means that the key is missing from the preferences, a separate case from a
        // stored false.
        std::optional<bool> automatic;
        const char* storedName;
        bool boxOn;
        const char* shownName;
        const char* focus;
    };
    // The stored name is shown just when automatic sign-in is on; otherwise the field stays empty
    // even though "ann" is stored. The focus goes to the first field left to fill: the password if
    // a name is shown, else the name.
    const Case cases[] = {
        {"automatic with a name", true, "ann", true, "ann", "passField"},
        {"automatic without a name", true, "", true, "", "userField"},
        {"not automatic", false, "ann", false, "", "userField"},
        {"never set", std::nullopt, "ann", false, "", "userField"},
    };
    for (const Case& c : cases) {
        OVPreference preferences;
        // The preferences outlast one turn of the loop, so the key is removed before the case sets
        // its own value or leaves it missing.
        preferences.RemoveKey(kCorlanAutoSignInKey);
        if (c.automatic)
            preferences.SetBool(kCorlanAutoSignInKey, *c.automatic);
        preferences.SetString(kCorlanUsernameKey, c.storedName);
        preferences.SetString(kCorlanPasswordKey, "left by an earlier version");
        // A password exists both here and in the preferences, and the field must stay empty in
        // spite of both.
        Passwords().mPasswords["ann"] = "kept";
        OMCorlanSignInDialog dialog;
        bool seen = false;
        // Registered before DoModal, which does not return until this callback has closed the
        // dialog.
        WhenModalShown([&](QWidget* shown) {
            seen = true;
            EXPECT_EQ(Child<QCheckBox>(shown, "autoSignIn")->isChecked(), c.boxOn) << c.label;
            EXPECT_EQ(Child<QLineEdit>(shown, "userField")->text().toStdString(), c.shownName)
                << c.label;
            EXPECT_EQ(Child<QLineEdit>(shown, "passField")->text(), QString()) << c.label;
            EXPECT_EQ(shown->focusWidget(), Child<QWidget>(shown, c.focus)) << c.label;
            // Ends the modal loop; this button makes DoModal return 0.
            QTest::mouseClick(Child<QPushButton>(shown, "workOfflineButton"), Qt::LeftButton);
        });
        EXPECT_EQ(dialog.DoModal(), 0) << c.label;
        // Without this, a dialog that closed before the callback ran would skip all the checks
        // inside it and still pass.
        EXPECT_TRUE(seen) << c.label;
    }
}

TEST_F(OMCorlanSignInDialogTest, SigningInStoresTheBoxAndNameAndClosesWithOne)
{
    mServer.SetAnswer("login request", kLoginYes);
    OVPreference().SetString(kCorlanPasswordKey, "left by an earlier version");
    LoggedSignInDialog dialog;
    WhenModalShown([&](QWidget* shown) {
        SignInThrough(shown, "ann", "pw", true);
        // Looked at before the wait below runs events, while the answer is still to come.
        EXPECT_EQ(Status(shown), "Connecting...");
        EXPECT_TRUE(AllEnabled(shown, false));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !shown->isVisible(); }, 5000));
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    // Exactly five entries: after a success the dialog closes without turning its controls back
    // on.
    EXPECT_EQ(dialog.mLog,
              (std::vector<std::string>{"disable SignIn", "disable WorkOffline", "disable UserName",
                                        "disable Password", "disable AutoSignIn"}));
    ASSERT_EQ(mServer.Requests().size(), 1u);
    // The whole request, byte for byte: a tab between name and value, CRLF after each header, an
    // empty line at the end and no body. A change in the order of the headers fails here.
    EXPECT_EQ(
        mServer.Requests()[0],
        "Username\tann\r\nPassword\tpw\r\nContent-Length\t0\r\nAction\tlogin request\r\n\r\n");
    EXPECT_TRUE(OVCorlanMgr::Get().IsSignedIn());
    EXPECT_EQ(OVCorlanMgr::Get().GetProjects().size(), 1u);
    // Starts as the opposite of the expected value, so a read that leaves the variable untouched
    // cannot pass.
    bool automatic = false;
    OVPreference().GetBool(kCorlanAutoSignInKey, automatic);
    EXPECT_TRUE(automatic);
    EXPECT_EQ(StoredString(kCorlanUsernameKey), "ann");
    EXPECT_EQ(StoredString(kCorlanPasswordKey), "(absent)")
        << "the password never stays in the preferences";
    // No "Remove" entry, because no other name was stored before.
    EXPECT_EQ(mStoreLog, std::vector<std::string>{"Store ann pw"});
}

TEST_F(OMCorlanSignInDialogTest, SigningInWithTheBoxOffForgetsTheStoredNameAndPassword)
{
    mServer.SetAnswer("login request", kLoginYes);
    OVPreference preferences;
    preferences.SetBool(kCorlanAutoSignInKey, true);
    preferences.SetString(kCorlanUsernameKey, "old");
    preferences.SetString(kCorlanPasswordKey, "x");
    OMCorlanSignInDialog dialog;
    WhenModalShown([&](QWidget* shown) {
        // The name typed differs from the stored "old", which shows below whose password is
        // dropped.
        SignInThrough(shown, "ann", "pw", false);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !shown->isVisible(); }, 5000));
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    bool automatic = true;
    OVPreference().GetBool(kCorlanAutoSignInKey, automatic);
    EXPECT_FALSE(automatic);
    EXPECT_EQ(StoredString(kCorlanUsernameKey), "(absent)");
    EXPECT_EQ(StoredString(kCorlanPasswordKey), "(absent)");
    // The password removed belongs to the name that was stored, not to the one just typed, and
    // nothing is stored for "ann" although the sign-in succeeded.
    EXPECT_EQ(mStoreLog, std::vector<std::string>{"Remove old"});
}

TEST_F(OMCorlanSignInDialogTest, SigningInUnderANewNameDropsThePasswordKeptForTheOldOne)
{
    mServer.SetAnswer("login request", kLoginYes);
    OVPreference preferences;
    preferences.SetBool(kCorlanAutoSignInKey, true);
    preferences.SetString(kCorlanUsernameKey, "old");
    // Replaces the whole map, so the final comparison can demand that "ann" is the one entry left.
    Passwords().mPasswords = {{"old", "former"}};
    OMCorlanSignInDialog dialog;
    WhenModalShown([&](QWidget* shown) {
        SignInThrough(shown, "ann", "pw", true);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !shown->isVisible(); }, 5000));
    });
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(StoredString(kCorlanUsernameKey), "ann");
    // The old entry goes before the new one is stored, and the order is part of the check.
    EXPECT_EQ(mStoreLog, (std::vector<std::string>{"Remove old", "Store ann pw"}));
    EXPECT_EQ(Passwords().mPasswords, (std::map<std::string, std::string>{{"ann", "pw"}}));
}

TEST_F(OMCorlanSignInDialogTest, RefusalsShowTheirStatusAndGiveTheControlsBack)
{
    struct Case
    {
        const char* label;
        bool serverUp;
        const char* status;
    };
    // The case without a server has to be last, because a stopped server is not started again.
    const Case cases[] = {
        {"wrong password", true, "Invalid username or password"},
        {"no server", false, "Unable to connect"},
    };
    mServer.SetAnswer("login request", kLoginNo);
    for (const Case& c : cases) {
        if (!c.serverUp)
            mServer.Stop();
        LoggedSignInDialog dialog;
        WhenModalShown([&](QWidget* shown) {
            SignInThrough(shown, "ann", "wrong", true);
            // The connecting text is the sign that the request is still running; a change of
            // status ends the wait early, and 8 seconds is its limit.
            ASSERT_TRUE(QTest::qWaitFor([&] { return Status(shown) != "Connecting..."; }, 8000))
                << c.label;
            EXPECT_EQ(Status(shown).toStdString(), c.status) << c.label;
            EXPECT_TRUE(AllEnabled(shown, true)) << c.label;
            // The focus lands in the password field, ready for another try, and the dialog stays
            // open until Work Offline is clicked.
            EXPECT_EQ(shown->focusWidget(), Child<QWidget>(shown, "passField")) << c.label;
            EXPECT_TRUE(shown->isVisible()) << c.label;
            QTest::mouseClick(Child<QPushButton>(shown, "workOfflineButton"), Qt::LeftButton);
        });
        EXPECT_EQ(dialog.DoModal(), 0) << c.label;
        EXPECT_EQ(dialog.mLog.back(), "enable AutoSignIn") << c.label;
        // The five disabling calls take entries 0 to 4, so entry 5 is the first of those giving
        // the controls back. They return in the same direction, from SignIn to AutoSignIn.
        EXPECT_EQ(dialog.mLog[5], "enable SignIn") << c.label;
        EXPECT_FALSE(OVCorlanMgr::Get().IsSignedIn()) << c.label;
        // The box was ticked for this try, yet a refused sign-in must leave neither the setting
        // nor a password behind.
        EXPECT_FALSE(OVPreference().HasKey(kCorlanAutoSignInKey)) << c.label;
        EXPECT_TRUE(mStoreLog.empty()) << c.label;
    }
}

TEST_F(OMCorlanSignInDialogTest, WorkOfflineStoresNothingAndALaterCompletionFindsNoDialog)
{
    // Makes sure that the offer starts on, so that finding it off later is the work of the Work
    // Offline button.
    ASSERT_TRUE(OVCorlanMgr::Get().GetOfferSignIn());
    {
        OMCorlanSignInDialog dialog;
        WhenModalShown([](QWidget* shown) {
            QTest::mouseClick(Child<QPushButton>(shown, "workOfflineButton"), Qt::LeftButton);
        });
        EXPECT_EQ(dialog.DoModal(), 0);
    }
    EXPECT_FALSE(OVCorlanMgr::Get().GetOfferSignIn());
    // Posted after the block has destroyed the dialog. If the dialog were still listening, a
    // successful sign-in would make it store its box, which the next check would find.
    OVNotificationCenter::Instance()->Post(CorlanStatusText(kCorlanCommandComplete),
                                           CorlanStatusText(kCorlanSignedIn), nullptr);
    EXPECT_FALSE(OVPreference().HasKey(kCorlanAutoSignInKey));
    EXPECT_TRUE(mServer.Requests().empty());
}

TEST_F(OMCorlanSignInDialogTest, AutoSignInSendsOnlyWhenAskedForAndSignedOut)
{
    struct Case
    {
        const char* label;
        std::optional<bool> automatic;
        const char* storedName;
        bool signedIn;
        const char* sent; // "" for no request
    };
    // The name alone decides which password is looked up: "ann" sends "kept", while an empty name
    // sends an empty password, although the store still holds one. A missing setting counts as
    // off.
    const Case cases[] = {
        {"never set", std::nullopt, "ann", false, ""},
        {"off", false, "ann", false, ""},
        {"already signed in", true, "ann", true, ""},
        {"on", true, "ann", false, "Username\tann\r\nPassword\tkept\r\n"},
        {"on without a name", true, "", false, "Username\t\r\nPassword\t\r\n"},
    };
    for (const Case& c : cases) {
        // Refusing the sign-in keeps the cases that do send from leaving the manager signed in.
        mServer.SetAnswer("login request", kLoginNo);
        OVPreference preferences;
        preferences.RemoveKey(kCorlanAutoSignInKey);
        if (c.automatic)
            preferences.SetBool(kCorlanAutoSignInKey, *c.automatic);
        preferences.SetString(kCorlanUsernameKey, c.storedName);
        Passwords().mPasswords = {{"ann", "kept"}};
        // Puts the manager in the signed-in state without a request, so the server's count stays
        // as it was.
        if (c.signedIn)
            OVCorlanMgr::Get().SetCredentials("ann", "kept");
        // The server keeps the requests of earlier cases, so each case is measured from its own
        // starting count.
        const std::size_t before = mServer.Requests().size();
        AutoSignIn();
        EXPECT_TRUE(SettleRequests()) << c.label;
        const std::vector<std::string> requests = mServer.Requests();
        if (std::string(c.sent).empty()) {
            EXPECT_EQ(requests.size(), before) << c.label;
        } else {
            ASSERT_EQ(requests.size(), before + 1) << c.label;
            // Searching backwards from position 0 can match at the very start alone, so this tests
            // for a prefix and ignores the headers that follow.
            EXPECT_EQ(requests.back().rfind(c.sent, 0), 0u) << c.label << ": " << requests.back();
        }
        // Undoes the signed-in case, so that the next one begins signed out.
        OVCorlanMgr::Get().SignOutIfSignedIn();
    }
}

TEST_F(OMCorlanSignInDialogTest, SignInOutItemFollowsTheStateAndWaitsForRequests)
{
    QAction item;
    item.setData(OVCorlanSignInOutCommand::kCommandId);
    // Runs the command's update on the item and returns whether it was enabled; the item's text is
    // updated along the way and read separately.
    auto update = [&item] {
        bool enabled = false;
        OVCommandUIObject state(new OMMenuCommandUIObject(&item, &enabled));
        EXPECT_TRUE(OVCorlanSignInOutCommand().UpdateUI(state));
        return enabled;
    };
    EXPECT_TRUE(update());
    EXPECT_EQ(item.text(), "Sign In to Orvane Connect...");

    // Signed in through the item: it runs the dialog.
    mServer.SetAnswer("login request", kLoginYes);
    // The item reaches the dialog through this factory, so the real one is installed while Execute
    // runs and deleted right after it.
    OVCorlanSignInDialogFactory::SetInstance(new OMCorlanSignInDialogFactory);
    bool busyWhileConnecting = false;
    WhenModalShown([&](QWidget* shown) {
        SignInThrough(shown, "ann", "pw", false);
        // Taken between the click and the wait, while the request is under way; after the wait the
        // item would be enabled again.
        busyWhileConnecting = !update();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !shown->isVisible(); }, 5000));
    });
    EXPECT_TRUE(OVCorlanSignInOutCommand().Execute());
    OVCorlanSignInDialogFactory::DeleteInstance();
    EXPECT_TRUE(busyWhileConnecting) << "disabled while the request is under way";
    EXPECT_TRUE(OVCorlanMgr::Get().IsSignedIn());
    EXPECT_TRUE(update());
    EXPECT_EQ(item.text(), "Sign Out of Orvane Connect");

    // Drops the notices of the sign-in, so the comparison below sees those of the sign-out alone,
    // in order.
    mRecorder->mSeen.clear();
    EXPECT_TRUE(OVCorlanSignInOutCommand().Execute());
    EXPECT_FALSE(OVCorlanMgr::Get().IsSignedIn());
    EXPECT_EQ(mRecorder->mSeen,
              (std::vector<std::string>{"Forced or manual sign out of corlan",
                                        "Corlan Command Complete|Signed out successfully"}));
    // Called for its effect on the text; the result is not needed.
    update();
    EXPECT_EQ(item.text(), "Sign In to Orvane Connect...");
}

// A failed sign-in keeps "Unable to connect" and says under it what
// happened; an answer cut short or larger than a sign-in answer signs nobody
// in, however its first bytes read.
TEST_F(OMCorlanSignInDialogTest, EachFailedSignInSaysWhatHappened)
{
    // Serves the right address with a certificate issued by another authority, so the connection
    // fails on trust and not on the name or the port.
    CorlanTestServer untrusted(UpdateTestAuthority("someone else").Issue("127.0.0.1"));
    // Starting a server and stopping it yields a port number that nothing serves.
    CorlanTestServer stopped;
    stopped.Stop();
    struct Case
    {
        const char* label;
        std::string port;
        std::string answer; // for the test's own server
        bool silent;
        const char* status;
        // Empty means that no cause may be shown; the last check on the label turns this into its
        // expected visibility.
        std::string cause;
    };
    const std::string server = "127.0.0.1:";
    // The two "yes" answers carry 3 bytes but announce 100 and 99,999,999,999. The first is 97
    // bytes short and the second is refused for its announced size, so an accepting start of the
    // body is not enough. The broken headers end inside a header name, before the empty line. A
    // complete "no" is a plain refusal and has no cause to show.
    const Case cases[] = {
        {"certificate of another authority", untrusted.Port(), "", false, "Unable to connect",
         "The certificate of the server " + server + untrusted.Port() + " is not trusted."},
        {"nothing serves the port", stopped.Port(), "", false, "Unable to connect",
         "The server " + server + stopped.Port() +
             " refused the connection: nothing serves that port."},
        {"\"yes\" for 100", mServer.Port(),
         "Action\tlogin response\r\nContent-Length\t100\r\n\r\nyes", false, "Unable to connect",
         "The answer of the server " + server + mServer.Port() + " was cut short."},
        {"\"yes\" and 99,999,999,999 more", mServer.Port(),
         "Action\tlogin response\r\nContent-Length\t99999999999\r\n\r\nyes", false,
         "Unable to connect",
         "The answer of the server " + server + mServer.Port() +
             " was larger than any answer to this request."},
        {"headers cut short", mServer.Port(), "Action\tlogin response\r\nContent-Le", false,
         "Unable to connect",
         "The answer of the server " + server + mServer.Port() + " was cut short."},
        {"a whole no", mServer.Port(), kLoginNo, false, "Invalid username or password", ""},
        // Last: the test's server stays silent until it stops.
        {"never answers", mServer.Port(), "", true, "Unable to connect",
         "The server " + server + mServer.Port() + " did not answer within 2 seconds."},
    };
    // The text "within 2 seconds" in the last case comes from the 2000 ms set here, so the two
    // must change together. The wait in the callback, 15 seconds, is longer than both deadlines
    // added up.
    mSockets->SetDeadlinesForTests(std::chrono::milliseconds(5000),
                                   std::chrono::milliseconds(2000));
    for (const Case& c : cases) {
        // The variables are set just while the new manager is constructed and removed straight
        // after, so it must read them in its constructor. A new manager for each case brings in
        // that case's port and starts without the state of the one before.
        setenv(OVCorlanMgr::kHostVariable, "127.0.0.1", 1);
        setenv(OVCorlanMgr::kPortVariable, c.port.c_str(), 1);
        OVCorlanMgr::SetInstance(new OVCorlanMgr);
        unsetenv(OVCorlanMgr::kHostVariable);
        unsetenv(OVCorlanMgr::kPortVariable);
        mServer.SetAnswer("login request", c.answer);
        mServer.SetSilent(c.silent);
        OMCorlanSignInDialog dialog;
        // Neither an empty cause nor one of the messages, so a callback that stops early cannot
        // pass for a case that expects no cause.
        std::string cause = "(not shown)";
        bool causeShown = false;
        WhenModalShown([&](QWidget* shown) {
            SignInThrough(shown, "ann", "pw", false);
            ASSERT_TRUE(QTest::qWaitFor([&] { return Status(shown) != "Connecting..."; }, 15000))
                << c.label;
            EXPECT_EQ(Status(shown).toStdString(), c.status) << c.label;
            EXPECT_TRUE(AllEnabled(shown, true)) << c.label;
            auto* label = Child<QLabel>(shown, "statusCause");
            ASSERT_NE(label, nullptr) << c.label;
            cause = label->text().toStdString();
            // Tells whether the label is hidden within the dialog, regardless of whether the
            // dialog itself is on screen.
            causeShown = label->isVisibleTo(shown);
            QTest::mouseClick(Child<QPushButton>(shown, "workOfflineButton"), Qt::LeftButton);
        });
        EXPECT_EQ(dialog.DoModal(), 0) << c.label;
        EXPECT_EQ(cause, c.cause) << c.label;
        EXPECT_EQ(causeShown, !c.cause.empty()) << c.label;
        EXPECT_FALSE(OVCorlanMgr::Get().IsSignedIn()) << c.label;
        EXPECT_TRUE(mStoreLog.empty()) << c.label;
        mServer.SetSilent(false);
    }
}
