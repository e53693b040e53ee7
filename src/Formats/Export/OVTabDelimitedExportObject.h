#pragma once

#include "OVExportObject.h"

#include <string>

class OVDocument;

// Writes a script's dialogue as a table for editing systems: one record a
// speech, and one more for each further Dialogue paragraph of it. The
// columns, separated by TAB: the document's title, its file's date, the
// scene number, the speaker, the parenthetical, the paragraph's number and
// the spoken text; records are separated by CR LF, and nothing follows the
// last. Other elements write nothing. The file is UTF-8.
class OVTabDelimitedExportObject : public OVExportObject
{
public:
    // The document is not owned; its file's date is taken once, here.
    OVTabDelimitedExportObject(OVDocument* document, OVTextInterface* text, OVOStream* stream,
                               const std::string& name);

    // The characters of the text.
    int GetWorkCount() override;
    virtual OVOStream* GetStream() { return GetOutput(); }

    // The text of the paragraph [start, end) as a column holds it: case
    // applied, embedded items left out, no LF, trimmed of TAB, CR and
    // blanks, and a TAB inside written as a blank, so that no column runs
    // into the next.
    static std::string ColumnText(const std::string& paragraph);

protected:
    // The position is the start of a paragraph; each step handles one.
    bool DoStep(int& position) override;

private:
    // CR LF before every record but the first.
    void StartRecord();
    // Title, date and scene number of a record at the position, each
    // followed by a TAB but the last.
    void WriteRecordHead(int position);
    std::string ParagraphText(int start, int end) const;
    std::string NumberString(int position) const;
    std::string Title() const;

    OVDocument* mDocument;
    std::string mFileDate;
    bool mFirstRecord = true;
    std::string mPendingParenthetical;
    std::string mLastCue;
    bool mInSpeech = false;
    // Whether any paragraph has a number of its own, asked once.
    bool mHasNumbers = false;
};
