// Live collaboration in the running program: the host opens "Pilot.ovx" and
// starts File > Host Live Collaboration... on 127.0.0.1; a second writer
// (a session controller of the probe's own, with a script of its own) joins
// through the join dialog and the host allows it in; the host shares the
// script from its chat window, types "INT. HOUSE - DAY", Return and
// "He waits." in its script pane and applies Action; the guest's paragraphs
// and elements then equal the host's. The guest's typing changes nothing
// until the host grants its request for control; then its "Hello" appears in
// the host's script. With ORVANE_COLLAB_SHOT set, the host's window and the
// chat window are saved to that image file and "-chat" beside it.

#include "OMCollabChatDialog.h"
#include "OMCollabHostDialog.h"
#include "OMCollabJoinSessionDialog.h"
#include "OMCommandRouting.h"
#include "OMDocumentController.h"
#include "OMNSDocument.h"
#include "OMQuireTextView.h"
#include "OVCollabChatController.h"
#include "OVCollabController.h"
#include "OVCollabControllerFactory.h"
#include "OVCollabServer.h"
#include "OVDocumentRangeSpec.h"
#include "OVElementList.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVXMLDocumentRoad.h"
#include "ProgramEntry.h"
#include "ProgramParts.h"
#include "ProgramProbe.h"
#include "ProgramProbeScripts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// One record for the whole run, made on the first call. The polling callbacks, the main drive and
// the entry function reach it through this function, so nothing has to be passed into the
// callbacks.
ProgramProbe& CollabProbe()
{
    static ProgramProbe probe("collab_two_writers");
    return probe;
}

void CollabCheck(bool condition, const std::string& what)
{
    CollabProbe().Check(condition, what);
}

// Acts on the next modal window that `accepts` takes, as the writer would;
// polls for up to five seconds.
void WhenCollabModal(std::function<bool(QWidget*)> accepts, std::function<void(QWidget*)> act,
                     int attemptsLeft = 250)
{
    // Each look is a timer shot of 20 ms that starts the next one, so 250 further attempts take
    // about five seconds. Timers also fire in the event loop of a modal dialog, which is how a
    // dialog that blocks its caller still gets answered.
    QTimer::singleShot(20, [accepts = std::move(accepts), act = std::move(act), attemptsLeft] {
        QWidget* modal = QApplication::activeModalWidget();
        // A modal window that isn't accepted is left alone and the polling goes on, so two
        // watchers with different conditions can wait at the same time. Each acts at most once.
        if (modal && accepts(modal)) {
            act(modal);
            return;
        }
        // Running out of attempts is silent. Callers notice it by a flag that stayed false or a
        // text that stayed empty.
        if (attemptsLeft > 0)
            WhenCollabModal(accepts, act, attemptsLeft - 1);
    });
}

// The next message box is answered with its button of that text; the
// message it showed is kept.
void AnswerCollabMessage(const QString& button, std::string& shown)
{
    // The button's text is copied into the callback but `shown` is held by reference, so the
    // caller's string must live as long as the watcher may still act.
    WhenCollabModal([](QWidget* modal) { return qobject_cast<QMessageBox*>(modal) != nullptr; },
                    [button, &shown](QWidget* modal) {
                        auto* box = static_cast<QMessageBox*>(modal);
                        // Read before a button is clicked, since the click closes the box.
                        shown = box->text().toStdString();
                        for (QAbstractButton* choice : box->buttons())
                            if (choice->text() == button) {
                                choice->click();
                                return;
                            }
                        // Without a button of exactly that text the box is dismissed, so it can't
                        // hold up the program. The message has been kept by then and can still be
                        // checked.
                        box->reject();
                    });
}

// Searches the window's children at any depth by object name and type. A null window gives null,
// so the result of a failed lookup can be passed in as it is.
template <class T> T* CollabChild(QWidget* window, const char* name)
{
    return window ? window->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}

