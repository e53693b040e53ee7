#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OVAutoSaveMgr;
class OVDocument;
class OVFileSpec;

// Cross-platform base of the one application object of the process. The
// concrete application joins it with the platform base and registers itself
// through SetApp. Start and Stop wrap the overridable Startup and Shutdown
// steps so that each runs at most once per transition.
class OVApp
{
public:
    OVApp();
    // Destroying a started application is an internal error (OVAssert);
    // the check is skipped while another exception unwinds the stack.
    virtual ~OVApp() noexcept(false);

    OVApp(const OVApp&) = delete;
    OVApp& operator=(const OVApp&) = delete;

    // The process-wide application object, or null.
    static OVApp* GetApp();
    // Registers the process-wide application object; null clears it.
    static void SetApp(OVApp* app);

    // True once a platform application object has been made: deferred work
    // that must not disturb typing consults it.
    static bool HasPlatformApp();
    static void SetHasPlatformApp(bool hasPlatformApp);

    virtual void Launch();
    virtual void DidFinishLaunching();

    virtual std::string GetDefaultFontName() const = 0;
    virtual bool KeepsCommandTitles() const = 0;
    virtual std::uint32_t GetStreamSignature() const = 0;
    virtual std::uint32_t GetSecureStreamSignature() const = 0;

    // Runs the due timed callbacks, then every idle handler.
    virtual void ProcessIdle();

    virtual OVDocument* GetActiveDocument() = 0;
    virtual std::vector<std::string> GetDocumentExtensions() const;

    // Opens the file when it exists; answers false without trying otherwise.
    virtual bool OpenFileSpec(const OVFileSpec& spec);

    // Loads the font-mapping table from the preferences, then creates the
    // autosave manager.
    virtual void Startup();
    // Saves the font-mapping table to the preferences, then deletes the
    // autosave manager, which stores its settings as it goes.
    virtual void Shutdown();

    virtual bool OpenDocument(const OVFileSpec& spec) = 0;

    // Runs Startup unless already started. When Startup throws, the
    // application stays not started and the exception propagates.
    void Start();
    // Runs Shutdown when started. When Shutdown throws, the application
    // stays started and the exception propagates.
    void Stop();

    bool IsStarted() const { return mStarted; }

    // The autosave manager; null before Startup and after Shutdown.
    OVAutoSaveMgr* GetAutoSaveMgr() const { return mAutoSaveMgr.get(); }

private:
    bool mStarted;
    std::unique_ptr<OVAutoSaveMgr> mAutoSaveMgr;
};
