// One program per writer and display, and a Save that never writes over
// another program's file unasked: a second start of the real program hands
// its files to the one running; Save looks at the file on disk first.

#include "FileTestSupport.h"
#include "LaunchedProgramTestSupport.h"
#include "OMDocumentController.h"
#include "OMNSDocument.h"
#include "OMProgramHandoff.h"
#include "OVDialogFactory.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <csignal>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Long enough for a sanitized program's start on a busy machine.
constexpr int kProgramMilliseconds = 90000;

QString Q(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

bool HasMessage(const std::vector<std::string>& messages, const std::string& part)
{
    return std::any_of(messages.begin(), messages.end(), [&part](const std::string& message) {
        return message.find(part) != std::string::npos;
    });
}

} // namespace

// The real program started by the test, in the test's own home and runtime
// folder, never beside a writer's running program or another test's.
class RealProgramStarts
{
public:
    explicit RealProgramStarts(const std::filesystem::path& folder) : mFolder(folder)
    {
        std::filesystem::create_directories(folder / "home" / ".config");
        mEnvironment = QProcessEnvironment::systemEnvironment();
        mEnvironment.insert("HOME", Q(folder / "home"));
        mEnvironment.insert("XDG_CONFIG_HOME", Q(folder / "home" / ".config"));
        mEnvironment.insert("XDG_DATA_HOME", Q(folder / "home" / ".local" / "share"));
        mEnvironment.insert("QT_QPA_PLATFORM", "offscreen");
        mEnvironment.remove("ORVANE_QUIT_AFTER_START");
        mEnvironment.remove("ORVANE_REPORT_FIRST_PAINT");
        mEnvironment.remove("DBUS_SESSION_BUS_ADDRESS");
    }

    // Starts the program; the report, when named, is written once its first
    // window painted (and it then quits): the proof that it ran on its own.
    void Start(QProcess& process, const QStringList& arguments, const std::string& report = {},
               const std::filesystem::path& folder = {})
    {
        QProcessEnvironment environment = mEnvironment;
        if (!report.empty())
            environment.insert("ORVANE_REPORT_FIRST_PAINT", Q(mFolder / report));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(Q(folder.empty() ? mFolder : folder));
        process.setProcessChannelMode(QProcess::ForwardedChannels);
        process.start(QString::fromLatin1(ORVANE_PROGRAM_FILE), arguments);
    }

    // Waits for the program's end with the loop running (a program of this
    // process may be the one it talks to): its exit code, or -1 when it did
    // not end in time (it is then killed).
    static int WaitForEnd(QProcess& process, int milliseconds = kProgramMilliseconds)
    {
        const QDeadlineTimer deadline(milliseconds);
        while (process.state() != QProcess::NotRunning && !deadline.hasExpired()) {
            QApplication::processEvents();
            process.waitForFinished(20);
        }
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
            return -1;
        }
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    bool Reported(const std::string& report) const
    {
        return std::filesystem::exists(mFolder / report);
    }

private:
    std::filesystem::path mFolder;
    QProcessEnvironment mEnvironment;
};

// The running program is this test's own launched program, serving as the
// program does; the second start is the real program.
class DocumentsNeverCrossOneProgramTest : public LaunchedProgramTest
{
protected:
    DocumentsNeverCrossOneProgramTest() : mStarts(mFolder.GetPath())
    {
        mSocket = OMProgramHandoff::GetSocketPath();
        EXPECT_EQ(std::filesystem::path(mSocket).parent_path(),
                  std::filesystem::path(mFolder / "run"));
        EXPECT_TRUE(mHandoff.Serve(mSocket));
        mHandoff.SetReady();
    }

    int SecondStart(const QStringList& arguments, const std::filesystem::path& folder = {})
    {
        QProcess second;
        mStarts.Start(second, arguments, "second-start-report", folder);
        const int code = RealProgramStarts::WaitForEnd(second);
        Settle();
        EXPECT_FALSE(mStarts.Reported("second-start-report")) << "the second start ran on its own";
        return code;
    }

    RealProgramStarts mStarts;
    OMProgramHandoff mHandoff;
    std::string mSocket;
};

