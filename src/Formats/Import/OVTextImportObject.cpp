/*
 * Turns the lines of a plain text into script paragraphs by reading the stream three times, in
 * small steps. The first pass measures widths and blank lines and settles the encoding; the second
 * guesses the lines' elements and collects indents and lengths from the certain guesses; the third
 * guesses again with those figures and appends the lines to the script. The two later passes slide
 * a window of previous, current and next line over the text, and the element decided for one line
 * steers the next. The order is fixed, since each pass relies on the results of the one before.
 */
#include "OVTextImportObject.h"

#include "OVElement.h"
#include "OVElementList.h"
#include "OVGraphics.h"
#include "OVITextStream.h"
#include "OVMacRoman.h"
#include "OVParagraphDesc.h"
#include "OVParagraphSpec.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVSPTextScript.h"
#include "OVSceneNumberMgr.h"
#include "OVScribefillHandoff.h"
#include "OVStringUtilities.h"
#include "OVTextPosition.h"
#include "PlainTextImport.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

constexpr int kSceneHeading = OVElement::kSceneHeadingType;
constexpr int kAction = OVElement::kActionType;
constexpr int kCharacter = OVElement::kCharacterType;
constexpr int kParenthetical = OVElement::kParentheticalType;
constexpr int kDialogue = OVElement::kDialogueType;
constexpr int kTransition = OVElement::kTransitionType;
constexpr int kAct = OVElement::kActType;

// Widest line of a text set in a typewriter's narrow measure.
constexpr int kNarrowTextWidth = 90;
// If no certain speech line is longer than this, speeches are taken to be wrapped in a narrow
// column, even where the text as a whole is wide.
constexpr int kNarrowDialogueWidth = 60;
constexpr int kNearDialogueLength = 9;
// From this share of blank lines on, a single blank line is taken as line spacing and no longer as
// a paragraph break.
constexpr int kManyBlankLinesPercentage = 40;
// The graphics' scale of text measured at its actual size.
constexpr int kActualSize = 1000;
// Page numbers stay below this; a larger lone number is a heading.
constexpr long kPageNumberLimit = 500;
// A cue's name has at most this many words before its extension.
constexpr int kMostCueNameWords = 4;

bool StartsWithText(const std::string& text, const char* start)
{
    return text.rfind(start, 0) == 0;
}

// The text begins with the word, followed by a blank, a mark or nothing.
bool StartsWithWord(const std::string& text, const std::string& word)
{
    if (text.rfind(word, 0) != 0)
        return false;
    if (text.size() == word.size())
        return true;
    const auto after = static_cast<unsigned char>(text[word.size()]);
    // The separator table lacks the hyphen, so it is tested here: "INTERIOR-" begins with the word
    // INTERIOR, "INTERIORS" does not.
    return OVTextImportObject::WordSeparators()[after] || after == '-';
}

int ClampedWork(std::int64_t work)
{
    return static_cast<int>(std::min<std::int64_t>(work, std::numeric_limits<int>::max()));
}

bool HoldsHighBytes(const std::string& bytes)
{
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// How far the line runs from its first visible character.
int VisibleWidth(const std::string& line)
{
    // A line without a visible character ends the search at its end and gives width 0, which is
    // how blank lines are counted. Four blanks and "FADE IN:" give 8.
    const auto firstVisible = std::find_if(line.begin(), line.end(), [](char c) {
        return OVImportLine::IsVisible(static_cast<unsigned char>(c));
    });
    return static_cast<int>(line.end() - firstVisible);
}

// A UTF-8 line as the script's characters; the byte-order mark a file may
// start with is no character of its text.
std::string Utf8LineAsMacRoman(const std::string& line, bool startsTheFile)
{
    // Bytes below 0x80 mean the same in UTF-8 and Mac OS Roman, so such a line needs no
    // conversion. A byte-order mark consists of high bytes and therefore gets past this test.
    if (!HoldsHighBytes(line))
        return line;
    static const std::string kByteOrderMark = "\xEF\xBB\xBF";
    if (startsTheFile && line.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0)
        return OVMacRoman::FromUtf8(line.substr(kByteOrderMark.size()));
    return OVMacRoman::FromUtf8(line);
}

long LeadingNumberOf(const std::string& text)
{
    long number = 0;
    // Taking at most nine digits keeps the result below 1,000,000,000, which fits a 32-bit long.
    // Text without a leading digit gives 0.
    for (std::size_t i = 0; i < text.size() && i < 9 && text[i] >= '0' && text[i] <= '9'; ++i)
        number = number * 10 + (text[i] - '0');
    return number;
}

} // namespace

