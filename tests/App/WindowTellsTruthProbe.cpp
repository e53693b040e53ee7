// The window's marks in the running program, driven as a writer drives it
// on the offscreen platform with a home of its own: three scenes typed and
// saved; the View menu's Index Cards, Split Vertically, Normal View, Scene
// View and Unsplit leave the script unchanged (no "*" in the title, nothing
// for Close to ask about); a letter typed and taken back with Edit > Undo
// finds the script as saved again, Redo changes it again. Then the settings
// file is damaged with a flipped byte: the next change sets it aside under a
// name that says so and writes a sound one, and later changes reach it.
// Damaged once more just before Quit, it is set aside by Quit's own writes,
// and the next start tells where it went, once.

#include "OMCBundle.h"
#include "OMNSDocument.h"
#include "OMPreference.h"
#include "OVPreference.h"
#include "ProgramProbe.h"
#include "ProgramProbeRun.h"
#include "ProgramProbeScenes.h"

#include <QApplication>
#include <QFile>
#include <QKeySequence>
#include <QMessageBox>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

ProgramProbe& TruthProbe()
{
    static ProgramProbe probe("window_tells_truth");
    return probe;
}

void TruthCheck(bool condition, const std::string& what)
{
    TruthProbe().Check(condition, what);
}

// Whether the window shows the script as changed (the "*" of its title) or
// the document says so.
bool TruthShownChanged(const OMNSDocument& document, const QWidget& window)
{
    return document.IsDocumentEdited() || window.isWindowModified();
}

std::string TruthBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The notices the program shows while `step` runs: their text, each closed
// with its default button as Return would.
std::vector<std::string> TruthNoticesDuring(const std::function<void()>& step)
{
    auto seen = std::make_shared<std::vector<std::string>>();
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [seen] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            seen->push_back(box->text().toStdString() + "\n" +
                            box->informativeText().toStdString());
            if (QAbstractButton* button = box->defaultButton())
                button->click();
            else
                box->accept();
        }
    });
    answerer.start(20);
    step();
    for (int round = 0; round < 10; ++round)
        SettleProbeEvents();
    return *seen;
}

void DriveTruthViewsAndUndo(const std::filesystem::path& home)
{
    const FrontProbeScript front = CheckFrontProbeScript(TruthCheck);
    if (!front.mView || !front.mScript || !front.mWindow)
        return;
    OMNSDocument& document = *front.mDocument;
    QWidget& window = *front.mWindow;
    TypeProbeScenes(front.mView, {"INT. ROOM - DAY", "EXT. PIER - NIGHT", "INT. CAR - DAWN"},
                    "Rain on the glass.");
    const std::filesystem::path file = home / "Pilot.ovx";
    AnswerProbeFilePanelWith(file, TruthCheck);
    QTest::keySequence(&window, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    SettleProbeEvents();
    TruthCheck(std::filesystem::exists(file), "Save As wrote the script");
    TruthCheck(!TruthShownChanged(document, window), "the saved script shows no change");

    // Each view the writer looks through, and back.
    const struct
    {
        int mCommand;
        const char* mName;
    } views[] = {{7103, "Index Cards"}, {50305, "Split Vertically"}, {50309, "Normal View"},
                 {1705, "Scene View"},  {50306, "Unsplit"},          {50309, "Normal View"}};
    for (const auto& view : views) {
        ActivateProbeWindow(&window);
        TruthCheck(RunProbeMenuItem(&window, view.mCommand),
                   std::string("View > ") + view.mName + " ran");
        TruthCheck(!TruthShownChanged(document, window),
                   std::string("View > ") + view.mName + " left the script unchanged (title \"" +
                       window.windowTitle().toStdString() + "\")");
    }
    // A view is kept with the next save all the same.
    const std::string before = TruthBytes(file);
    QTest::keySequence(&window, QKeySequence(Qt::CTRL | Qt::Key_S));
    SettleProbeEvents();
    TruthCheck(TruthBytes(file) != before, "Save stored the script with its new view");

    // A letter typed, then taken back: the script is as saved. The views
    // above made the text view anew.
    ActivateProbeWindow(&window);
    OMQuireTextView* view = FindProbeWidget<OMQuireTextView>(&window);
    TruthCheck(view != nullptr, "the window shows the script's text");
    if (!view)
        return;
    view->setFocus();
    QTest::keySequence(&window, QKeySequence(Qt::CTRL | Qt::Key_End));
    QTest::keyClicks(view, "x");
    SettleProbeEvents();
    TruthCheck(TruthShownChanged(document, window), "a typed letter marks the script changed");
    const struct
    {
        QKeySequence mKeys;
        const char* mName;
        bool mChanged;
    } steps[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Z), "Undo back to the save", false},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), "Redo", true},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), "Undo again", false},
    };
    for (const auto& step : steps) {
        QTest::keySequence(&window, step.mKeys);
        SettleProbeEvents();
        TruthCheck(TruthShownChanged(document, window) == step.mChanged,
                   std::string(step.mName) + (step.mChanged ? " marks" : " clears") +
                       " the change (title \"" + window.windowTitle().toStdString() + "\")");
    }
    TruthCheck(TruthNoticesDuring([&] {
                   ActivateProbeWindow(&window);
                   QTest::keySequence(&window, QKeySequence(Qt::CTRL | Qt::Key_W));
               }).empty(),
               "Close asked nothing of a script back as saved");
}

