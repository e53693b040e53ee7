/*
 * Turns a script into table rows by walking it one paragraph a step, choosing the output by
 * element type. A row is built up over several steps: a cue writes the columns up to the open
 * parenthetical one, a parenthetical may fill that, and the Dialogue paragraph adds number and
 * text. The flags for the first record and for being in a speech carry this half-written row
 * between steps, so paragraphs must be handled in text order, from position 0.
 */
#include "OVTabDelimitedExportObject.h"

#include "OVDocument.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVMultiPageText.h"
#include "OVParagraphRangeSpec.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVSceneNumberMgr.h"
#include "OVStringUtilities.h"
#include "OVTextPosition.h"
#include "SpeakingCharacter.h"

#include <algorithm>

namespace {

constexpr char kTabColumnEnd = '\t';
constexpr const char* kTabRecordEnd = "\r\n";

// The date of the document's file as the table gives it ("MM-dd-yyyy" in
// Greenwich time); empty for a document without a file.
std::string TabFileDateOf(OVDocument* document)
{
    if (!document || !document->GetPlatformDocument() || !document->HasFile())
        return std::string();
    const OVFileSpec spec = document->GetFileSpec();
    if (spec.GetPath().empty())
        return std::string();
    return OVFile(spec).FormatModificationDate(std::string());
}

} // namespace

OVTabDelimitedExportObject::OVTabDelimitedExportObject(OVDocument* document, OVTextInterface* text,
                                                       OVOStream* stream, const std::string& name)
    : OVExportObject(text, stream, name), mDocument(document), mFileDate(TabFileDateOf(document))
{}

int OVTabDelimitedExportObject::GetWorkCount()
{
    return GetText() ? GetText()->GetTextLength() : 0;
}

std::string OVTabDelimitedExportObject::ColumnText(const std::string& paragraph)
{
    // For example, "\tWait\there\r" becomes "Wait here": the outer marks are trimmed and the inner
    // TAB turns into a blank.
    std::string text = RemoveNewlines(paragraph);
    TrimChars(text, GetBlankCharacters());
    return ReplaceCharactersInSet(text, std::string(1, kTabColumnEnd), ' ');
}

std::string OVTabDelimitedExportObject::Title() const
{
    if (!mDocument || !mDocument->GetPlatformDocument())
        return std::string();
    return mDocument->GetName(0);
}

std::string OVTabDelimitedExportObject::ParagraphText(int start, int end) const
{
    return ColumnText(GetText()->GetText(OVRangeSpec(start, end), true, true));
}

std::string OVTabDelimitedExportObject::NumberString(int position) const
{
    if (!mHasNumbers)
        return std::string();
    return GetScriptText()->GetTextData().mSceneNumberMgr.GetNumberString(
        OVSceneNumberMgr::kSceneNumber, OVTextPosition(position));
}

void OVTabDelimitedExportObject::StartRecord()
{
    // The separator goes out ahead of a record because a step cannot know whether another record
    // will follow its own.
    if (mFirstRecord)
        mFirstRecord = false;
    else
        Write(kTabRecordEnd);
}

void OVTabDelimitedExportObject::WriteRecordHead(int position)
{
    const OVSceneNumberMgr& numbers = GetScriptText()->GetTextData().mSceneNumberMgr;
    // The speaker column's TAB is left to the caller. The script is used unchecked here, so DoStep
    // must have ruled out a null one first.
    Write(ToFileText(Title()) + kTabColumnEnd + mFileDate + kTabColumnEnd +
          ToFileText(numbers.GetSceneNumber(OVTextPosition(position))));
}

bool OVTabDelimitedExportObject::DoStep(int& position)
{
    OVSPText* script = GetScriptText();
    const int length = GetWorkCount();
    // Only a script has dialogue to write.
    if (!script || position >= length) {
        position = length;
        return false;
    }
    // Asked at the first paragraph and kept for the later steps; NumberString answers empty
    // without a lookup when it is false.
    if (position == 0)
        mHasNumbers =
            script->GetTextData().mSceneNumberMgr.HasNumbers(OVSceneNumberMgr::kSceneNumber);
    const int p = position;
    const OVGenericRange<int> paragraph = script->GetRange(
        OVParagraphRangeSpec(OVParagraphRangeSpec::kWithReturn, OVRangeSpec(p, p)));
    // The next position is at least p + 1, so a paragraph range that comes back empty cannot stall
    // the export, and at most the text's length.
    const int next = std::clamp(paragraph.mEnd, p + 1, length);
    const std::string tab(1, kTabColumnEnd);

    switch (script->GetElementTypeAt(OVTextPosition(p))) {
    case OVElement::kCharacterType: {
        const std::string cue = ParagraphText(p, next);
        StartRecord();
        WriteRecordHead(p);
        // The row now ends inside the parenthetical column. With a cue "ANNA" followed directly by
        // dialogue, that column stays empty.
        Write(tab + ToFileText(cue) + tab);
        // Kept as the speaker for further rows of the speech, should the element list give none.
        mLastCue = cue;
        mInSpeech = false;
        mPendingParenthetical.clear();
        break;
    }
    case OVElement::kParentheticalType: {
        const std::string parenthetical = ParagraphText(p, next);
        if (!mInSpeech) {
            // Before any cue no record is open: this one starts it, with no
            // speaker, rather than writing columns onto nothing.
            if (mFirstRecord) {
                StartRecord();
                WriteRecordHead(p);
                Write(tab + tab);
            }
            Write(ToFileText(parenthetical));
        }
        // Inside a speech the row already holds its spoken text, so the parenthetical waits for
        // the row that the next Dialogue paragraph opens.
        mPendingParenthetical = parenthetical;
        break;
    }
    case OVElement::kDialogueType: {
        // Still in a speech means the current row has its text, so this paragraph needs a full row
        // of its own, with the speaker repeated. Other elements in between leave the flag set; a
        // new cue clears it.
        if (mInSpeech) {
            StartRecord();
            WriteRecordHead(p);
            OVElementList* elements = script->GetElementList();
            std::string speaker =
                elements ? FindSpeakingCharacter(*elements, *script, p) : std::string();
            if (speaker.empty())
                speaker = mLastCue;
            Write(tab + ToFileText(speaker) + tab + ToFileText(mPendingParenthetical));
            mPendingParenthetical.clear();
        } else if (mFirstRecord) {
            // Dialogue before any cue starts its record, with no speaker.
            StartRecord();
            WriteRecordHead(p);
            Write(tab + tab);
        }
        // The leading TAB closes the parenthetical column, whichever branch left it open.
        Write(tab + ToFileText(NumberString(p)) + tab + ToFileText(ParagraphText(p, next)));
        mInSpeech = true;
        break;
    }
    default:
        break;
    }
    position = next;
    // False at the last paragraph, when the position has reached the work count.
    return next != length;
}