// Each second start ends at once with status 0 and its file is the running
// program's: opened there, or brought forward as it stands when already open
// (unsaved changes and all); a file that cannot be opened is reported there.
TEST_F(DocumentsNeverCrossOneProgramTest, ASecondStartHandsItsFilesToTheRunningProgram)
{
    OMNSDocument* lighthouse = OpenFile("lighthouse.ovx", ScriptXML(false));
    ASSERT_NE(lighthouse, nullptr);
    lighthouse->UpdateChangeCount(true);
    const std::string onDisk = ReadWholeFile(mFolder / "lighthouse.ovx");
    WriteWholeFile(mFolder / "harbour.ovx", ScriptXML(false));
    std::filesystem::create_directories(mFolder / "drafts");

    const struct
    {
        const char* mWhat;
        QStringList mArguments;
        bool mFromItsFolder;
        int mNewDocuments;
        const char* mReported; // a part of the running program's message
    } cases[] = {
        {"no file", {}, false, 0, nullptr},
        {"the file open and changed", {Q(mFolder / "lighthouse.ovx")}, false, 0, nullptr},
        {"the same file by a relative name", {"lighthouse.ovx"}, true, 0, nullptr},
        {"another file", {Q(mFolder / "harbour.ovx")}, false, 1, nullptr},
        {"a file that does not exist", {Q(mFolder / "missing.ovx")}, false, 0, "missing.ovx"},
        {"a folder", {Q(mFolder / "drafts")}, false, 0, "drafts"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mWhat);
        const std::size_t before = OpenCount();
        mDialogs.Factory().mMessages.clear();
        QWidget* window = lighthouse->GetWindowWidget();
        ASSERT_NE(window, nullptr);
        window->setWindowState(window->windowState() | Qt::WindowMinimized);

        EXPECT_EQ(SecondStart(testCase.mArguments, testCase.mFromItsFolder
                                                       ? std::filesystem::path(mFolder.GetPath())
                                                       : std::filesystem::path()),
                  0);
        Settle();

        EXPECT_EQ(OpenCount(), before + static_cast<std::size_t>(testCase.mNewDocuments));
        EXPECT_TRUE(lighthouse->IsDocumentEdited());
        EXPECT_EQ(ReadWholeFile(mFolder / "lighthouse.ovx"), onDisk);
        if (testCase.mReported) {
            EXPECT_TRUE(HasMessage(mDialogs.Factory().mMessages, testCase.mReported));
        } else {
            EXPECT_TRUE(mDialogs.Factory().mMessages.empty());
        }
        if (testCase.mNewDocuments == 0 && !testCase.mReported) {
            // The file's window (the front one, when none was named) is
            // forward again.
            EXPECT_FALSE(window->windowState() & Qt::WindowMinimized);
            EXPECT_TRUE(window->isVisible());
        }
    }
}

// A request that is not one, or stops half-way, leaves the running program
// serving the next.
TEST_F(DocumentsNeverCrossOneProgramTest, ABrokenRequestLeavesTheProgramServing)
{
    for (const std::string& bytes :
         {std::string("GET / HTTP/1.0\r\n\r\n"), std::string("orvane-open 1\n/half")}) {
        QLocalSocket peer;
        peer.connectToServer(QString::fromStdString(mSocket));
        ASSERT_TRUE(peer.waitForConnected(1000));
        peer.write(bytes.data(), static_cast<qint64>(bytes.size()));
        peer.flush();
        Settle();
        peer.abort();
        Settle();
    }
    const std::size_t before = OpenCount();
    WriteWholeFile(mFolder / "harbour.ovx", ScriptXML(false));
    EXPECT_EQ(SecondStart({Q(mFolder / "harbour.ovx")}), 0);
    Settle();
    EXPECT_EQ(OpenCount(), before + 1);
}

// Two real programs: the second start goes to the first; with the first
// hung it waits a short while and runs on its own; a socket left by a
// program that was killed does not stop the next start.
class DocumentsNeverCrossTwoProgramsTest : public ProgramDocumentTest
{
protected:
    DocumentsNeverCrossTwoProgramsTest() : mStarts(mFolder.GetPath()) {}
    ~DocumentsNeverCrossTwoProgramsTest() override
    {
        if (mFirst.state() != QProcess::NotRunning) {
            ::kill(static_cast<pid_t>(mFirst.processId()), SIGCONT);
            mFirst.kill();
            mFirst.waitForFinished();
        }
    }

