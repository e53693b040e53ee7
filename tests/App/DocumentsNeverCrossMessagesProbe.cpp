// The program started from its entry with files it cannot open, as the
// desktop starts it for a double click or as a writer names them on the
// command line, on the offscreen platform with a home of its own: the first
// half of a versions 5-7 script (its older-format notice answered), then an
// empty RTF file and a file that does not exist. Each file that fails gets a
// notice naming it and saying what is wrong with it, no progress window is
// up under a notice, and the program runs on with an untitled script.

#include "OMDocumentController.h"
#include "OMFormatPromptDialog.h"
#include "OMNSDocument.h"
#include "OMSPDocument.h"
#include "ProgramEntry.h"
#include "ProgramParts.h"
#include "ProgramProbe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

ProgramProbe& MessagesProbe()
{
    static ProgramProbe probe("documents_never_cross_messages");
    return probe;
}

void MessagesCheck(bool condition, const std::string& what)
{
    MessagesProbe().Check(condition, what);
}

// What the writer met at each modal window while the program started.
struct StartAnswers
{
    int mPrompts = 0;
    std::vector<std::string> mNotices;
    bool mProgressUnderANotice = false;
};

StartAnswers* gAnswers = nullptr;

// Answers the modal windows as a writer does: OK to the older-format notice
// and to each notice, after reading it and looking for a progress window
// still on screen under it.
void AnswerModal()
{
    if (!gAnswers)
        return;
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* prompt = dynamic_cast<OMFormatPromptDialog*>(modal)) {
        ++gAnswers->mPrompts;
        if (auto* ok = prompt->findChild<QPushButton*>(QStringLiteral("ok")))
            ok->click();
    } else if (auto* notice = qobject_cast<QMessageBox*>(modal)) {
        gAnswers->mNotices.push_back(notice->text().toStdString() + "\n" +
                                     notice->informativeText().toStdString());
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<QProgressDialog*>(window) && window->isVisible())
                gAnswers->mProgressUnderANotice = true;
        notice->accept();
    }
}

// Made with the application, before the program opens the files it was
// given: their notices come before the program's loop first runs.
void StartAnsweringWithTheApplication()
{
    if (!gAnswers || !QCoreApplication::instance())
        return;
    auto* answerer = new QTimer(QCoreApplication::instance());
    QObject::connect(answerer, &QTimer::timeout, [] { AnswerModal(); });
    answerer->start(20);
}

std::string Bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Write(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

bool Said(const StartAnswers& answers, const std::string& name, const std::string& reason)
{
    for (const std::string& notice : answers.mNotices)
        if (notice.find(name) != std::string::npos && notice.find(reason) != std::string::npos)
            return true;
    return false;
}

// One start with the files as its arguments: the program must come up and
// keep one untitled script; answers what it met.
StartAnswers StartWith(const std::vector<std::filesystem::path>& files, const std::string& who)
{
    StartAnswers answers;
    gAnswers = &answers;
    std::vector<std::string> arguments{"orvane"};
    for (const auto& file : files)
        arguments.push_back(file.string());
    std::vector<char*> programArgv;
    for (std::string& argument : arguments)
        programArgv.push_back(argument.data());
    programArgv.push_back(nullptr);
    bool running = false;
    InstallProgramParts();
    const int result =
        RunOrvaneProgram(static_cast<int>(arguments.size()), programArgv.data(), [&running, &who] {
            running = true;
            SettleProbeEvents();
            OMDocumentController* controller = OMDocumentController::Instance();
            const std::vector<OMNSDocument*> open =
                controller ? controller->GetDocuments() : std::vector<OMNSDocument*>();
            MessagesCheck(open.size() == 1,
                          who + ": one window is open (" + std::to_string(open.size()) + ")");
            if (open.size() == 1) {
                MessagesCheck(dynamic_cast<OMSPDocument*>(open.front()->GetOMDocument()) &&
                                  open.front()->GetFileURL().empty(),
                              who + ": it is an untitled script");
                QWidget* window = open.front()->GetWindowWidget();
                MessagesCheck(window && window->isVisible(), who + ": its window is shown");
            }
            QCoreApplication::exit(MessagesProbe().Passed() ? 0 : 3);
        });
    RemoveProgramParts();
    gAnswers = nullptr;
    MessagesCheck(running, who + ": the program kept running after the files failed");
    MessagesCheck(result == 0,
                  who + ": the program answered 0 (it answered " + std::to_string(result) + ")");
    return answers;
}

} // namespace

int DocumentsNeverCrossMessagesProbeMain(int /*argc*/, char** /*argv*/)
{
    const std::filesystem::path home = MakeProbeHome("messages");
    if (home.empty())
        return 2;
    qAddPreRoutine(StartAnsweringWithTheApplication);

    // A versions 5-7 script cut in half: the reader stops where its bytes
    // stop making sense.
    const std::string script = Bytes(std::filesystem::path(ORVANE_IMPORT_FIXTURES_DIR) / ".." /
                                     "new-script" / "new-1.ovr");
    MessagesCheck(script.size() > 1000, "the versions 5-7 script was read");
    Write(home / "damaged.ovr", script.substr(0, script.size() / 2));
    const StartAnswers damaged = StartWith({home / "damaged.ovr"}, "damaged.ovr");
    MessagesCheck(damaged.mPrompts == 1, "the older-format notice came once");
    MessagesCheck(damaged.mNotices.size() == 1,
                  "one notice came (" + std::to_string(damaged.mNotices.size()) + ")");
    MessagesCheck(Said(damaged, "The document could not be opened.", "\"damaged.ovr\" is damaged"),
                  "the notice names damaged.ovr and says it is damaged");

    // An empty RTF file and one that does not exist, named together.
    Write(home / "empty.rtf", "");
    const StartAnswers two = StartWith({home / "empty.rtf", home / "missing.ovx"}, "two files");
    MessagesCheck(two.mNotices.size() == 2,
                  "a notice came for each file (" + std::to_string(two.mNotices.size()) + ")");
    MessagesCheck(Said(two, "\"empty.rtf\"", "is empty."), "the notice says empty.rtf is empty");
    MessagesCheck(Said(two, "missing.ovx could not be opened.", "no such file"),
                  "the notice says there is no missing.ovx");
    MessagesCheck(!two.mProgressUnderANotice && !damaged.mProgressUnderANotice,
                  "no progress window was up under a notice");

    RemoveProbeHome(home);
    return MessagesProbe().Finish();
}
