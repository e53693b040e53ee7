#pragma once

#include "OMCommandValidator.h"
#include "OMResponder.h"

#include <QApplication>

#include <string>

class OMApplicationDelegate;

// The program's QApplication. It is the application link of every window's
// chain (after the window's document, before the delegate): it answers the
// application-wide commands and runs New, Open, About and Quit. It also
// catches what one event raises, since an exception cannot unwind through
// Qt's event loop. Closing the last window ends nothing by itself: the
// program connects lastWindowClosed to Terminate.
class OMOrvaneApplication : public QApplication, public OMResponder, public OMCommandValidator
{
public:
    // The actions the application runs.
    static constexpr const char* kAboutAction = "about:";
    static constexpr const char* kNewDocumentAction = "newDocument:";
    static constexpr const char* kOpenDocumentAction = "openDocument:";
    // File > New From Template... and Edit > Preferences...: their dialogs.
    static constexpr const char* kNewFromTemplateAction = "newFromTemplate:";
    static constexpr const char* kPreferencesAction = "preferences:";
    static constexpr const char* kTerminateAction = "terminate:";
    // Find Next and Use Selection for Find, run by the Find/Replace window.
    static constexpr const char* kFindNextAction = "findNext:";
    static constexpr const char* kFindSelectionAction = "findSelection:";
    // Tools > Spelling...: the Spelling window.
    static constexpr const char* kSpellingAction = "spellcheckDialog:";
    static constexpr const char* kThesaurusAction = "thesaurusDialog:";
    // File > Sign In/Sign Out of the online projects, through the tools'
    // hand-off (without one the item is disabled).
    static constexpr const char* kCorlanSignInOutAction = "corlanSignInOut:";
    static constexpr const char* kCorlanWindowAction = "showCorlanWindow:";
    static constexpr const char* kOpenCorlanProjectAction = "openCorlanProject:";

    // Becomes the application link of the chains.
    OMOrvaneApplication(int& argc, char** argv);
    // Leaves the chains; the About window goes.
    ~OMOrvaneApplication() override;

    OMOrvaneApplication(const OMOrvaneApplication&) = delete;
    OMOrvaneApplication& operator=(const OMOrvaneApplication&) = delete;

    // The running application, or null when the QApplication is another.
    static OMOrvaneApplication* Instance();

    // Delivers one event. An exception out of it ends that event only: an
    // OVException's message, or a generic message for anything else, is
    // shown in an OK-only message box of the default kind, and the loop runs
    // on.
    bool notify(QObject* receiver, QEvent* event) override;

    // The delegate, last link of the chains; not owned, null for none.
    void SetDelegate(OMApplicationDelegate* delegate);
    OMApplicationDelegate* GetDelegate() const { return mDelegate; }

    bool RespondsToAction(const std::string& action) const override;
    bool PerformAction(const std::string& action, QAction* item) override;
    // Enables 1000, 1776, 1650, 1652, 1661, 1401 (Find Next) while the find
    // window's text is not empty, and 1410 (Spelling) and 1411 (Thesaurus)
    // once the spelling engine has loaded its dictionary; answers false for
    // any other id.
    bool UpdateCommand(OVCommandUIObject& command) override;

    // New: reports "New", then opens the default template when its file and
    // its folder exist, else the built-in stationery, untitled.
    void NewDocument();
    // Open: reports "File Open", then the open panel (files only, of the
    // types the program opens).
    void OpenDocument();
    // New From Template: reports "New From Template", then its dialog.
    void NewFromTemplate();
    // Preferences: the preferences dialog.
    void ShowPreferences();
    // About: the one About window, shown.
    void ShowAbout();
    // Quit: asks the close question of each changed document in turn (Save
    // saves; Cancel, or a save that did not happen, keeps every document
    // open and the program running); then the delegate's
    // ApplicationShouldTerminate and ApplicationWillTerminate; then the
    // event loop ends (the running one; outside a loop nothing ends).
    // Documents are not closed here. A delegate that answers later holds
    // the end until ReplyToApplicationShouldTerminate. Sheets up on the
    // documents' windows are cancelled first; while one of them still runs
    // its own event loop the rest waits until it has returned.
    void Terminate();
    // Whether the last Terminate went through to its end.
    bool IsTerminating() const { return mTerminating; }
    // The delegate's later answer: true ends the program as Terminate would
    // have; false keeps it running. Nothing unless a Terminate waits.
    void ReplyToApplicationShouldTerminate(bool terminate);
    bool IsWaitingToTerminate() const { return mWaitingToTerminate; }

private:
    // Cancels the sheets on the documents' windows; false while one still
    // runs its loop (the quit then goes on once it has returned) or stays.
    bool EndSheetsBeforeQuit();
    void FinishTerminate();
    // Find Next or Use Selection for Find on the application's find window;
    // nothing without one.
    static void RunFindAction(const std::string& action);
    // Reports "Spelling" and shows the Spelling window; nothing more
    // without one installed.
    static void ShowSpelling();
    // Tools > Thesaurus...: reported, then the installed window shown.
    static void ShowThesaurus();

    OMApplicationDelegate* mDelegate = nullptr;
    bool mTerminating = false;
    bool mWaitingToTerminate = false;
    bool mQuitAfterSheets = false;
};