    // Waits until the first program answers at the socket.
    bool WaitUntilServed(const std::string& socket)
    {
        const QDeadlineTimer deadline(kProgramMilliseconds);
        while (!deadline.hasExpired()) {
            if (mFirst.state() == QProcess::NotRunning)
                return false;
            if (OMProgramHandoff::HandToRunningProgram(socket, {}, 1000))
                return true;
            QThread::msleep(100);
        }
        return false;
    }

    RealProgramStarts mStarts;
    QProcess mFirst;
};

TEST_F(DocumentsNeverCrossTwoProgramsTest, SecondStartsGoToTheFirstUnlessItHangsOrIsGone)
{
    const std::string socket = OMProgramHandoff::GetSocketPath();
    ASSERT_FALSE(socket.empty());
    // A file where a program left its socket when it was killed.
    {
        const int left = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socket.c_str());
        ASSERT_EQ(::bind(left, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(left);
    }
    WriteWholeFile(mFolder / "lighthouse.ovx", ScriptXML(false));

    // The first start takes the stale socket over.
    mStarts.Start(mFirst, {Q(mFolder / "lighthouse.ovx")});
    ASSERT_TRUE(WaitUntilServed(socket));

    // A second start with the same file ends and leaves it to the first.
    QProcess second;
    mStarts.Start(second, {Q(mFolder / "lighthouse.ovx")}, "second-report");
    EXPECT_EQ(RealProgramStarts::WaitForEnd(second), 0);
    EXPECT_FALSE(mStarts.Reported("second-report"));
    EXPECT_EQ(mFirst.state(), QProcess::Running);

    // The first hangs: the next start waits its deadline, then runs.
    ::kill(static_cast<pid_t>(mFirst.processId()), SIGSTOP);
    QProcess third;
    QElapsedTimer clock;
    clock.start();
    mStarts.Start(third, {Q(mFolder / "lighthouse.ovx")}, "third-report");
    EXPECT_EQ(RealProgramStarts::WaitForEnd(third), 0);
    EXPECT_TRUE(mStarts.Reported("third-report"));
    EXPECT_GE(clock.elapsed(), OMProgramHandoff::kDeadlineMilliseconds - 500);
    ::kill(static_cast<pid_t>(mFirst.processId()), SIGCONT);

    // Killed, the first leaves its socket behind: the next start runs.
    mFirst.kill();
    mFirst.waitForFinished();
    EXPECT_TRUE(std::filesystem::exists(socket));
    QProcess fourth;
    mStarts.Start(fourth, {}, "fourth-report");
    EXPECT_EQ(RealProgramStarts::WaitForEnd(fourth), 0);
    EXPECT_TRUE(mStarts.Reported("fourth-report"));
}

// Save compares the file on disk with the one read or last written: another
// program's file in its place, a file deleted or made read-only each get a
// question or a message on the document's window, and nothing is lost.
class DocumentsNeverCrossSaveTest : public ProgramDocumentTest
{
};

TEST_F(DocumentsNeverCrossSaveTest, SaveWritesOverOnlyTheFileItReadOrWasToldTo)
{
    const std::filesystem::path file = mFolder / "lighthouse.ovx";
    const auto inode = [&file]() -> ino_t {
        struct stat status
        {
        };
        return ::stat(file.c_str(), &status) == 0 ? status.st_ino : 0;
    };
    const auto replaceFromOutside = [&file] { WriteWholeFile(file, "<other program's text/>"); };
    const auto sameSizeLater = [&file] {
        std::string bytes = ReadWholeFile(file);
        bytes.back() = bytes.back() == ' ' ? '\n' : ' ';
        WriteWholeFile(file, bytes);
        const auto later = std::filesystem::last_write_time(file) + std::chrono::seconds(2);
        std::filesystem::last_write_time(file, later);
    };
    const struct
    {
        const char* mWhat;
        std::function<void()> mMeanwhile;
        int mAnswer;
        const char* mAsked; // a part of the message; null: nothing asked
        int mButtons;
        bool mWritten;
    } cases[] = {
        {"untouched", [] {}, OVDialogFactory::kOKAnswer, nullptr, 0, true},
        {"replaced, Cancel", replaceFromOutside, OVDialogFactory::kCancelAnswer,
         "was changed by another program", OVDialogFactory::kOKCancelButtons, false},
        {"replaced, Replace", replaceFromOutside, OVDialogFactory::kOKAnswer,
         "was changed by another program", OVDialogFactory::kOKCancelButtons, true},
        {"same size, later", sameSizeLater, OVDialogFactory::kCancelAnswer,
         "was changed by another program", OVDialogFactory::kOKCancelButtons, false},
        {"deleted, Cancel", [&file] { std::filesystem::remove(file); },
         OVDialogFactory::kCancelAnswer, "is no longer where", OVDialogFactory::kOKCancelButtons,
         false},
        {"deleted, Save", [&file] { std::filesystem::remove(file); }, OVDialogFactory::kOKAnswer,
         "is no longer where", OVDialogFactory::kOKCancelButtons, true},
        {"made read-only", [&file] { ::chmod(file.c_str(), 0444); }, OVDialogFactory::kOKAnswer,
         "read-only", OVDialogFactory::kOKButtons, false},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.mWhat);
        std::filesystem::remove(file);
        OMNSDocument* document = OpenFile("lighthouse.ovx", ScriptXML(false));
        ASSERT_NE(document, nullptr);
        // A save of its own is no change from outside.
        document->UpdateChangeCount(true);
        document->SaveDocument();
        ASSERT_TRUE(mDialogs.Factory().mMessageBoxes.empty());
        ASSERT_FALSE(document->IsDocumentEdited());

        document->UpdateChangeCount(true);
        testCase.mMeanwhile();
        const bool existed = std::filesystem::exists(file);
        const std::string before = existed ? ReadWholeFile(file) : std::string();
        const ino_t inodeBefore = inode();
        mDialogs.Factory().mNextAnswer = testCase.mAnswer;
        document->SaveDocument();

        const auto& boxes = mDialogs.Factory().mMessageBoxes;
        if (testCase.mAsked) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_NE(boxes[0].mMessage.find("lighthouse.ovx"), std::string::npos);
            EXPECT_NE(boxes[0].mMessage.find(testCase.mAsked), std::string::npos)
                << boxes[0].mMessage;
            EXPECT_EQ(boxes[0].mButtonSet, testCase.mButtons);
            // On the document's window, not the whole program.
            EXPECT_NE(boxes[0].mParent, nullptr);
            EXPECT_EQ(boxes[0].mParent, document->GetOMDocument()->GetWindow());
        } else {
            EXPECT_TRUE(boxes.empty());
        }
        if (testCase.mWritten) {
            EXPECT_TRUE(!existed || inode() != inodeBefore);
            EXPECT_TRUE(std::filesystem::exists(file));
            EXPECT_FALSE(document->IsDocumentEdited());
        } else {
            EXPECT_EQ(std::filesystem::exists(file), existed);
            if (existed) {
                EXPECT_EQ(ReadWholeFile(file), before);
            }
            EXPECT_TRUE(document->IsDocumentEdited());
        }
        ::chmod(file.c_str(), 0644);
        mDialogs.Factory().mMessageBoxes.clear();
        mDialogs.Factory().mMessages.clear();
        document->Close();
        QApplication::processEvents();
    }
}

