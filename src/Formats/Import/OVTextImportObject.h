#pragma once

#include "OVImportLine.h"
#include "OVImportObject.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class OVITextStream;
class OVSPText;

// Turns a plain-text screenplay into a script: pass 0 measures the lines,
// pass 1 decides every line's element by its layout and learns the script's
// own layout from the confident decisions, pass 2 decides again with that
// knowledge and writes the lines as paragraphs, joining wrapped lines,
// dropping page leftovers and taking scene numbers off the headings. One
// line per step.
class OVTextImportObject : public OVImportObject
{
public:
    // What the stream's bytes are.
    enum class Bytes
    {
        // The script's own characters, in lines that end in LF.
        kMacRoman,
        // A plain-text file as stored: UTF-8 where the whole file is valid
        // UTF-8 and holds bytes from 0x80 (a leading byte-order mark
        // dropped), else Mac OS Roman; its lines may end in CR alone. Read
        // and converted a line at a time, so that no copy of the whole file
        // is made.
        kTextFile
    };

    // The text is the script text of a new script document.
    OVTextImportObject(OVSPText* text, OVITextStream* stream, const std::string& name,
                       Bytes bytes = Bytes::kMacRoman);

    // Twice the input size.
    int GetWorkCount() override;

    // The bytes that end words: blanks, line ends, quotes and most marks.
    static const std::array<bool, 256>& WordSeparators();
    // A line that a page break left: "(MORE)", "CONTINUED", a page number.
    static bool IsPageArtefact(const OVImportLine& line);
    // The element of the current line, given the lines around it; confident
    // tells whether the decision feeds the layout statistics.
    int DecideElement(const OVImportLine& previous, const OVImportLine& current,
                      const OVImportLine& next, bool& confident) const;

    enum class LengthClass
    {
        kNone,
        kNear,
        kShorter,
        kLonger
    };
    // The element the script puts at this indentation; 0 for none.
    int IndentElement(int indentation) const;
    // The script puts the element at this indentation, give or take a
    // column; never while the layout is still being learned.
    bool IsAtIndent(int indentation, int element) const;
    LengthClass DialogueLengthClass(int length) const;

    bool IsNarrowText() const { return mNarrowText; }
    bool IsActMode() const { return mActMode; }
    int GetBlankPercentage() const { return mBlankPercentage; }

protected:
    bool ImportStep(int& position) override;

private:
    struct LengthEntry
    {
        int mLines = 0;
        int mTotal = 0;
        int mLongest = 0;
        int mAverage = 0;
    };

    void MeasureStep();
    void AnalyseStep();
    void WriteStep();
    // The next line of the stream as script text; blankLines as the
    // stream's ReadLine sets it.
    std::string ReadTextLine(int& blankLines);
    // Learns, from a text file's line read in the first pass, whether the
    // file converts from UTF-8 and how wide its converted lines are.
    void MeasureFileLine(const std::string& line, std::int32_t start);
    // Reads lines into the current record until one is not empty.
    void ReadFirstLine(bool countReadLines);
    // The stream has no line left.
    bool IsStreamAtEnd() const;
    // Reads the next record, passing over lines that are empty once trimmed.
    void ReadNextLine();
    void MoveWindow();
    void RecordStatistics(bool confident);
    void FinishStatistics();
    bool StartsParagraph() const;
    // The capitals line goes on in the next line, right under it, with the
    // last words of a transition ("RETURNING BACK" over "TO:").
    bool WrapsIntoTransition(const OVImportLine& current, const OVImportLine& next) const;
    // Where the lines stand tells what they are, whatever their capitals.
    int DecideByPlace(const OVImportLine& previous, const OVImportLine& current,
                      const OVImportLine& next) const;
    // A capitals line standing flush with the action under it, in a script
    // that indents its speeches, is no cue.
    bool StandsWithTheAction(const OVImportLine& current, const OVImportLine& next) const;
    // The line ends in one of the script's cue extensions ("(V.O.)").
    bool EndsWithCueExtension(const OVImportLine& line) const;
    void InsertLine(bool newParagraph);
    // A transition too wide for its element's measure that fits the line
    // from the script's left margin is set on one line there, right-aligned
    // at the element's right indent.
    void FitTransition(std::int32_t start);

    OVSPText* mScriptText;
    OVITextStream* mTextStream;
    Bytes mBytes;
    int mInputSize = -1;
    // Of a text file, found in the first pass: whether its lines convert
    // from UTF-8, and whether CR alone ends them.
    bool mConvertsUtf8 = false;
    bool mEndsLinesWithCR = false;
    bool mValidUtf8 = true;
    bool mHighBytes = false;
    bool mLineFeeds = false;
    int mWidestConverted = 0;
    int mBlankConverted = 0;
    const std::array<bool, 256>& mSeparators;
    int mPass = 0;
    bool mFirstStepOfPass = true;

    OVImportLine mPrevious;
    OVImportLine mCurrent;
    OVImportLine mNext;
    std::string mCurrentRaw;
    std::string mNextRaw;
    int mPendingBlankLines = 0;

    int mLinesRead = 0;
    int mBlankLines = 0;
    int mWidestLine = 0;
    bool mNarrowText = false;
    int mBlankPercentage = 0;

    std::vector<std::pair<int, int>> mIndentations;
    // Where the transitions written start.
    std::vector<std::int32_t> mTransitionStarts;
    std::array<LengthEntry, 16> mLengths{};
    int mCapitalActionLines = 0;
    int mMixedActionLines = 0;
    int mSpacedDialogueLines = 0;
    int mUnspacedDialogueLines = 0;
    bool mCapitalAction = false;
    bool mSpacedDialogue = false;
    bool mActMode = false;
    bool mNarrowDialogue = false;
    bool mCollecting = false;
};