OVTextImportObject::OVTextImportObject(OVSPText* text, OVITextStream* stream,
                                       const std::string& name, Bytes bytes)
    : OVImportObject(static_cast<OVQuireText*>(text), stream, name), mScriptText(text),
      mTextStream(stream), mBytes(bytes), mSeparators(WordSeparators())
{}

const std::array<bool, 256>& OVTextImportObject::WordSeparators()
{
    // Built once, on first use, and indexed by the unsigned byte. Hyphen and apostrophe are left
    // out, so "T-SHIRT" and "DON'T" hold no separator.
    static const std::array<bool, 256> sSeparators = [] {
        std::array<bool, 256> separators{};
        for (unsigned char c : std::string(" \t\r\n\"@`/#^&=;:[].,()*+{|}~\x85"))
            separators[c] = true;
        return separators;
    }();
    return sSeparators;
}

int OVTextImportObject::GetWorkCount()
{
    const int size = mInputSize >= 0 ? mInputSize : (mTextStream ? mTextStream->GetSize() : 0);
    // Twice the size, because writing counts as much as the two passes before it together. The
    // product is formed in 64 bits and clamped, as it may exceed an int.
    return ClampedWork(2 * static_cast<std::int64_t>(size));
}

bool OVTextImportObject::IsStreamAtEnd() const
{
    return mTextStream->GetPosition() >= mInputSize;
}

bool OVTextImportObject::ImportStep(int& position)
{
    if (mInputSize < 0)
        mInputSize = mTextStream->GetSize();
    // Kept from before the step, which may move mPass on while the stream still stands at its end.
    // With the new pass number the end of measuring would be reported as the end of analysing, and
    // the progress would then jump back.
    const int pass = mPass;
    switch (pass) {
    case 0:
        MeasureStep();
        break;
    case 1:
        AnalyseStep();
        break;
    case 2:
        WriteStep();
        break;
    default:
        break;
    }
    // For a size of 1000, measuring runs from 0 to 500, analysing from 500 to 1000 and writing
    // from 1000 to 2000.
    const std::int64_t size = mInputSize;
    const std::int64_t at = std::min<std::int64_t>(mTextStream->GetPosition(), size);
    if (mPass == 3)
        position = ClampedWork(2 * size);
    else if (pass == 0)
        position = ClampedWork(at / 2);
    else if (pass == 1)
        position = ClampedWork((size + at) / 2);
    else
        position = ClampedWork(size + at);
    return mPass != 3;
}

// Measures one line in each step. The step that finds the stream at its end reads nothing; it
// turns the counts into the settings of the later passes and hands over to the analysis.
void OVTextImportObject::MeasureStep()
{
    if (mFirstStepOfPass) {
        mTextStream->Rewind();
        mFirstStepOfPass = false;
    }
    if (IsStreamAtEnd()) {
        if (mBytes == Bytes::kTextFile) {
            // A file is UTF-8 only when the whole of it is; its lines are
            // measured as they will be written.
            mConvertsUtf8 = mHighBytes && mValidUtf8;
            // Both sets of figures were gathered side by side, so the choice needs no further
            // reading. A line of 91 bytes with two accented letters of two bytes each is 89
            // characters long, which is within the narrow width where the bytes are not.
            if (mConvertsUtf8) {
                mWidestLine = mWidestConverted;
                mBlankLines = mBlankConverted;
            }
            // Without a single LF in the file, its CRs must be the line ends; ReadTextLine then
            // counts them itself.
            mEndsLinesWithCR = !mLineFeeds;
        }
        mNarrowText = mWidestLine <= kNarrowTextWidth;
        // An empty input has no lines to divide by. The share is cut to a whole number: 40 blank
        // lines of 120 give 33.
        mBlankPercentage = mLinesRead == 0 ? 0 : static_cast<int>(100.0 * mBlankLines / mLinesRead);
        mPass = 1;
        mFirstStepOfPass = true;
        return;
    }
    const std::int32_t start = mTextStream->GetPosition();
    // Set only when a LF follows the line.
    int lineFeeds = -1;
    const std::string line = mTextStream->ReadLine(lineFeeds);
    mLineFeeds = mLineFeeds || lineFeeds >= 0;
    ++mLinesRead;
    const int width = VisibleWidth(line);
    if (width == 0)
        ++mBlankLines;
    mWidestLine = std::max(mWidestLine, width);
    if (mBytes == Bytes::kTextFile)
        MeasureFileLine(line, start);
}

