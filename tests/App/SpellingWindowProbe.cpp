// The program's Tools > Spelling… from its entry, on the offscreen platform
// (or a virtual display) with a home of its own and the shipped dictionary.
// The untitled script's one Action reads "I saw teh cat and the the dog.":
// the window shows "teh" as not in the dictionary with "the" among the
// guesses; that guess chosen and Replace; the second "the" shows as a
// repeated word with Delete; Delete; the end of the check is answered OK and
// the window closes; the script saved and opened again reads "I saw the cat
// and the dog.". With ORVANE_SPELLING_SHOT set, the window is saved to that
// image file as it shows the first word.

#include "OMDocumentController.h"
#include "OMDocumentTypes.h"
#include "OMMainMenuBar.h"
#include "OMNSDocument.h"
#include "OMSPDocument.h"
#include "OMSpellCheckDialog.h"
#include "OMSpellingController.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "ProgramEntry.h"
#include "ProgramParts.h"
#include "ProgramProbe.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

// Puts a sentence with two mistakes into the script, opens the Spelling window from the menu and
// works its widgets, found by object name. Each press of the replace button moves the check on to
// its next stage, so the steps must run in this order. The closing message is modal, so a timer
// set beforehand answers it from within the message's own event loop. The result is then saved and
// read into a second document, which tests the file and not just the open text. One static probe
// collects the checks from the session and from the main function.
ProgramProbe& SpellingProbe()
{
    static ProgramProbe probe("spelling_window");
    return probe;
}

void SpellingCheck(bool condition, const std::string& what)
{
    SpellingProbe().Check(condition, what);
}

QAction* SpellingMenuItem(QWidget* window, const QString& text)
{
    QMenuBar* bar = OMMainMenuBar::FindIn(window);
    if (!bar)
        return nullptr;
    // The lambda is held in a std::function so that it can call itself for submenus. It goes depth
    // first and the first match ends the search.
    std::function<QAction*(const QList<QAction*>&)> search =
        [&](const QList<QAction*>& actions) -> QAction* {
        for (QAction* action : actions) {
            if (action->menu()) {
                // Each submenu is told it is about to open, as a real opening would, so that a
                // menu which fills or updates its items at that moment has done so before they are
                // read.
                emit action->menu()->aboutToShow();
                if (QAction* found = search(action->menu()->actions()))
                    return found;
            } else if (action->text() == text) {
                return action;
            }
        }
        return nullptr;
    };
    return search(bar->actions());
}

// Clicks the button of that title in the next message box the program
// shows; the box's text goes to asked.
void AnswerNextSpellingQuestion(const QString& button, QString& asked)
{
    // The count and the timer are on the heap because they outlive this function. The string is
    // held by reference, so the caller's variable must still exist when the box appears.
    auto* attempts = new int(0);
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, attempts, button, &asked] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            // Looking every 20 milliseconds, the timer gives up on the 201st miss, after about
            // four seconds. The string is then left as it was, and the caller's comparison with
            // the expected message fails.
            if (++*attempts > 200) {
                timer->stop();
                timer->deleteLater();
                delete attempts;
            }
            return;
        }
        // The timer is stopped before the click so that it cannot fire again while the box is
        // closing, and the text is read while the box is still up.
        timer->stop();
        asked = box->text();
        bool clicked = false;
        // Once a button has been clicked, the flag keeps the loop from looking at the others, so
        // at most one is pressed.
        for (QAbstractButton* each : box->buttons())
            if (!clicked && each->text() == button) {
                each->click();
                clicked = true;
            }
        // Any other question is put away, so that the probe goes on to fail.
        if (!clicked)
            box->done(0);
        // Deletion is deferred because this code runs inside the timer's own signal; the counter
        // has no such tie and goes at once.
        timer->deleteLater();
        delete attempts;
    });
    timer->start(20);
}

template <typename Widget> Widget* SpellingWidget(QWidget* window, const char* name)
{
    // A null window, a missing name and a widget of another type all give null, which the callers
    // turn into an empty result or a failed check.
    return window ? window->findChild<Widget*>(QString::fromUtf8(name)) : nullptr;
}

