#include "ProgramEntry.h"

#include "OMAppDelegate.h"
#include "OMCBundle.h"
#include "OMCorePlatform.h"
#include "OMFirstDocumentPaint.h"
#include "OMFirstPaintReport.h"
#include "OMFormatAssistantWindow.h"
#include "OMOrvaneApp.h"
#include "OMOrvaneApplication.h"
#include "OMOrvaneDocumentFactory.h"
#include "OMPreference.h"
#include "OMProgramHandoff.h"
#include "OMStringConversion.h"
#include "OVAppPrefs.h"
#include "OVDialogFactory.h"
#include "OVException.h"
#include "OVSpellCheckEngineImp.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtGlobal>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace {

// The failure box's title, as the dialog factory's boxes have it.
constexpr const char* kProgramName = "Orvane";

// Set while the event loop runs.
bool gProgramLoopRunning = false;

// The platform ends the program with exit() from inside the loop when its
// display goes. The exit handlers would then delete the open documents after
// the registries they leave were destroyed, and crash: the settings are
// saved and the program ends at once, with the platform's code.
void LeaveFromInsideTheLoop(int status, void*)
{
    if (!gProgramLoopRunning)
        return;
    gProgramLoopRunning = false;
    try {
        OVAppPrefs::GetInstance().Save();
    } catch (...) {
        // Ending already; the settings stay as last saved.
    }
    std::cout.flush();
    std::cerr.flush();
    ::_exit(status);
}

// Whatever of the program is still up after the loop (or a failure) goes,
// in the order it came up, reversed.
void TakeProgramDown(OMAppDelegate* delegate)
{
    // A loop ended by anything but Quit still ends the application.
    if (GetOMOrvaneApp()) {
        if (delegate)
            delegate->ApplicationWillTerminate();
        else
            delete GetOMOrvaneApp();
    }
    // The settings reach the store while the platform still stands: a
    // static destructor would run after it is gone.
    OVAppPrefs::GetInstance().Save();
    OMFormatAssistantWindow::Destroy();
    OMOrvaneDocumentFactory::Remove();
    OMCorePlatform::Remove();
}

} // namespace

void ReportProgramFailure(const std::string& text)
{
    std::cerr << text << std::endl;
    if (OVDialogFactory::Instance()) {
        OVDialogFactory::ShowMessageBox(text, std::string(), OVDialogFactory::kOKButtons,
                                        kNoteDialogType);
        return;
    }
    // The platform's dialogs never came up: the toolkit's own box.
    QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(kProgramName),
                    NativePathToQString(text), QMessageBox::Ok);
    box.exec();
}

int RunOrvaneProgram(int argc, char** argv, std::function<void()> whenRunning)
{
    // Every argument as given: the toolkit takes its own options out of argv.
    std::vector<std::string> arguments(argv, argv + argc);
    OMOrvaneApplication application(argc, argv);
    // Quit, not the last window, ends the loop.
    application.setQuitOnLastWindowClosed(false);
    // A program already running for this user and display takes the files:
    // two programs writing one file would overwrite each other's saves.
    const std::string handoffSocket = OMProgramHandoff::GetSocketPath();
    {
        std::vector<std::string> left;
        for (const QString& argument : QCoreApplication::arguments())
            left.push_back(QStringToNativePath(argument));
        if (OMProgramHandoff::HandToRunningProgram(handoffSocket,
                                                   OMProgramHandoff::FilesOfArguments(left)))
            return 0;
    }
    OMProgramHandoff handoff;
    handoff.Serve(handoffSocket);
    OMFirstPaintReport::InstallIfAsked(application);
    std::unique_ptr<OMAppDelegate> delegate;
    try {
        OMCorePlatform::Install();
        OMOrvaneDocumentFactory::Install();
        auto* app = new OMOrvaneApp();
        app->SetArguments(std::move(arguments));
        delegate = std::make_unique<OMAppDelegate>();
        delegate->LaunchApplication(*app);
        // The first window's spell checking waits for the dictionary, which
        // is read beside the program once that window is drawn: a window
        // without misspellings to show does not wait for it.
        if (OVSpellCheckEngineImp* spelling = OVSpellCheckEngineImp::Instance()) {
            spelling->ExpectDictionaryRead();
            OMFirstDocumentPaint::Then([] {
                if (OVSpellCheckEngineImp* engine = OVSpellCheckEngineImp::Instance()) {
                    try {
                        engine->StartReadingDictionaries();
                    } catch (...) {
                        // The first load then reads it, and reports what fails.
                    }
                }
            });
        }
        const bool quitAfterStart = qEnvironmentVariableIsSet("ORVANE_QUIT_AFTER_START");
        QTimer::singleShot(0, &application,
                           [&delegate, &application, &handoff, whenRunning, quitAfterStart] {
                               delegate->ApplicationDidFinishLaunching();
                               // A damaged settings file set aside at the last
                               // quit, which came too late to tell of it.
                               OMPreference::TellUntoldSetAside(OMCBundle().GetIdentifierString());
                               if (OMOrvaneApp* launched = GetOMOrvaneApp())
                                   launched->OpenStartupDocuments();
                               handoff.SetReady();
                               if (whenRunning)
                                   whenRunning();
                               if (quitAfterStart)
                                   application.Terminate();
                           });
        // Registered last, so that it runs before the handlers of what came
        // up during start-up.
        ::on_exit(&LeaveFromInsideTheLoop, nullptr);
        gProgramLoopRunning = true;
        const int exitCode = application.exec();
        gProgramLoopRunning = false;
        TakeProgramDown(delegate.get());
        delegate.reset();
        return exitCode;
    } catch (const OVException& exception) {
        ReportProgramFailure(kProgramFailurePrefix + exception.GetMessage());
    } catch (...) {
        ReportProgramFailure(kUnknownProgramFailure);
    }
    try {
        TakeProgramDown(delegate.get());
    } catch (...) {
        // Already failing: the report above is what the user learns.
    }
    delegate.reset();
    return 1;
}