// Keeps a second set of widths and blank counts, for the line as it would be after conversion.
// MeasureStep uses them only if the whole file proves to be UTF-8, so after the first invalid line
// the lines with high bytes are no longer measured here.
void OVTextImportObject::MeasureFileLine(const std::string& line, std::int32_t start)
{
    int width = 0;
    if (!HoldsHighBytes(line)) {
        width = VisibleWidth(line);
    } else {
        mHighBytes = true;
        if (!mValidUtf8)
            return;
        // Lines end at ASCII bytes, which no UTF-8 sequence holds: the file
        // is valid UTF-8 when each of its lines is.
        if (!IsValidUtf8Text(line)) {
            mValidUtf8 = false;
            return;
        }
        width = VisibleWidth(Utf8LineAsMacRoman(line, start == 0));
    }
    if (width == 0)
        ++mBlankConverted;
    mWidestConverted = std::max(mWidestConverted, width);
}

std::string OVTextImportObject::ReadTextLine(int& blankLines)
{
    const std::int32_t start = mTextStream->GetPosition();
    std::string line = mTextStream->ReadLine(blankLines);
    // The bytes consumed beyond the line's own are its line ends. A line of 5 characters that
    // moves the stream by 7 has two CRs after it, so one blank line follows. With no line end, as
    // at the end of the file, the caller's count stays as it was.
    if (mEndsLinesWithCR) {
        // Each CR is a line end, as a LF is in other files: the blank
        // lines between paragraphs tell them apart.
        const std::int64_t ends = std::int64_t{mTextStream->GetPosition()} - start -
                                  static_cast<std::int64_t>(line.size());
        if (ends > 0)
            blankLines = static_cast<int>(ends - 1);
    }
    if (mConvertsUtf8)
        line = Utf8LineAsMacRoman(line, start == 0);
    return line;
}

// Moves to the first line that is not empty, or stays on the last one read if all are. With
// countReadLines the lines passed over count as the blank lines before it; otherwise the counts
// given by the reads are used. An empty stream leaves an analysed empty line.
void OVTextImportObject::ReadFirstLine(bool countReadLines)
{
    int linesRead = 0;
    mCurrentRaw.clear();
    mCurrent.Analyse(mCurrentRaw, 0, mSeparators.data());
    while (!IsStreamAtEnd()) {
        const int pendingBefore = mPendingBlankLines;
        int ignored = 0;
        mCurrentRaw = ReadTextLine(countReadLines ? ignored : mPendingBlankLines);
        mCurrent.Analyse(mCurrentRaw, countReadLines ? linesRead : pendingBefore,
                         mSeparators.data());
        ++linesRead;
        if (!mCurrent.IsEmpty())
            break;
    }
}

void OVTextImportObject::ReadNextLine()
{
    if (IsStreamAtEnd()) {
        // The last line is decided with a copy of itself as its next line.
        mNextRaw.clear();
        return;
    }
    do {
        // A read reports the blank lines after the line it returns. The count held before the call
        // therefore belongs to the line now read, and the new count waits for the line after it.
        const int pendingBefore = mPendingBlankLines;
        mNextRaw = ReadTextLine(mPendingBlankLines);
        mNext.Analyse(mNextRaw, pendingBefore, mSeparators.data());
    } while (!IsStreamAtEnd() && mNext.IsEmpty());
}

// The current line takes its decided element along as it becomes the previous one, and the rules
// for the next line start from that. The raw text moves too, because an empty mCurrentRaw is what
// ends a pass.
void OVTextImportObject::MoveWindow()
{
    mPrevious = mCurrent;
    mCurrent = mNext;
    mCurrentRaw = mNextRaw;
}

// Decides one line in each step, with the same rules as the writing pass, but only to learn from
// the result; nothing is inserted.
void OVTextImportObject::AnalyseStep()
{
    if (mFirstStepOfPass) {
        mCapitalActionLines = mMixedActionLines = 0;
        mSpacedDialogueLines = mUnspacedDialogueLines = 0;
        mCapitalAction = mSpacedDialogue = mActMode = mNarrowDialogue = false;
        // While this is set, the indent and length helpers give neutral answers, so half-gathered
        // figures cannot sway the lines they are gathered from.
        mCollecting = true;
        mTextStream->Rewind();
        ReadFirstLine(true);
        mFirstStepOfPass = false;
    }
    ReadNextLine();
    if (!IsPageArtefact(mCurrent)) {
        bool confident = false;
        mCurrent.mElement = DecideElement(mPrevious, mCurrent, mNext, confident);
        RecordStatistics(confident);
    }
    MoveWindow();
    // Nothing was left to read for the next line, or only an empty one, so the line just decided
    // was the last.
    if (mCurrentRaw.empty()) {
        FinishStatistics();
        mCollecting = false;
        mPass = 2;
        mFirstStepOfPass = true;
        // This has to come before the writing pass, which gives its paragraphs their elements as
        // it inserts them.
        if (mActMode && mScriptText)
            OVSPDocument::ApplyStandardElements(*mScriptText);
    }
}

