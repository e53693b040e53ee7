#pragma once

#include "OVIncrementalActionTaker.h"

#include <string>

class OVIStream;
class OVProgressDialog;
class OVQuireText;

// The base of the importers that read a foreign file into the text of a new
// document a piece at a time. Import runs one to its end under a progress
// window; the caller keeps the document only when the stream was read to its
// end, so an importer that finished leaves the stream exactly there.
class OVImportObject : public OVIncrementalActionTaker
{
public:
    // Neither the text nor the stream is owned; the name ends the progress
    // message.
    OVImportObject(OVQuireText* text, OVIStream* stream, const std::string& name);
    OVImportObject(const OVImportObject&) = delete;
    OVImportObject& operator=(const OVImportObject&) = delete;
    ~OVImportObject() override;

    // Posts "document is being opened", steps the importer to its end (or
    // until the progress window is cancelled), posts "document has finished
    // opening", also when a step throws, and answers the runner's result.
    int Import();

    OVQuireText* GetTarget() const { return mText; }
    OVIStream* GetStream() const { return mStream; }
    const std::string& GetName() const { return mName; }

protected:
    // One step; on the first call position is 0. Sets position to the work
    // done so far in the units of GetWorkCount; answers true while work
    // remains.
    virtual bool ImportStep(int& position) = 0;
    void OnStopped(bool stopped) override;
    // Tells the user what the run found wrong, once the progress window is
    // closed; nothing by default.
    virtual void ReportAfterProgress();

private:
    // Stops at the progress window's cancel before stepping.
    bool DoStep(int* done) final;

    OVQuireText* mText;
    OVIStream* mStream;
    std::string mName;
    OVProgressDialog* mProgress = nullptr;
};
