#pragma once

class OVFile;
class OVSPDocument;

// Script Compare's cross-platform half: the front document and the script
// opened from the file the user chose. The platform half runs the panel and
// shows the result.
class OVScriptCompareController
{
public:
    explicit OVScriptCompareController(OVSPDocument* document);
    virtual ~OVScriptCompareController();

    OVScriptCompareController(const OVScriptCompareController&) = delete;
    OVScriptCompareController& operator=(const OVScriptCompareController&) = delete;

    OVSPDocument* GetDocument() const { return mDocument; }
    void Execute();

    // A new document owned by the caller, read from a versions 5 to 7
    // binary script (".ovr") or an XML script (".ovx"); null for any other
    // file and for one that does not read whole. A reader's exception
    // never passes: a damaged file is no script.
    OVSPDocument* OpenScript(OVFile& file);
    OVSPDocument* OpenXMLScript(OVFile& file);
    OVSPDocument* OpenBinaryScript(OVFile& file);

    virtual OVSPDocument* NewScriptDocument();

protected:
    virtual void Run() = 0;

private:
    OVSPDocument* mDocument;
};