void OVTextImportObject::WriteStep()
{
    if (mFirstStepOfPass) {
        mTextStream->Rewind();
        ReadFirstLine(false);
        mFirstStepOfPass = false;
    }
    ReadNextLine();
    // Lines of blanks at the end add no empty heading; an empty input still
    // gives its one empty paragraph.
    const bool blankAfterText =
        mCurrent.IsEmpty() && mScriptText && mScriptText->GetTextLength() > 0;
    if (!IsPageArtefact(mCurrent) && !blankAfterText) {
        bool confident = false;
        mCurrent.mElement = DecideElement(mPrevious, mCurrent, mNext, confident);
        InsertLine(StartsParagraph());
    }
    MoveWindow();
    if (mCurrentRaw.empty()) {
        // The starts are still right at this point, because lines were only ever appended and
        // FitTransition changes formatting, not text. Without a script text InsertLine records no
        // starts, so the loop does not run.
        for (const std::int32_t start : mTransitionStarts)
            FitTransition(start);
        mPass = 3;
    }
}

void OVTextImportObject::RecordStatistics(bool confident)
{
    const OVImportLine& line = mCurrent;
    const int element = line.mElement;
    // A doubtful guess teaches nothing, except for the line under a scene heading, which is most
    // likely action. This is where lines in capitals get counted as action: DecideElement is
    // certain of action only for lines that are not all capitals.
    if (!confident) {
        if (mPrevious.mElement == kSceneHeading && element != kCharacter)
            ++(line.mAllCaps ? mCapitalActionLines : mMixedActionLines);
        return;
    }
    if (line.mIndentation != 0 &&
        (element == kCharacter || element == kParenthetical || element == kDialogue)) {
        // One indent may be recorded with several elements, but each pair is kept only once. Lines
        // at the margin are left out, since indent 0 tells the elements apart in no way.
        const std::pair<int, int> pair(line.mIndentation, element);
        if (std::find(mIndentations.begin(), mIndentations.end(), pair) == mIndentations.end())
            mIndentations.push_back(pair);
    }
    if (element >= 0 && element < static_cast<int>(mLengths.size())) {
        LengthEntry& entry = mLengths[static_cast<std::size_t>(element)];
        ++entry.mLines;
        entry.mTotal += line.GetLength();
        entry.mLongest = std::max(entry.mLongest, line.GetLength());
    }
    if (element == kDialogue)
        ++(line.mBlankLinesBefore > 0 ? mSpacedDialogueLines : mUnspacedDialogueLines);
    if (element == kAction)
        ++(line.mAllCaps ? mCapitalActionLines : mMixedActionLines);
}

// Turns the counts into the averages and switches used by the writing pass. A tie leaves a switch
// off, as does a text without any evidence.
void OVTextImportObject::FinishStatistics()
{
    for (LengthEntry& entry : mLengths)
        entry.mAverage = entry.mLines > 0 ? entry.mTotal / entry.mLines : 0;
    mCapitalAction = mCapitalActionLines > mMixedActionLines;
    mSpacedDialogue = mSpacedDialogueLines > mUnspacedDialogueLines;
    mActMode = mCapitalAction && mSpacedDialogue;
    const LengthEntry& dialogue = mLengths[kDialogue];
    mNarrowDialogue = dialogue.mLines > 0 && dialogue.mLongest <= kNarrowDialogueWidth;
}

// Needs the exact indent and gives the element first recorded for it; 0 means that none is known.
// IsAtIndent is the looser test: it allows one column either way and looks at all the recorded
// pairs.
int OVTextImportObject::IndentElement(int indentation) const
{
    if (mCollecting)
        return 0;
    for (const auto& [indent, element] : mIndentations)
        if (indent == indentation)
            return element;
    return 0;
}

// Compares a length with the certain speech lines. With an average of 30 and a longest line of 45,
// lengths 21 to 39 are near, 20 and less are shorter, and 46 and more are longer. Lengths 40 to 45
// give no class, because a speech line that long has been seen.
OVTextImportObject::LengthClass OVTextImportObject::DialogueLengthClass(int length) const
{
    const LengthEntry& dialogue = mLengths[kDialogue];
    if (mCollecting || (!mNarrowText && !mNarrowDialogue) || dialogue.mLines == 0)
        return LengthClass::kNone;
    if (std::abs(length - dialogue.mAverage) <= kNearDialogueLength)
        return LengthClass::kNear;
    if (dialogue.mAverage - length > kNearDialogueLength)
        return LengthClass::kShorter;
    if (length - dialogue.mAverage > kNearDialogueLength && length > dialogue.mLongest)
        return LengthClass::kLonger;
    return LengthClass::kNone;
}

