#pragma once

#include <memory>

class OVScript;
class OVSPText;
class OVXML;
class OVXMLText;

// A script made for one embedded text while it is written or read: the
// host's page area, element list and script notes, nothing else. It lives
// for one call, and goes with every registration it made.
class OVXMLScratchScript
{
public:
    // The host is borrowed and must outlive the scratch script.
    explicit OVXMLScratchScript(OVSPText& host);
    ~OVXMLScratchScript();
    OVXMLScratchScript(const OVXMLScratchScript&) = delete;
    OVXMLScratchScript& operator=(const OVXMLScratchScript&) = delete;

    OVScript& GetScript() const { return *mScript; }
    OVSPText& GetText() const;
    OVSPText& GetHost() const { return mHost; }

    // The scratch text works on the host's notes: notes written or read
    // with its paragraphs are the host's.
    void BorrowNotes();
    // Gives the paragraph at the offset of a script text the style of its
    // script's first Scene Heading element; nothing without one.
    static void ApplySceneHeading(OVSPText& text, int offset);
    // The script paragraph factory over the scratch text.
    std::unique_ptr<OVXMLText> CreateFactory(OVXML* xml) const;

private:
    OVSPText& mHost;
    std::unique_ptr<OVScript> mScript;
};
