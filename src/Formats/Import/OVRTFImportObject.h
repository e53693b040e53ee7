#pragma once

#include "OVImportObject.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class OVMemObject;
class OVOTextStream;

// Reads a subset of RTF with a tokenizer of its own. Direct output puts the
// runs into the target text with their font, size, style and alignment (and
// indents and space before in a rich text, elements from the style sheet in
// a script text);
// text output writes the runs as plain characters with CR paragraph marks
// into a memory object, for the plain-text importer to read as a script.
class OVRTFImportObject : public OVImportObject
{
public:
    // Direct output into a rich text or a script text.
    OVRTFImportObject(OVQuireText* text, OVIStream* stream, const std::string& name);
    // Text output into the memory object, written from its start; the text
    // is kept but not written.
    OVRTFImportObject(OVQuireText* text, OVIStream* stream, OVMemObject* output,
                      const std::string& name);
    ~OVRTFImportObject() override;

    // The input size plus one, taken when the first step runs.
    int GetWorkCount() override;

    // The file did not begin with "{" (or held nothing else): the message
    // was shown and nothing is to be opened.
    bool IsRejected() const { return mRejected; }
    // The most characters any one written run held.
    int GetLongestRunWritten() const { return mLongestRun; }

    // The element type a style-sheet name maps to; 0 for an empty name.
    static int ElementOfStyleName(const std::string& name);
    // The Mac OS Roman byte for a Windows ANSI (code page 1252) byte; "?"
    // for a character Mac OS Roman lacks.
    static unsigned char FromAnsi(unsigned char c);

    static constexpr int kMaxCharactersPerStep = 100;
    static constexpr int kMaxRunLength = 2500;
    static constexpr int kStyleCount = 300;

protected:
    bool ImportStep(int& position) override;
    // A file that is not RTF is refused once the progress window is gone.
    void ReportAfterProgress() override;

private:
    struct GroupState
    {
        std::string mFontName;
        int mSize = 12;
        int mStyle = 0;
        int mAlignment = 0;
        int mElement = 0;
        int mFirstIndent = -1;
        int mRightIndent = -1;
        int mLeftIndent = -1;
        // In lines; -1 unset.
        int mSpaceBefore = -1;
    };
    struct KeywordNode;
    // \ansi, \mac, \pc (code page 437) and \pca (code page 850).
    enum class CharacterSet
    {
        kAnsi,
        kMac,
        kPc,
        kPca
    };

    static constexpr int kNoCharacter = -1;

    void BuildKeywordTree();
    int LookUpKeyword(const std::string& word) const;
    // The next character, from the push-back stack first; line ends in the
    // stream are passed over. kNoCharacter once the input is exhausted.
    int ReadChar();
    void PushBack(int c);
    bool InputRemains() const;
    // After a backslash.
    void ReadControl();
    void ReadControlWord(int first);
    void DoKeyword(int id, const std::string& parameter);
    // Skipping is done by the step loop so that a large skipped group (a
    // picture) still goes at most a step's characters at a time.
    void StartSkippingGroup();
    void SkipCharacter(int c);
    void ReadFontTable();
    void ReadStyleSheet();
    void SelectFont(int number);
    // A byte the file gives, through its character set unless it is one
    // of the program's own Mac OS Roman characters.
    void AddChar(unsigned char c, bool throughAnsi = true);
    // The Mac OS Roman byte for a byte of the file's character set.
    unsigned char FromCharacterSet(unsigned char c) const;
    void WriteRun();
    void WriteRunDirect();
    void WriteRunAsText();
    // In a rich text, a mark that starts the run just written at start
    // takes the format of the character before it.
    void GiveLeadingMarkItsParagraphsFormat(std::int32_t start);
    // Gives the script paragraphs of the runs written since the last call
    // the element those runs were read under.
    void ApplyPendingElement();
    void PushState();
    void PopState(bool restore);

    GroupState mState;
    std::array<int, kStyleCount> mStyleElements{};
    bool mLastWasParagraphMark = false;
    std::unique_ptr<KeywordNode> mKeywords;
    int mWorkCount = -1;
    int mInputSize = 0;
    std::vector<GroupState> mStateStack;
    std::string mRun;
    int mRead = 0;
    std::vector<int> mPushBack;
    std::vector<std::pair<int, std::string>> mFontTable;
    // A file that names no character set is ANSI.
    CharacterSet mCharacterSet = CharacterSet::kAnsi;
    std::unique_ptr<OVOTextStream> mOutput;
    bool mStarted = false;
    bool mExhausted = false;
    bool mRejected = false;
    int mSkipDepth = 0;
    bool mSkipAfterBackslash = false;
    int mLongestRun = 0;
    // Where the runs still waiting for their script element begin (-1:
    // none), and that element's type.
    std::int32_t mPendingElementFrom = -1;
    int mPendingElement = 0;
    // The indents and space before of the text's paragraphs before the
    // import, given to a paragraph whose file leaves them unset.
    int mDefaultLeftIndent = 0;
    int mDefaultRightIndent = 0;
    int mDefaultSpaceBefore = 0;
};