std::vector<QString> SpellingGuesses(QWidget* window)
{
    // The guesses keep the list's row order, so an index into this vector is also a row of the
    // list. A missing list gives an empty vector.
    std::vector<QString> guesses;
    if (auto* list = SpellingWidget<QListWidget>(window, "guessTable"))
        for (int row = 0; row < list->count(); ++row)
            guesses.push_back(list->item(row)->text());
    return guesses;
}

QString SpellingLabel(QWidget* window)
{
    auto* label = SpellingWidget<QLabel>(window, "problemLabel");
    // A missing label reads as an empty string, which cannot equal an expected title, so the check
    // fails without a crash.
    return label ? label->text() : QString();
}

QString SpellingButtonTitle(QWidget* window, const char* name)
{
    auto* button = SpellingWidget<QPushButton>(window, name);
    return button ? button->text() : QString();
}

void DriveSpelling(const std::filesystem::path& home)
{
    SettleProbeEvents();
    const std::vector<OMNSDocument*>& documents = OMDocumentController::Instance()->GetDocuments();
    OMNSDocument* host = documents.empty() ? nullptr : documents.front();
    auto* script = host ? dynamic_cast<OMSPDocument*>(host->GetOMDocument()) : nullptr;
    QWidget* window = host ? host->GetWindowWidget() : nullptr;
    SpellingCheck(script && window, "the untitled script's window is up");
    if (!script || !window)
        return;
    OVSPDocument& document = *script->GetQuireDocument();
    OVSPText& text = *document.GetSPText();
    // The sentence goes in as a whole and not through key events, so handling tied to typing does
    // not get at "teh" first.
    text.ReplaceText("I saw teh cat and the the dog.", OVDocumentRangeSpec(), false, false);
    document.GetScript()->SetElementType(OVElement::kActionType, OVRangeSpec(0, 0), true);
    // The caret is put at the start, ahead of both mistakes; the steps below expect "teh" first
    // and the repeated word second.
    text.Select(OVRangeSpec(0, 0), false);
    SpellingCheck(ActivateProbeWindow(window), "the script's window is active");

    QAction* item = SpellingMenuItem(window, QStringLiteral("Spelling…"));
    SpellingCheck(item && item->isEnabled(), "the Tools menu has Spelling…, enabled");
    if (!item || !item->isEnabled())
        return;
    item->trigger();
    SettleProbeEvents();
    // The window is looked up after the events have settled. With no dialog the panel is null, and
    // the session stops after recording the failure.
    OMSpellCheckDialog* dialog = OMSpellCheckDialog::FindInstance();
    QWidget* panel = dialog ? dialog->GetController() : nullptr;
    SpellingCheck(panel && panel->isVisible(), "Spelling… opened the Spelling window");
    if (!panel)
        return;
    auto* errorWord = SpellingWidget<QLineEdit>(panel, "errorWord");
    SpellingCheck(errorWord && errorWord->text() == QStringLiteral("teh"),
                  "\"teh\" shows (it shows \"" +
                      (errorWord ? errorWord->text().toStdString() : std::string()) + "\")");
    SpellingCheck(SpellingLabel(panel) == QStringLiteral("Not in Dictionary:"),
                  "under the misspelling label");
    const std::vector<QString> guesses = SpellingGuesses(panel);
    // Minus one stands for no match. The comparison is exact, so a guess such as "then" would not
    // count.
    int theRow = -1;
    for (std::size_t row = 0; row < guesses.size(); ++row)
        if (guesses[row] == QStringLiteral("the"))
            theRow = static_cast<int>(row);
    SpellingCheck(theRow >= 0, "\"the\" is among the guesses");
    // This button is found by object name because its title changes with the state of the check;
    // the same holds for the replace button below.
    SpellingCheck(SpellingButtonTitle(panel, "startSkipButton") == QStringLiteral("Ignore"),
                  "Start reads Ignore while a word shows");
    if (const char* shot = std::getenv("ORVANE_SPELLING_SHOT"))
        SpellingCheck(panel->grab().save(QString::fromUtf8(shot)), "the window's picture");
    // Without the guess there is nothing to replace "teh" with, and the later steps rely on that
    // replacement, so the session ends here.
    if (theRow < 0)
        return;
    auto* list = SpellingWidget<QListWidget>(panel, "guessTable");
    // The row is set in code, without a click; the change of row must by itself carry the guess
    // into the change-to field, which is checked before Replace is pressed.
    list->setCurrentRow(theRow);
    auto* changeTo = SpellingWidget<QLineEdit>(panel, "changeToField");
    SpellingCheck(changeTo && changeTo->text() == QStringLiteral("the"),
                  "choosing the guess fills the change-to field");
    QTest::mouseClick(SpellingWidget<QPushButton>(panel, "replaceButton"), Qt::LeftButton);
    SettleProbeEvents();

    SpellingCheck(SpellingLabel(panel) == QStringLiteral("Repeated Word:"),
                  "the second \"the\" shows as a repeated word");
    SpellingCheck(errorWord->text() == QStringLiteral("the"), "the repeated word is \"the\"");
    SpellingCheck(SpellingButtonTitle(panel, "replaceButton") == QStringLiteral("Delete"),
                  "Replace reads Delete");
    QString asked;
    // The answer must be arranged before the click. The click brings up the closing message and
    // does not return until that box is closed, so a call placed after it would come too late.
    AnswerNextSpellingQuestion(QStringLiteral("OK"), asked);
    QTest::mouseClick(SpellingWidget<QPushButton>(panel, "replaceButton"), Qt::LeftButton);
    SettleProbeEvents();
    // The string starts empty and is filled from the box, so this fails both when no box came and
    // when a different one did.
    SpellingCheck(asked == QStringLiteral("The spelling check is complete."),
                  "the end of the check was told, with OK");
    SpellingCheck(!panel->isVisible(), "the window closed");

    // The file is written inside the probe's home, so it goes when the home is removed.
    const std::filesystem::path path = home / "Spelled.ovx";
    SpellingCheck(
        host->SaveToURL(path.string(), kNativeDocumentType, OMNSDocument::SaveOperation::kSaveAs),
        "the script is saved");
    // A new document reads the file, so the text checked below comes from disk and owes nothing to
    // the script still open in the window.
    OMSPDocument reopened;
    SpellingCheck(reopened.GetQuireDocument()->OpenXMLFile(OVFile(OVFileSpec(path.string()))),
                  "the file opens again");
    OVSPText& read = *reopened.GetQuireDocument()->GetSPText();
    const std::string saved = read.GetText(OVRangeSpec(0, read.GetTextLength()), false, false);
    // Searching backwards from position 0 tests for a prefix, so text after the sentence is
    // allowed. The prefix has one space before "dog", so a space left behind by Delete would fail
    // it.
    SpellingCheck(saved.rfind("I saw the cat and the dog.", 0) == 0,
                  "the reopened script reads \"I saw the cat and the dog.\" (it reads \"" + saved +
                      "\")");
}

} // namespace

int SpellingWindowProbeMain(int /*argc*/, char** /*argv*/)
{
    const std::filesystem::path home = MakeProbeHome("spelling-window");
    if (home.empty())
        return 2;
    static char name[] = "orvane";
    char* programArgv[] = {name, nullptr};
    InstallProgramParts();
    // The home path is copied into the session because the script is saved there; the session's
    // verdict leaves the program as exit code 0 or 3.
    const int result = RunOrvaneProgram(1, programArgv, [home] {
        DriveSpelling(home);
        QCoreApplication::exit(SpellingProbe().Passed() ? 0 : 3);
    });
    RemoveProgramParts();
    // This check comes after the run but before Finish, so a program that ended with an unexpected
    // code still makes the probe fail.
    SpellingCheck(result == 0,
                  "the program answered 0 (it answered " + std::to_string(result) + ")");
    RemoveProbeHome(home);
    return SpellingProbe().Finish();
}
