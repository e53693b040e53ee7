#pragma once

#include <memory>

class OVDocument;

// The live-collaboration sessions, as the script model asks about them. The
// collaboration subsystem installs the one factory; with none installed no
// document is shared.
class OVCollabFactory
{
public:
    OVCollabFactory() = default;
    OVCollabFactory(const OVCollabFactory&) = delete;
    OVCollabFactory& operator=(const OVCollabFactory&) = delete;
    virtual ~OVCollabFactory();

    // True when a live session exists and shares the document.
    virtual bool IsCollaborating(const OVDocument* document) const = 0;
    // True while a live session runs, whatever it shares. A factory that
    // runs no sessions answers false, as here.
    virtual bool IsSessionRunning() const;

    // Replaces the installed factory; null removes it.
    static void Install(std::unique_ptr<OVCollabFactory> factory);
    // Null when none is installed.
    static OVCollabFactory* Get();
    // The installed factory's answer; false without one.
    static bool IsDocumentShared(const OVDocument* document);
    // The installed factory's answer; false without one.
    static bool IsSessionActive();
};