bool OVTextImportObject::IsAtIndent(int indentation, int element) const
{
    if (mCollecting || indentation == 0)
        return false;
    return std::any_of(mIndentations.begin(), mIndentations.end(), [&](const auto& pair) {
        return pair.second == element && std::abs(pair.first - indentation) <= 1;
    });
}

bool OVTextImportObject::EndsWithCueExtension(const OVImportLine& line) const
{
    if (!mScriptText || line.mTrailingParenthetical.empty())
        return false;
    // The parentheses are put back because the text's list is compared with them included. Quotes
    // are straightened on both sides, so a curly apostrophe in the source still matches a straight
    // one.
    std::string extension = "(" + line.mTrailingParenthetical + ")";
    StraightenQuotesInRange(extension.data(), extension.data() + extension.size());
    const auto& extensions = mScriptText->GetTextData().mCharacterExts;
    return std::any_of(extensions.begin(), extensions.end(), [&](const OVNameObject& known) {
        std::string name = known.GetName();
        StraightenQuotesInRange(name.data(), name.data() + name.size());
        return EqualsNoCase(name, extension);
    });
}

// Tells a shouted line of action from a cue. If speeches are indented at 25 and cues at 37, a line
// in capitals at 15 with ordinary text under it at 15 belongs to the action. In a text with no
// recorded speech or cue indent this is false, as the place then proves nothing.
bool OVTextImportObject::StandsWithTheAction(const OVImportLine& current,
                                             const OVImportLine& next) const
{
    if (mCollecting || next.mAllCaps || std::abs(next.mIndentation - current.mIndentation) > 1)
        return false;
    const bool indentsSpeeches =
        std::any_of(mIndentations.begin(), mIndentations.end(), [](const auto& pair) {
            return pair.second == kCharacter || pair.second == kDialogue;
        });
    return indentsSpeeches && !IsAtIndent(current.mIndentation, kCharacter) &&
           !IsAtIndent(current.mIndentation, kDialogue) &&
           !IsAtIndent(current.mIndentation, kParenthetical);
}

// Decides by indent and line width where these speak clearly, and returns 0 to leave the line to
// the later rules. While statistics are being collected the indent tests fail, so only the rule
// for wrapped action can apply.
int OVTextImportObject::DecideByPlace(const OVImportLine& previous, const OVImportLine& current,
                                      const OVImportLine& next) const
{
    // Gives the length up to the first separator, for the wrapping test below. With a widest line
    // of 60 and 55 characters on the line above, "REVOLVER" would need 55 + 1 + 8 = 64 and must
    // have wrapped; "GUN" would need 59 and could have stayed.
    const auto firstWordLength = [this](const std::string& text) {
        const auto end = std::find_if(text.begin(), text.end(), [this](char c) {
            return mSeparators[static_cast<unsigned char>(c)];
        });
        return static_cast<int>(end - text.begin());
    };
    // A speech goes on at its indent, in short lines or in capitals.
    if (previous.mElement == kDialogue && !current.OpensParenthetical() &&
        IsAtIndent(current.mIndentation, kDialogue) &&
        !IsAtIndent(current.mIndentation, kCharacter) &&
        !(current.mAllCaps && current.mBlankLinesBefore > 0))
        return kDialogue;
    if (!current.mAllCaps)
        return 0;
    // A cue at the cue indent with its speech right under it at the speech
    // indent, though the speech is in capitals too.
    if (IsAtIndent(current.mIndentation, kCharacter) &&
        !IsAtIndent(current.mIndentation, kDialogue) && next.mBlankLinesBefore == 0 &&
        next.mIndentation != current.mIndentation &&
        (IsAtIndent(next.mIndentation, kDialogue) || IsAtIndent(next.mIndentation, kParenthetical)))
        return kCharacter;
    // The end of a wrapped action paragraph: its first word would not have
    // fitted on the line above, at the widest the text runs.
    if (previous.mElement == kAction && current.mBlankLinesBefore == 0 &&
        std::abs(current.mIndentation - previous.mIndentation) <= 1 &&
        !previous.mEndsWithSentenceMark &&
        previous.GetLength() + 1 + firstWordLength(current.mText) > mWidestLine)
        return kAction;
    return 0;
}

