#pragma once

#include "OVCoreExportObject.h"
#include "OVIncrementalActionTaker.h"

#include <memory>
#include <string>

class OVMultiPageText;
class OVOStream;
class OVProgressDialog;
class OVSPText;
class OVTextInterface;

// The base of the exporters: writes a document's text into its own output
// stream one step at a time under a progress window. A script's dual
// dialogues are exported as ordinary paragraphs: they are expanded for the
// exporter's whole life and collapsed again when it goes.
class OVExportObject : public OVCoreExportObject, public OVIncrementalActionTaker
{
public:
    // Takes the stream; the text is not owned.
    OVExportObject(OVTextInterface* text, OVOStream* stream, const std::string& name);
    ~OVExportObject() override;

    int ExportToBuffer(const char*& data) override;
    int Export() override;
    bool IsCancelledExport() const override { return IsStopped(); }

    // Null when the text is no multi-page text.
    OVMultiPageText* GetText() const { return mText; }
    // Null when the text is not a script's.
    OVSPText* GetScriptText() const;
    OVOStream* GetOutput() const { return mStream.get(); }
    const std::string& GetName() const { return mName; }

protected:
    // One step; position is 0 on the first call and moves in the units of
    // GetWorkCount. Answers true while work remains.
    virtual bool DoStep(int& position) = 0;
    void OnStopped(bool stopped) override;

    // Bytes as they are.
    void Write(const std::string& bytes);
    // Text of the document as a text file holds it: straight quotes, UTF-8
    // (editors and browsers outside the program do not read Mac OS Roman).
    static std::string ToFileText(std::string roman);

private:
    // Stops at the progress window's cancel before stepping.
    bool DoStep(int* done) final;

    OVMultiPageText* mText;
    std::unique_ptr<OVOStream> mStream;
    std::string mName;
    OVProgressDialog* mProgress = nullptr;
};