// A settings file with one line damaged; the next change sets it aside.
void DriveTruthDamagedSettings(const std::filesystem::path& home)
{
    const std::filesystem::path store =
        OMPreference::GetStorePath(OMCBundle().GetIdentifierString()).toStdString();
    const std::string damaged = "[General]\nShow%20Ruler=true\nRecent\xF3"
                                "Files\nZoom=150\n";
    std::filesystem::create_directories(store.parent_path());
    std::ofstream(store, std::ios::binary) << damaged;
    const std::vector<std::string> told =
        TruthNoticesDuring([] { OVPreference().SetInt("Backup Maximum Files", 7); });
    const std::filesystem::path aside = store.string() + ".damaged";
    TruthCheck(told.size() == 1 && told[0].find(aside.string()) != std::string::npos,
               "the writer is told once where the damaged settings file went (" +
                   std::to_string(told.size()) + " notices)");
    TruthCheck(TruthBytes(aside) == damaged, "the damaged file was set aside as it was");
    QSettings sound(QString::fromStdString(store.string()), QSettings::IniFormat);
    static_cast<void>(sound.allKeys());
    int kept = 0;
    OVPreference().GetInt("Backup Maximum Files", kept);
    TruthCheck(sound.status() == QSettings::NoError && kept == 7 &&
                   sound.value("Backup Maximum Files").isValid() &&
                   sound.value("Zoom").toString() == "150",
               "the new settings file reads whole, with the change and what could be read");
    const std::string before = TruthBytes(store);
    OVPreference().SetInt("Backup Maximum Files", 8);
    TruthCheck(TruthBytes(store) != before, "the next change reaches the settings file");
    (void)home;
}

// The settings file damaged again just before Quit, whose own writes set it
// aside then: too late to tell the writer in that run.
void DamageTruthSettingsBeforeQuit()
{
    const std::filesystem::path store =
        OMPreference::GetStorePath(OMCBundle().GetIdentifierString()).toStdString();
    std::ofstream(store, std::ios::binary) << "[General]\nZoom=150\nBroken line\n";
}

// The notices of a settings file set aside shown at a start: their texts.
std::vector<std::string> TruthSetAsideNoticesAtStart()
{
    std::vector<std::string> told;
    for (const std::string& notice : TruthNoticesDuring([] {}))
        if (notice.find("settings file was damaged") != std::string::npos)
            told.push_back(notice);
    return told;
}

} // namespace

int WindowTellsTruthProbeMain(int /*argc*/, char** /*argv*/)
{
    const std::filesystem::path home = MakeProbeHome("truth");
    if (home.empty())
        return 2;
    RunProbeProgramOnce(TruthProbe(), [&home] {
        // The settings first, while the program's first window stands to
        // show the notice over.
        DriveTruthDamagedSettings(home);
        DriveTruthViewsAndUndo(home);
        DamageTruthSettingsBeforeQuit();
    });
    const std::string aside =
        OMPreference::GetStorePath(OMCBundle().GetIdentifierString()).toStdString() + ".damaged-2";
    TruthCheck(std::filesystem::exists(aside), "Quit set the damaged settings file aside");
    RunProbeProgramOnce(
        TruthProbe(),
        [&aside] {
            const std::vector<std::string> told = TruthSetAsideNoticesAtStart();
            TruthCheck(told.size() == 1 && told[0].find(aside) != std::string::npos,
                       "the next start tells once where the damaged settings file went (" +
                           std::to_string(told.size()) + " notices)");
        },
        "the start after the set-aside");
    RunProbeProgramOnce(
        TruthProbe(),
        [] {
            TruthCheck(TruthSetAsideNoticesAtStart().empty(),
                       "a start after the writer was told says nothing of it");
        },
        "the start after that");
    RemoveProbeHome(home);
    return TruthProbe().Finish();
}