bool OVTextImportObject::IsPageArtefact(const OVImportLine& line)
{
    const std::string& text = line.mText;
    if (line.mWords == 1) {
        if (text == "(CONTINUED)" || text == "CONTINUED:" || text == "CONTINUED" ||
            text == "(MORE)" || text == "MORE")
            return true;
        // "12." and "499" go as page numbers, while "500" and "1999" stay as text.
        if (text.size() <= 5 && line.mStartsWithDigit && LeadingNumberOf(text) < kPageNumberLimit)
            return true;
    }
    // The length test also makes sure that text[5] exists. "Page 12" goes, "Page one" stays.
    return line.mWords == 2 && text.size() <= 10 && text.size() > 5 &&
           StartsWithText(text, "Page ") && text[5] >= '0' && text[5] <= '9';
}

// The first rule that matches wins, so the strong signs stand before the guesses. A result given
// through sure() also feeds the statistics of the analysis pass; the others are used but hardly
// learnt from.
int OVTextImportObject::DecideElement(const OVImportLine& previous, const OVImportLine& current,
                                      const OVImportLine& next, bool& confident) const
{
    confident = false;
    const auto sure = [&confident](int element) {
        confident = true;
        return element;
    };
    const std::string& text = current.mText;

    // Comes before all tests of the text itself, so a speech shouted in capitals or one beginning
    // with "INT." is not taken for something else.
    if (previous.mElement == kCharacter)
        return sure(current.OpensParenthetical() ? kParenthetical : kDialogue);
    if (previous.mElement == kParenthetical) {
        if (current.mHasCloseParen)
            return sure(kParenthetical);
        if (IndentElement(current.mIndentation) == kParenthetical)
            return sure(kParenthetical);
    }

    // These results are not marked as certain, since they already rest on earlier figures.
    if (const int placed = DecideByPlace(previous, current, next))
        return placed;

    if (current.mAllCaps) {
        if (current.mStartsWithDigit || current.mNumberAtBothEnds)
            return kSceneHeading;
        // "CUT TO:" is certain because of its colon. The openings tested next, as in "FADE OUT.",
        // are weaker evidence and leave the result uncertain.
        if (current.mWords >= 1 && current.mWords <= 6 && !text.empty() && text.back() == ':')
            return sure(kTransition);
        if (current.mWords >= 1 && current.mWords <= 6 &&
            (StartsWithText(text, "FADE ") || StartsWithText(text, "CUT ") ||
             StartsWithText(text, "JUMP ") || StartsWithText(text, "DISSOLVE ") ||
             StartsWithText(text, "BACK ")))
            return kTransition;
        if (WrapsIntoTransition(current, next))
            return kTransition;
        // In "INT. HOUSE" the character at index 4 is the blank after the period, while in
        // "INTERCUT" it is an R, so that is no heading. The size test keeps the index within the
        // text.
        if ((StartsWithText(text, "INT") || StartsWithText(text, "EXT") ||
             StartsWithText(text, "I/E")) &&
            (text.size() <= 4 || mSeparators[static_cast<unsigned char>(text[4])]))
            return sure(kSceneHeading);
        if (StartsWithWord(text, "INTERIOR") || StartsWithWord(text, "EXTERIOR"))
            return kSceneHeading;
        // Looks for the dash between place and time, as in "KITCHEN - NIGHT". The hyphen in
        // "T-SHIRT" follows a letter and does not count. Starting at 1 passes over a leading
        // hyphen and keeps i - 1 valid.
        for (std::size_t i = 1; i < text.size(); ++i) {
            const auto before = static_cast<unsigned char>(text[i - 1]);
            if (text[i] == '-' && (before < 33 || before >= 128))
                return kSceneHeading;
        }
        // Can only apply in the writing pass, because mActMode stays off until the statistics are
        // finished.
        if (mActMode && StartsWithText(text, "ACT "))
            return sure(kAct);
        // A parenthetical is followed by the speech it belongs to, shouted
        // or not.
        if (previous.mElement == kParenthetical)
            return kDialogue;
        // A name with a cue's extension right over a speech is a cue,
        // whether the two are indented or flush with the action.
        if (!next.mAllCaps && !next.IsEmpty() && next.mBlankLinesBefore == 0 &&
            current.mNameWords >= 1 && current.mNameWords <= kMostCueNameWords &&
            EndsWithCueExtension(current))
            return sure(kCharacter);
        // A following line longer than any speech seen is hardly a speech, so the line above it is
        // then no cue.
        const bool nextLonger = !next.mLetterThenCapital &&
                                DialogueLengthClass(next.GetLength()) == LengthClass::kLonger;
        const bool mayBeCue = !StandsWithTheAction(current, next);
        if (mayBeCue && !current.mEndsWithSentenceMark) {
            OVScribefillHandoff* scribefill = OVScribefillHandoff::GetInstalled();
            // A known name needs no ordinary text under it, unlike the cue rules after it, so it
            // also finds cues over shouted speeches.
            if (scribefill && mScriptText && scribefill->IsKnownCharacter(*mScriptText, text))
                return nextLonger ? kAction : sure(kCharacter);
            if (!next.mAllCaps && next.OpensParenthetical())
                return sure(kCharacter);
            if (!next.mAllCaps && current.mWords <= 4 && current.mHasOpenParen &&
                !current.mStartsWithOpenParen && current.mEndsWithCloseParen)
                return sure(kCharacter);
            if (IndentElement(current.mIndentation) == kCharacter && !next.mAllCaps)
                return sure(kCharacter);
        }
        if (previous.mElement == kAction && previous.mEndsWithCapital &&
            !previous.mEndsWithSentenceMark)
            return kAction;
        // The weakest sign of a cue, one or two words in capitals over ordinary text, comes after
        // everything better. It matters beyond this line: the line after a cue becomes a speech or
        // a parenthetical without further tests.
        if (mayBeCue && !next.mAllCaps && current.mWords <= 2 && previous.mElement != kTransition) {
            if (nextLonger)
                return kAction;
            if (!current.mEndsWithSentenceMark)
                return kCharacter;
        }
        // An empty input is the empty heading a new script starts with.
        if (text.empty())
            return kSceneHeading;
        // Capitals alone make no heading: that needs an intro, a scene
        // number or a place and a time, which the rules above look for.
        return kAction;
    }

    // From here on the line is not all capitals, so what came before it decides.
    switch (previous.mElement) {
    case kSceneHeading:
    case kTransition:
        return sure(kAction);
    case kDialogue:
        if (current.OpensParenthetical())
            return sure(kParenthetical);
        // In a wide text a line holds a whole paragraph, so a speech is over after one line. Only
        // wrapped speeches can go on, and the tests below look for their end.
        if (!mNarrowText && !mNarrowDialogue)
            return kAction;
        if (current.mBlankLinesBefore > 0)
            return kAction;
        // A line well short of the average was the last of its speech: after 12 characters, where
        // 30 are usual, the next line is action.
        if (DialogueLengthClass(previous.GetLength()) == LengthClass::kShorter)
            return kAction;
        if (DialogueLengthClass(current.GetLength()) == LengthClass::kLonger)
            return kAction;
        return kDialogue;
    case kParenthetical:
        if (current.mStartsWithOpenParen)
            return sure(kParenthetical);
        // The parenthesis is still open, so this line continues it.
        if (!previous.mHasCloseParen)
            return sure(kParenthetical);
        return kDialogue;
    default:
        return kAction;
    }
}

