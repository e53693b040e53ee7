#pragma once

#include "OMApp.h"
#include "OMQuireDependancyMgr.h"
#include "OVOrvaneApp.h"

#include <memory>
#include <string>
#include <vector>

class OMDocument;
class OMScriptEventEndpoint;
class OVScriptEvent;
class OVFindDialog;
class OVFile;
class OVFileSpec;

// The application object: the platform half joined with the application's
// cross-platform answers. It is the process-wide application while it lives.
// It drives the program's start-up, opens documents for the core and knows
// the document types the program opens.
class OMOrvaneApp : public OMApp, public OVOrvaneApp
{
public:
    // The preference that records that the first run's indexing was tried.
    static constexpr const char* kDidFirstRunIndexPrefKey = "DidFirstRunIndex";

    OMOrvaneApp();
    // Stops the application (and the engine's start), then deletes the find
    // dialog.
    ~OMOrvaneApp() noexcept(false) override;

    // The core's start: the base start (once), Scribefill, the locale, the
    // dictionaries' copy; then the relock question's maker.
    void Launch() override;
    // The program's start-up, run once by the launch step, in this order:
    // the text engine (once for the application object), Launch, the find
    // dialog's maker (the installed one, run when the dialog is first asked
    // for; the dialog is kept until the application goes), the first-run
    // indexing, the end of the launching state, the display
    // manager following the windows, then the post-start steps (navigator,
    // update check, usage tracking). (Startup is the core's own start step,
    // which Launch runs through Start.)
    void RunStartup();
    // The platform reports that launching finished: after RunStartup this
    // ends the launching state; before it, RunStartup ends it as it
    // finishes.
    void NoteLaunchFinished();
    // True from construction until both RunStartup and the platform's
    // launch are over.
    bool IsLaunching() const { return mLaunching; }

    // The command line, argument 0 included, in order; nothing in the
    // program interprets the options.
    void SetArguments(std::vector<std::string> arguments) { mArguments = std::move(arguments); }
    const std::vector<std::string>& GetArguments() const { return mArguments; }

    // Opens the endpoint where other programs send script-integration
    // events and installs the handlers of the text class "app1", the
    // program's class "OVR2" and the command class; 0 or the first error
    // (the program runs on without the endpoint).
    int InstallAppleEventHandlers();
    // Command 1002: finds the event's "stxt" text in the front document
    // (any case, not whole words, forward, without the question at the
    // end). Other commands and an empty text do nothing.
    void DoCommandWithEvent(const OVScriptEvent& event, int commandId);
    // The endpoint once installed, else null.
    OMScriptEventEndpoint* GetScriptEventEndpoint() const { return mScriptEvents.get(); }

    // Sets "DidFirstRunIndex" once: the desktop indexes files without help.
    void LaunchIndexerOnFirstRun();

    // Asked of the display manager; null without one.
    OVQuireDocument* GetFrontDocument() override;
    // The front document's cross-platform document, or null.
    OVDocument* GetActiveDocument() override;

    // Opens the file through the document controller and shows it; a file
    // that is open already is shown. Null when it could not be opened (the
    // user was told why); nothing is raised.
    OMDocument* OpenDocumentURL(const std::string& path);
    OMDocument* OpenDocumentFile(const OVFile& file);
    OMDocument* OpenDocumentFileSpec(const OVFileSpec& spec);
    // A new document read from the program's XML text, shown; null when it
    // cannot be read.
    OMDocument* OpenDocumentFromXML(const std::string& xml);
    bool OpenDocument(const OVFileSpec& spec) override;
    OVDocument* OpenFile(const OVFileSpec& spec) override;

    // The extensions of the types the program edits or views, each with its
    // dot, in the order of the type table.
    std::vector<std::string> GetDocumentExtensions() const override;
    // The open panel over those types: one file, no folders. Cancel does
    // nothing.
    void OpenDocumentWithPanel();
    // A new untitled document: from the default template when its file and
    // folder exist, else from the built-in stationery.
    void NewDocument();

    // Opens the files the desktop named on the command line (not the stored
    // arguments, which keep the toolkit's options); when none opened, a new
    // untitled script.
    void OpenStartupDocumentsHook() override;

private:
    // The Find/Replace window, made by the proofing tools.
    void MakeFindDialog();

    OMQuireDependancyMgr mDependancyMgr;
    bool mLaunching = true;
    std::vector<std::string> mArguments;
    std::unique_ptr<OVFindDialog> mOwnedFindDialog;
    // The application's Find/Replace window is made by MakeFindDialog.
    bool mMakesFindDialog = false;
    std::unique_ptr<OMScriptEventEndpoint> mScriptEvents;
    bool mStartupDone = false;
    bool mDidFinishSeen = false;
};

// The process-wide application object when it is an OMOrvaneApp, else null.
OMOrvaneApp* GetOMOrvaneApp();