void SetCollabField(QWidget* window, const char* name, const QString& text)
{
    // The field may come up with a proposed value, so it is emptied before the typing. The text
    // goes in as key presses, as from a writer. A missing field is passed over, and the dialog's
    // outcome shows it.
    if (auto* field = CollabChild<QLineEdit>(window, name)) {
        field->clear();
        QTest::keyClicks(field, text);
    }
}

// Null when the session has no chat, when its dialog is of another class or when the dialog has no
// window; CollabChild accepts that null.
QWidget* CollabChatWindowOf(OVCollabController& controller)
{
    OVCollabChatController* chat = controller.GetChatController();
    auto* dialog = chat ? dynamic_cast<OMCollabChatDialog*>(chat->GetDialog()) : nullptr;
    return dialog ? dialog->GetWindow() : nullptr;
}

// The text and element of each paragraph.
std::vector<std::pair<int, std::string>> CollabParagraphsOf(OVSPDocument& document)
{
    OVScript& script = *document.GetScript();
    OVSPText& text = *script.GetText();
    std::vector<std::pair<int, std::string>> paragraphs;
    const std::int32_t length = text.GetTextLength();
    for (std::int32_t start = 0; start < length;) {
        const OVGenericRange<int> range = text.GetParagraphRange(start);
        paragraphs.emplace_back(script.GetElementTypeAt(start),
                                text.GetText(OVRangeSpec(range.mStart, range.mEnd), false, false));
        // Goes on at the end of the paragraph, but by at least one position, so an empty range
        // can't keep the loop in place. An empty text gives an empty list.
        start = std::max(range.mEnd, start + 1);
    }
    return paragraphs;
}