// Recognises a transition broken over two lines, such as "SLOW DISSOLVE" above "TO:", with three
// words of the six allowed. DecideElement asks this about the current and next line,
// StartsParagraph about the previous and current one, so both halves become transitions and are
// then joined.
bool OVTextImportObject::WrapsIntoTransition(const OVImportLine& current,
                                             const OVImportLine& next) const
{
    const auto endsWithColon = [](const OVImportLine& line) {
        return !line.mText.empty() && line.mText.back() == ':';
    };
    return current.mAllCaps && next.mAllCaps && next.mBlankLinesBefore == 0 &&
           std::abs(next.mIndentation - current.mIndentation) <= 1 && !endsWithColon(current) &&
           !current.mEndsWithSentenceMark && endsWithColon(next) && next.mWords >= 1 &&
           next.mWords <= 2 && current.mWords >= 1 && current.mWords + next.mWords <= 6;
}

// False makes InsertLine add the line to the paragraph before it, after a blank, which undoes the
// line wrapping of the source.
bool OVTextImportObject::StartsParagraph() const
{
    // The end of a transition the source wrapped: one line again.
    if (mCurrent.mElement == kTransition && mPrevious.mElement == kTransition &&
        WrapsIntoTransition(mPrevious, mCurrent))
        return false;
    if (IsStreamAtEnd())
        return true;
    const int element = mCurrent.mElement;
    // Where lines are not wrapped, each one is a paragraph of its own. Speeches in a narrow column
    // are the exception and go on to the tests below.
    if (!mNarrowText && (!mNarrowDialogue || element != kDialogue))
        return true;
    if (element != mPrevious.mElement || element == kSceneHeading || element == kTransition)
        return true;
    // A line of capitals of its own, a slug that is no heading, is not
    // the start of the action under it.
    if (element == kAction && mPrevious.mAllCaps && !mPrevious.mEndsWithSentenceMark &&
        !mCurrent.mAllCaps)
        return true;
    // In a text with 50 percent blank lines, one blank line between action lines still joins them
    // and two separate them. In a text with 10 percent, one is enough.
    if (element == kAction)
        return mBlankPercentage >= kManyBlankLinesPercentage ? mCurrent.mBlankLinesBefore > 1
                                                             : mCurrent.mBlankLinesBefore >= 1;
    return false;
}