// Quit asks about each changed document in turn: the window of the one
// named comes forward before the question, minimized or behind another.
class QuitQuestionTest : public ProgramDocumentTest
{
};

TEST_F(QuitQuestionTest, TheWindowAskedAboutComesForwardFirst)
{
    OMNSDocument* lighthouse = OpenFile("lighthouse.ovx", ScriptXML(false));
    OMNSDocument* harbour = OpenFile("harbour.ovx", ScriptXML(false));
    ASSERT_NE(lighthouse, nullptr);
    ASSERT_NE(harbour, nullptr);
    lighthouse->UpdateChangeCount(true);
    QWidget* asked = lighthouse->GetWindowWidget();
    QWidget* other = harbour->GetWindowWidget();
    ASSERT_NE(asked, nullptr);
    ASSERT_NE(other, nullptr);
    asked->showMinimized();
    other->activateWindow();
    QApplication::processEvents();

    mDialogs.Factory().mNextAnswer = OVDialogFactory::kCancelAnswer;
    EXPECT_FALSE(lighthouse->AskToSaveChanges());
    QApplication::processEvents();
    ASSERT_EQ(mDialogs.Factory().mMessageBoxes.size(), 1u);
    EXPECT_NE(mDialogs.Factory().mMessageBoxes[0].mMessage.find("lighthouse"), std::string::npos);
    EXPECT_FALSE(asked->windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(asked->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), asked);
}