int FreeCollabPort()
{
    // Listening on port 0 makes the system pick a free port. The listener closes when the function
    // returns, which leaves the port to the host's session. 0 means that listening failed.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

void DriveTwoWriters(const std::filesystem::path& home)
{
    SettleProbeEvents();
    // "Pilot.ovx", a blank script the program wrote, opened in its window.
    const std::filesystem::path file = home / "Pilot.ovx";
    {
        OVSPDocument blank(nullptr);
        OVXMLDocumentRoad* road = OVXMLDocumentRoad::Get();
        CollabCheck(road != nullptr, "the XML road is installed");
        if (!road)
            return;
        // The stream is a temporary that closes at the end of this statement, so the whole file is
        // on disk before it is opened below.
        std::ofstream(file, std::ios::binary) << road->WriteToString(blank);
    }
    OMNSDocument* document = OMDocumentController::Instance()->OpenDocument(file.string());
    SettleProbeEvents();
    OVSPDocument* hostScript = ProbeScriptDocument(document);
    QWidget* window = document ? document->GetWindowWidget() : nullptr;
    CollabCheck(hostScript && window && ActivateProbeWindow(window), "Pilot.ovx is open in front");
    if (!hostScript || !window)
        return;

    // The items are found by their command numbers and their titles are checked apart, so a wrong
    // title and a missing item can be told from each other.
    QAction* host = FindProbeMenuItem(window, 6010);
    QAction* join = FindProbeMenuItem(window, 6011);
    CollabCheck(host && ValidateMenuItem(*host, window) &&
                    host->text() == "Host Live Collaboration...",
                "File > Host Live Collaboration... (6010) is there, enabled");
    CollabCheck(join && ValidateMenuItem(*join, window) &&
                    join->text() == "Join Live Collaboration...",
                "File > Join Live Collaboration... (6011) is there, enabled");
    if (!host || !join)
        return;

    // The host dialog: name, address and a free port of the loopback.
    const int port = FreeCollabPort();
    bool hostDialogShown = false;
    std::string offered;
    // Set up before the menu item runs, because the dialog is modal and the code after it has to
    // wait until it closes. The captured locals live through that time.
    WhenCollabModal(
        [](QWidget* modal) { return modal->objectName() == OMCollabHostDialog::kObjectName; },
        [&](QWidget* modal) {
            hostDialogShown = true;
            // The proposed address is read first, as the typing below replaces it.
            if (auto* field = CollabChild<QLineEdit>(modal, "CollabHost"))
                offered = field->text().toStdString();
            SetCollabField(modal, "CollabUserName", "Ann");
            SetCollabField(modal, "CollabHost", "127.0.0.1");
            // The port is a spin box here and gets its number directly; in the join dialog it is a
            // text field and is typed.
            if (auto* spin = CollabChild<QSpinBox>(modal, "CollabPort"))
                spin->setValue(port);
            QTest::mouseClick(CollabChild<QPushButton>(modal, "CollabOK"), Qt::LeftButton);
        });
    PerformMenuItem(*host, window);
    SettleProbeEvents();
    OVCollabControllerFactory* factory = OVCollabControllerFactory::Get();
    CollabCheck(factory != nullptr, "the program installed the collaboration factory");
    if (!factory)
        return;
    // This is the program's own session, the one the menu commands work with. The guest's session
    // further down is a separate object.
    OVCollabController& hostSession = factory->GetController();
    CollabCheck(hostDialogShown && !offered.empty(),
                "the host dialog came up offering an address (\"" + offered + "\")");
    // Comparing the port shows that the session took the number from the dialog and not one of its
    // own.
    CollabCheck(hostSession.IsActive() && hostSession.GetAddress().mPort == port,
                "the host's session listens on 127.0.0.1:" + std::to_string(port));
    QWidget* hostChat = CollabChatWindowOf(hostSession);
    CollabCheck(hostChat && hostChat->isVisible(), "the host's chat window shows");
    CollabCheck(!ValidateMenuItem(*host, window) && !ValidateMenuItem(*join, window),
                "both items are disabled while the session runs");

    // The host's window shows the invitation code the guest types.
    QString code;
    // The label may hold other words too, so only the three groups of four characters joined by
    // dashes are taken. The code stays empty when the label is hidden or has no such part.
    if (auto* shown = CollabChild<QLabel>(hostChat, "CollabInvitationCode")) {
        const QRegularExpressionMatch match =
            QRegularExpression("[0-9A-Z]{4}-[0-9A-Z]{4}-[0-9A-Z]{4}").match(shown->text());
        if (shown->isVisible() && match.hasMatch())
            code = match.captured(0);
    }
    CollabCheck(!code.isEmpty(), "the host's chat window shows the invitation code ("
                                 " + code.toStdString() + "
                                 ")");

    // The guest joins through the join dialog; the host allows it in.
    // The guest's script is a new window of its own.
    OMNSDocument* guestDocument = OMDocumentController::Instance()->NewDocument();
    SettleProbeEvents();
    OVSPDocument* guestQuire = ProbeScriptDocument(guestDocument);
    CollabCheck(guestQuire != nullptr, "the guest's new script window is open");
    if (!guestQuire)
        return;
    OVSPDocument& guestScript = *guestQuire;
    // Host and guest run in the same process, so the guest needs a controller apart from the
    // factory's, and it works on the script of the new window.
    OVCollabController guestSession;
    std::string joinQuestion;
    // Both watchers are set before the join starts: this one takes only message boxes, the other
    // only the join dialog, so neither answers the other's window. Their five seconds run from
    // here.
    AnswerCollabMessage("Allow", joinQuestion);
    bool joinDialogShown = false;
    WhenCollabModal(
        [](QWidget* modal) {
            return modal->objectName() == OMCollabJoinSessionDialog::kObjectName;
        },
        [&](QWidget* modal) {
            joinDialogShown = true;
            SetCollabField(modal, "CollabHost", "127.0.0.1");
            SetCollabField(modal, "CollabPort", QString::number(port));
            SetCollabField(modal, "CollabUserName", "Ben");
            SetCollabField(modal, "CollabInvitationCode", code);
            QTest::mouseClick(CollabChild<QPushButton>(modal, "CollabOK"), Qt::LeftButton);
        });
    // The first argument, false, makes this a join and not a hosted session. The call returns
    // after the join dialog has been answered.
    const bool joined = guestSession.StartSession(false, guestScript.GetSPText(), &guestScript);
    CollabCheck(joinDialogShown && joined, "the guest joined through the join dialog");
    // Two admitted are the host and the guest. Events are handled during the wait, which both
    // sides need as they share this thread. The result is dropped on purpose, since the next check
    // judges the join by the question the host was shown.
    static_cast<void>(QTest::qWaitFor(
        [&] { return hostSession.GetServer() && hostSession.GetServer()->GetAdmittedCount() == 2; },
        5000));
    CollabCheck(joinQuestion.find("Ben") != std::string::npos &&
                    joinQuestion.find("127.0.0.1") != std::string::npos,
                "the host was asked to let Ben (127.0.0.1) in (\"" + joinQuestion + "\")");

    // Share Script, confirmed.
    std::string shareQuestion;
    // The click on Share Script brings up a question, so its answer has to be waiting before the
    // click.
    AnswerCollabMessage("OK", shareQuestion);
    QTest::mouseClick(CollabChild<QPushButton>(hostChat, "CollabShare"), Qt::LeftButton);
    CollabCheck(QTest::qWaitFor([&] { return guestSession.IsShared(); }, 5000),
                "the guest received the shared script");
    // The title is waited for apart from the shared state, as the two needn't change in the same
    // moment. "Pilot" is the name of the host's file without its extension.
    CollabCheck(QTest::qWaitFor([&] { return guestScript.GetTitle() == "Pilot"; }, 5000),
                "the guest's window is titled \"Pilot\" (it is \"" + guestScript.GetTitle() +
                    "\")");

    // The host types in its script pane and applies Action.
    ActivateProbeWindow(window);
    auto* view = FindProbeWidget<OMQuireTextView>(window);
    CollabCheck(view != nullptr, "the host's script pane is there");
    if (!view)
        return;
    view->setFocus();
    OVSPText& hostText = *hostScript->GetSPText();
    // An empty selection at the end of the text puts the caret there, so the typing is added after
    // what the script holds.
    hostText.Select(OVRangeSpec(hostText.GetTextLength(), hostText.GetTextLength()), false);
    QTest::keyClicks(view, "INT. HOUSE - DAY");
    QTest::keyClick(view, Qt::Key_Return);
    QTest::keyClicks(view, "He waits.");
    SettleProbeEvents();
    OVElement* action = hostScript->GetScript()->GetElementList().GetAction();
    // The length is the position just behind the last character, which belongs to the paragraph
    // "He waits.". The empty range there applies Action to that paragraph alone, and the same
    // position is read back below.
    const std::int32_t last = hostText.GetTextLength();
    if (action)
        hostText.ApplyElement(*action, OVRangeSpec(last, last), true);
    SettleProbeEvents();
    const std::string hostWords = hostText.GetText(OVDocumentRangeSpec(), false, false);
    // The Return key shows up in the text as "\r" between the two paragraphs.
    CollabCheck(hostWords.find("INT. HOUSE - DAY\rHe waits.") != std::string::npos,
                "the host's script reads what was typed");
    CollabCheck(hostScript->GetScript()->GetElementTypeAt(last) == OVElement::kActionType,
                "the host's last paragraph is Action");
    // Both lists are read anew at each try, so the wait ends once texts and element types agree.
    // Comparing the text alone would miss an Action that never reached the guest.
    const bool same = QTest::qWaitFor(
        [&] { return CollabParagraphsOf(guestScript) == CollabParagraphsOf(*hostScript); }, 5000);
    std::string shown;
    // Collected after the wait and added to the message only when the scripts differ, so a failure
    // shows the type and words of each paragraph on both sides.
    for (const auto& [type, words] : CollabParagraphsOf(*hostScript))
        shown += " host " + std::to_string(type) + ":" + words;
    for (const auto& [type, words] : CollabParagraphsOf(guestScript))
        shown += " guest " + std::to_string(type) + ":" + words;
    CollabCheck(same, "the guest's paragraphs and elements equal the host's" +
                          (same ? std::string() : shown));

    // The guest's typing changes nothing until it has control.
    OVSPText& guestText = *guestScript.GetSPText();
    guestText.Select(OVRangeSpec(guestText.GetTextLength(), guestText.GetTextLength()), false);
    guestText.InsertText("Hello");
    SettleProbeEvents();
    // Looks in the guest's own text: the refused words mustn't appear even there, or the two
    // scripts would drift apart.
    CollabCheck(guestText.GetText(OVDocumentRangeSpec(), false, false).find("Hello") ==
                    std::string::npos,
                "the guest's typing is refused without control");
    std::string controlQuestion;
    AnswerCollabMessage("OK", controlQuestion);
    // The button is the one in the guest's chat window, while the question it raises is answered
    // with OK on the host's behalf by the watcher above.
    QTest::mouseClick(
        CollabChild<QPushButton>(CollabChatWindowOf(guestSession), "CollabRequestControl"),
        Qt::LeftButton);
    CollabCheck(QTest::qWaitFor([&] { return guestSession.HasControl(); }, 5000),
                "the host granted Ben's request (\"" + controlQuestion + "\")");
    // The caret is put at the end again, and the same insertion as before is repeated. The one
    // difference is that the guest now has control.
    guestText.Select(OVRangeSpec(guestText.GetTextLength(), guestText.GetTextLength()), false);
    guestText.InsertText("Hello");
    CollabCheck(
        QTest::qWaitFor(
            [&] {
                // Read from the host's text, since finding the word in the guest's would not show
                // that it was passed on.
                return hostText.GetText(OVDocumentRangeSpec(), false, false).find("Hello") !=
                       std::string::npos;
            },
            5000),
        "the guest's \"Hello\" appears in the host's script");

    if (const char* shot = std::getenv("ORVANE_COLLAB_SHOT")) {
        window->grab().save(QString::fromUtf8(shot));
        // The extension is taken off to build the second name: "out/run.png" gives
        // "out/run-chat.png". The chat picture is a PNG whatever the first file's extension is.
        const std::filesystem::path chatShot = std::filesystem::path(shot).replace_extension();
        hostChat->grab().save(QString::fromStdString(chatShot.string() + "-chat.png"));
    }

    // The guest leaves and control comes back; the host leaves too.
    guestSession.EndSession();
    CollabCheck(QTest::qWaitFor([&] { return hostSession.HasControl(); }, 5000),
                "control came back to the host when the guest left");
    std::string leaveQuestion;
    // Leaving asks for confirmation as sharing does, so the answer is set up before the click.
    AnswerCollabMessage("OK", leaveQuestion);
    QTest::mouseClick(CollabChild<QPushButton>(hostChat, "CollabLeave"), Qt::LeftButton);
    SettleProbeEvents();
    CollabCheck(!hostSession.IsActive(), "Leave ended the host's session");
    ActivateProbeWindow(window);
    // Closes the circle with the check made while the session ran, when the same item was
    // disabled.
    CollabCheck(ValidateMenuItem(*host, window), "Host Live Collaboration... is enabled again");
    // Gives events and timers still pending from the two sessions time to run while the guest's
    // session and the locals above exist.
    QTest::qWait(50);
}

} // namespace

// Installs the parts before the program runs and removes them after it has returned. The home goes
// last, once nothing has the script file in it open for the drive. Without a home the answer is 2
// and the program isn't started.
int CollabTwoWritersProbeMain(int /*argc*/, char** /*argv*/)
{
    const std::filesystem::path home = MakeProbeHome("collab-two-writers");
    if (home.empty())
        return 2;
    static char name[] = "orvane";
    char* programArgv[] = {name, nullptr};
    InstallProgramParts();
    const int result = RunOrvaneProgram(1, programArgv, [&home] {
        DriveTwoWriters(home);
        // Reached after an early return from the drive as well, so the program's event loop ends.
        // 0 stands for all checks passed and 3 for a failed one, and the check below compares the
        // answer with 0.
        QCoreApplication::exit(CollabProbe().Passed() ? 0 : 3);
    });
    RemoveProgramParts();
    CollabCheck(result == 0, "the program answered 0 (it answered " + std::to_string(result) + ")");
    RemoveProbeHome(home);
    return CollabProbe().Finish();
}