// Appends the current line and then formats it, in that order, because the element is applied
// through the selection and that has to stand in the new text.
void OVTextImportObject::InsertLine(bool newParagraph)
{
    if (!mScriptText)
        return;
    OVSPText& text = *mScriptText;
    const int element = mCurrent.mElement;
    // The analysed text: a recognised scene number and its right-margin copy
    // are off; every other line is written whole.
    const std::string& line = mCurrent.mText;
    const std::int32_t length = text.GetTextLength();
    std::string added;
    if (length > 0)
        added += newParagraph ? '\r' : ' ';
    added += line;
    if (OVScribefillHandoff* scribefill = OVScribefillHandoff::GetInstalled())
        scribefill->LearnParagraph(line, text, element);
    // The paragraph begins after the CR that is about to be inserted at length, hence the + 1. The
    // joined second half of a wrapped transition is not recorded, as its paragraph already is.
    if (element == kTransition && (length == 0 || newParagraph))
        mTransitionStarts.push_back(length == 0 ? 0 : length + 1);
    text.InsertTextAt(added, OVTextPosition(length));
    const std::int32_t end = length + static_cast<std::int32_t>(added.size());
    text.SetSelection(OVRangeSpec(end), false);
    if (OVSPTextScript* script = text.GetScript())
        script->SetElementType(element, kSelectionRangeSpec, true);
    // The number is no longer part of the line, so it is given to the heading separately. The
    // heading can be looked up only after its element is set; if none is found, the result is
    // negative and no number is stored.
    if (element == kSceneHeading && !mCurrent.mSceneNumber.empty()) {
        OVSceneNumberMgr& numbers = text.GetTextData().mSceneNumberMgr;
        const std::int32_t heading = numbers.FindSceneHeading(OVTextPosition(end));
        if (heading >= 0)
            numbers.SetNumberString(0, mCurrent.mSceneNumber, OVTextPosition(heading));
    }
}

// Gives a transition that is too long for its own indents the room from the action's left margin
// on, so that it stays on one line. With own indents 400 to 500 and a margin of 108, a width of
// 130 exceeds the 100 available but fits into 392, so it is widened. One that fits already, or
// would not fit even then, is left alone.
void OVTextImportObject::FitTransition(std::int32_t start)
{
    OVSPText& text = *mScriptText;
    OVElementList* elements = text.GetElementList();
    const OVElement* action = elements ? elements->GetAction() : nullptr;
    const OVElement element = text.GetElementCopyAt(OVTextPosition(start));
    if (action == nullptr || element.GetTypeCode() != kTransition)
        return;
    const OVParagraphSpec& own = element.GetParagraphSpec();
    const std::int32_t margin = action->GetParagraphSpec().GetLeftIndent();
    const std::int32_t right = own.GetRightIndent();
    // If the action does not begin further left, there is no room to gain.
    if (margin >= own.GetLeftIndent())
        return;
    const OVGenericRange<int> paragraph = text.GetParagraphTextRange(start);
    // Measured in points, as the layout measures, at the actual size.
    OVGraphics graphics = text.GetGraphics();
    // The scale is changed for this measurement only and put back before any of the returns below.
    const int scale = graphics.GetScale();
    graphics.SetScale(kActualSize);
    const int width =
        graphics
            .MeasureText(text.GetText(OVRangeSpec(paragraph), false, false), element.GetFontSpec())
            .mWidth;
    graphics.SetScale(scale);
    // A point spare on the line: the layout may round a character wider.
    if (width <= right - own.GetLeftIndent() || width + 1 > right - margin)
        return;
    // Only the left indent and the alignment are set; aligning right keeps the line ending at the
    // right indent although it now begins further left.
    OVParagraphDesc wider;
    wider.SetLeftIndent(margin);
    wider.SetAlignment(kAlignRight);
    text.SetParagraphSpec(wider, OVRangeSpec(paragraph.mStart, paragraph.mStart));
}
