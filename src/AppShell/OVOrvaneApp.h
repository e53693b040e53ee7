#pragma once

#include "OVApp.h"

#include <memory>

class OVFindDialog;
class OVQuireDocument;
class OVTextToSpeechEngine;

// The application's answers to the framework's questions, the same on every
// platform, and the program's own start-up, post-start and shut-down steps.
class OVOrvaneApp : public OVApp
{
public:
    static constexpr std::uint32_t kStreamSignature = 0xA7A7A7A7;
    static constexpr std::uint32_t kSecureStreamSignature = 0xA7999999;
    static constexpr const char* kNavigatorVisiblePrefKey = "Navigator Visible";
    static constexpr const char* kUserDictionaryFileName = "User Dictionary.ovdct";
    // The workspace's files are stored under this key and a number from 1.
    static constexpr const char* kWorkspaceFilePrefKey = "WorkspaceFile";
    static constexpr const char* kUpdatePrompt =
        "An update for Orvane is available. Would you like to download it?";

    // Hands the lower layers the settings the shell keeps (the capitalize
    // setting of rich texts, the function-key shortcuts of default elements,
    // black on white for documents opened from templates) and gives the text
    // documents their XML format.
    OVOrvaneApp();
    ~OVOrvaneApp() noexcept(false) override;

    // The program's start-up: the base start (once), Scribefill, the process
    // locale, then the copy of the user dictionaries when the settings ask.
    void Initialize();
    // Clears the copy flag, shows the navigator, checks for updates and
    // starts usage tracking.
    void DidFinishLaunching() override;

    std::string GetDefaultFontName() const override;
    bool KeepsCommandTitles() const override;
    std::uint32_t GetStreamSignature() const override;
    std::uint32_t GetSecureStreamSignature() const override;
    OVDocument* GetActiveDocument() override;
    bool OpenDocument(const OVFileSpec& spec) override;
    // Opens the file as the user's Open does and answers its document (the
    // one already open for that file shows instead); null when nothing
    // opened. Null here: only the platform opens windows.
    virtual OVDocument* OpenFile(const OVFileSpec& spec);

    // The base start-up (font map, autosave manager), then the speech engine;
    // a machine without one runs on with none.
    void Startup() override;
    // The navigator's window, the speech engine, then the base shut-down.
    void Shutdown() override;

    // Shows the navigator unless "Navigator Visible" is false.
    void ShowNavigatorIfVisible();
    // Copies each "<folder>/User Dictionary.ovdct" of the newest earlier
    // version's data folder ("Orvane 8", else "Orvane 7") into the same
    // folder of this version's, never over one there. Never throws.
    void MigrateUserDictionaries();

    // The document of the front document window; null when no document
    // window is in front. Only the platform's display manager knows the
    // windows: null here.
    virtual OVQuireDocument* GetFrontDocument();
    // The documents the program opens as it starts: whatever the platform's
    // hook opens.
    void OpenStartupDocuments();
    // The platform's part of OpenStartupDocuments; nothing here.
    virtual void OpenStartupDocumentsHook();
    // Stores the files of the open documents that have one, in the order
    // they were opened, as the workspace. The navigator keeps its own
    // placement as its window closes.
    void SaveWorkspace();

    // The application's one find dialog, made by the proofing tools when
    // first asked for once the application has started; null before. Not
    // owned: its maker deletes it. Setting it also makes it the one the text
    // panes' Find and Go To commands show.
    OVFindDialog* GetFindDialog();
    void SetFindDialog(OVFindDialog* dialog);

    // The speech engine, null before start-up, after shut-down or when the
    // machine has none.
    OVTextToSpeechEngine* GetSpeechEngine() const { return mSpeechEngine.get(); }

private:
    OVFindDialog* mFindDialog = nullptr;
    std::unique_ptr<OVTextToSpeechEngine> mSpeechEngine;
};

// The process-wide application object when it is an OVOrvaneApp, else null.
OVOrvaneApp* GetOrvaneApp();
