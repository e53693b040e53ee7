/*
 * Reads an RTF stream character by character and turns it into text, either formatted at the end
 * of the target text or as plain bytes in an output stream. ImportStep takes a bounded piece each
 * time: braces push and pop the formatting state, a backslash goes to ReadControl and on to
 * DoKeyword, and other characters gather in the run. The run is written before a control or a
 * closing brace can change the state, so the characters of one run share one format. Font table
 * and style sheet are read whole when met, and later font and style numbers are looked up in them.
 * For a script, element formatting lags behind the text and is applied once over the waiting runs.
 */
#include "OVRTFImportObject.h"

#include "OVAdditionalStrings.h"
#include "OVColor.h"
#include "OVDialogFactory.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVFontDesc.h"
#include "OVFontSpec.h"
#include "OVFontTable.h"
#include "OVIStream.h"
#include "OVMacRoman.h"
#include "OVMemObject.h"
#include "OVNumberText.h"
#include "OVOTextStream.h"
#include "OVOrvaneStrings.h"
#include "OVParagraphDesc.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVStringResourceMgr.h"
#include "OVTextPosition.h"

#include <algorithm>
#include <cctype>
#include <climits>

namespace {

// The font of the starting state and of "\plain", and also what SelectFont gives for Courier or
// for a font that is not available.
constexpr const char* kRTFScreenplayFontName = "Courier Orvane";
constexpr int kRTFDefaultSize = 12;
// The most bytes ReadFontTable keeps of a font name; the rest of a longer name is read but
// dropped.
constexpr int kRTFNameLimit = 32;
// The text engine keeps sizes in 16.16 fixed point.
constexpr int kRTFLargestSize = 1638;
// More space before a paragraph than a couple of pages is damage, and the
// layout would add it up into every page after.
constexpr int kRTFMostLinesBefore = 100;

// The control words, their ids 1 to 49 in this order.
constexpr const char* kRTFKeywords[] = {
    "fonttbl", "colortbl", "footer",    "header",     "pict",   "field",  "xe",     "tc",
    "info",    "author",   "object",    "stylesheet", "caps",   "s",      "pard",   "plain",
    "b",       "i",        "ul",        "outl",       "shad",   "ulw",    "uld",    "uldb",
    "ulnone",  "par",      "f",         "fs",         "ql",     "qc",     "qr",     "qj",
    "lquote",  "rquote",   "ldblquote", "rdblquote",  "emdash", "endash", "bullet", "line",
    "tab",     "pagebb",   "fi",        "li",         "ri",     "strike", "ansi",   "mac",
    "sb",      "pc",       "pca"};

// BuildKeywordTree numbers the words by their place in kRTFKeywords, starting at 1, so these
// values must follow that order exactly: a word added to one list and not the other shifts the
// meaning of those after it. The four alignments must also stay together and in order, because
// DoKeyword subtracts the first from them.
enum RTFKeywordID
{
    kRTFFontTable = 1,
    kRTFColorTable,
    kRTFFooter,
    kRTFHeader,
    kRTFPict,
    kRTFField,
    kRTFXe,
    kRTFTc,
    kRTFInfo,
    kRTFAuthor,
    kRTFObject,
    kRTFStyleSheet,
    kRTFCaps,
    kRTFStyle,
    kRTFPard,
    kRTFPlain,
    kRTFBold,
    kRTFItalic,
    kRTFUnderline,
    kRTFOutline,
    kRTFShadow,
    kRTFWordUnderline,
    kRTFDottedUnderline,
    kRTFDoubleUnderline,
    kRTFNoUnderline,
    kRTFPar,
    kRTFFont,
    kRTFFontSize,
    kRTFAlignLeft,
    kRTFAlignCentre,
    kRTFAlignRight,
    kRTFAlignJustified,
    kRTFLeftQuote,
    kRTFRightQuote,
    kRTFLeftDoubleQuote,
    kRTFRightDoubleQuote,
    kRTFEmDash,
    kRTFEnDash,
    kRTFBullet,
    kRTFLine,
    kRTFTab,
    kRTFPageBreak,
    kRTFFirstIndent,
    kRTFLeftIndent,
    kRTFRightIndent,
    kRTFStrike,
    kRTFAnsi,
    kRTFMac,
    kRTFSpaceBefore,
    kRTFPc,
    kRTFPca
};

// The characters of Windows ANSI (code page 1252) 0x80 to 0x9F; 0 where the
// code page has none. From 0xA0 on it is Latin-1, the byte its own code.
constexpr char32_t kRTFAnsiLow[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The characters of the IBM PC code pages 437 and 850, 0x80 to 0xFF.
constexpr char32_t kRTFPcHigh[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};
// Indexed like the table above, by the byte less 0x80. The two pages agree on many places but not
// all: byte 0x9B is U+00A2 there and U+00F8 here.
constexpr char32_t kRTFPcaHigh[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557,
    0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB,
    0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9,
    0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// The Mac OS Roman character of the Unicode one; "?" for one it lacks, as in
// plain-text imports.
unsigned char RTFMacRomanOf(char32_t code)
{
    // A code of 0 marks a gap in the ANSI table, so byte 0x81 comes out as "?" and no NUL gets
    // into the text.
    unsigned char roman = 0;
    if (code == 0 || !OVMacRoman::FromUnicode(code, roman))
        return '?';
    return roman;
}

// Takes capitals too, so that a control word with capitals is read to its end as one word;
// LookUpKeyword then finds no id for it and it does nothing.
bool IsRTFLetter(int c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsRTFDigit(int c)
{
    return c >= '0' && c <= '9';
}

// -1 when it holds no number; huge numbers stop growing.
int RTFParameterValue(const std::string& parameter)
{
    // "720" gives 720 and "-360" gives -360; digits end the number, so "12-3" gives 12. A written
    // "-1" cannot be told from no number at all, and callers treat both alike.
    std::size_t i = 0;
    bool negative = false;
    while (i < parameter.size() && parameter[i] == '-') {
        negative = true;
        ++i;
    }
    if (i == parameter.size() || !IsRTFDigit(parameter[i]))
        return -1;
    // Held to half of INT_MAX, which leaves room for the rounding DoKeyword adds to it.
    long long value = 0;
    for (; i < parameter.size() && IsRTFDigit(parameter[i]); ++i)
        value = std::min<long long>(value * 10 + (parameter[i] - '0'), INT_MAX / 2);
    return static_cast<int>(negative ? -value : value);
}

// Tells "\b0" (off) from "\b" (on, no parameter) and looks only at the first character, so "-0"
// does not count as off.
bool IsRTFParameterOff(const std::string& parameter)
{
    return !parameter.empty() && parameter[0] == '0';
}

// Changes only the letters a to z; accented Mac OS Roman bytes stay as they are.
std::string RTFUpperCase(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

} // namespace

// A node of a letter tree, with one child for each of a to z. An id of 0 means that no control
// word ends here, though longer ones may pass through.
struct OVRTFImportObject::KeywordNode
{
    int mID = 0;
    std::array<std::unique_ptr<KeywordNode>, 26> mChildren;
};

OVRTFImportObject::OVRTFImportObject(OVQuireText* text, OVIStream* stream, const std::string& name)
    : OVImportObject(text, stream, name)
{
    // Until a style sheet says otherwise, each style number stands for action, while text under no
    // style at all starts as general.
    mStyleElements.fill(OVElement::kActionType);
    mState.mFontName = kRTFScreenplayFontName;
    mState.mElement = OVElement::kGeneralType;
}

// With an output the runs go there as bytes, from its beginning, and the target text is not
// written to. A null output leaves the importer as the other constructor makes it.
OVRTFImportObject::OVRTFImportObject(OVQuireText* text, OVIStream* stream, OVMemObject* output,
                                     const std::string& name)
    : OVRTFImportObject(text, stream, name)
{
    if (output) {
        output->SetPosition(0);
        mOutput = std::make_unique<OVOTextStream>(*output);
    }
}

OVRTFImportObject::~OVRTFImportObject() = default;

// One more than the stream's size, so a 500-byte file counts 501. The first step stores the count;
// before that it is asked of the stream, and without a stream it is 1, never 0.
int OVRTFImportObject::GetWorkCount()
{
    if (mWorkCount < 0 && GetStream())
        return GetStream()->GetSize() + 1;
    return std::max(mWorkCount, 1);
}

// Answers 0 only for an empty name, which ReadStyleSheet takes as "store nothing". A name that
// matches none of the elements is general, so it still replaces the action its slot began with.
int OVRTFImportObject::ElementOfStyleName(const std::string& name)
{
    if (name.empty())
        return 0;
    const std::string upper = RTFUpperCase(name);
    // Display names match in any case, as the short names do: word
    // processors often keep style names in capitals.
    const auto matchesDisplay = [&](const OVStringResourceID& id) {
        const std::string shown = GetResourceString(id);
        return !shown.empty() && upper == RTFUpperCase(shown);
    };
    if (upper == "NORMAL" || upper == "ACTION")
        return OVElement::kActionType;
    if (upper == "DIALOG" || matchesDisplay(kAdditionalDialogueElementNameStr))
        return OVElement::kDialogueType;
    if (upper == "PAREN" || matchesDisplay(kAdditionalParentheticalElementNameStr))
        return OVElement::kParentheticalType;
    if (upper == "TRANS" || matchesDisplay(kAdditionalTransitionElementNameStr))
        return OVElement::kTransitionType;
    if (upper == "SCENE" || upper == "SLUG" ||
        matchesDisplay(kAdditionalSceneHeadingElementNameStr))
        return OVElement::kSceneHeadingType;
    if (upper == "CHARACTER" || matchesDisplay(kAdditionalCharacterElementNameStr))
        return OVElement::kCharacterType;
    return OVElement::kGeneralType;
}

// Byte 0x93, for example, is entry 0x13 of the table, U+201C, which is 0xD2 in Mac OS Roman; 0xE9
// is past the table and is looked up as U+00E9 itself.
unsigned char OVRTFImportObject::FromAnsi(unsigned char c)
{
    if (c < 0x80)
        return c;
    return RTFMacRomanOf(c < 0xA0 ? kRTFAnsiLow[c - 0x80] : static_cast<char32_t>(c));
}

// The text holds Mac OS Roman bytes, so those of a Mac file pass unchanged and the other sets go
// through Unicode. The lower half is the same in all of them.
unsigned char OVRTFImportObject::FromCharacterSet(unsigned char c) const
{
    if (c < 0x80)
        return c;
    switch (mCharacterSet) {
    case CharacterSet::kMac:
        return c;
    case CharacterSet::kPc:
        return RTFMacRomanOf(kRTFPcHigh[c - 0x80]);
    case CharacterSet::kPca:
        return RTFMacRomanOf(kRTFPcaHigh[c - 0x80]);
    case CharacterSet::kAnsi:
        break;
    }
    return FromAnsi(c);
}

// Words share the nodes of a common beginning: "par" (26) ends at its "r", and "pard" (15) goes
// one node further. A word in the list may hold only small letters, since each one is used as an
// index into the children.
void OVRTFImportObject::BuildKeywordTree()
{
    mKeywords = std::make_unique<KeywordNode>();
    int id = 1;
    for (const char* word : kRTFKeywords) {
        KeywordNode* node = mKeywords.get();
        for (const char* p = word; *p; ++p) {
            auto& child = node->mChildren[static_cast<std::size_t>(*p - 'a')];
            if (!child)
                child = std::make_unique<KeywordNode>();
            node = child.get();
        }
        node->mID = id++;
    }
}

// Answers 0, which DoKeyword ignores, for an unknown word, an empty one, one with a capital, and a
// mere beginning such as "pa".
int OVRTFImportObject::LookUpKeyword(const std::string& word) const
{
    const KeywordNode* node = mKeywords.get();
    for (const char c : word) {
        if (!node || c < 'a' || c > 'z')
            return 0;
        node = node->mChildren[static_cast<std::size_t>(c - 'a')].get();
    }
    return node && !word.empty() ? node->mID : 0;
}

// Characters pushed back come first, the last one pushed before the others. Raw line breaks in an
// RTF file carry no text, so they are passed over here, yet they count in mRead, which follows the
// bytes consumed. Running out sets mExhausted for good.
int OVRTFImportObject::ReadChar()
{
    if (!mPushBack.empty()) {
        const int c = mPushBack.back();
        mPushBack.pop_back();
        ++mRead;
        return c;
    }
    OVIStream& stream = *GetStream();
    while (stream.GetPosition() < mInputSize) {
        unsigned char byte = 0;
        stream.ReadBytes(&byte, 1);
        ++mRead;
        if (byte != '\r' && byte != '\n')
            return byte;
    }
    mExhausted = true;
    return kNoCharacter;
}

// Accepts the end mark and ignores it, so callers can return whatever they read last without a
// test. The count goes down because reading the character again will raise it.
void OVRTFImportObject::PushBack(int c)
{
    if (c == kNoCharacter)
        return;
    mPushBack.push_back(c);
    --mRead;
}

// True is no promise of a character: when only line breaks are left, the next ReadChar still
// answers kNoCharacter, so readers must test for it.
bool OVRTFImportObject::InputRemains() const
{
    return !mExhausted && (!mPushBack.empty() || GetStream()->GetPosition() < mInputSize);
}

// mRejected is set only by the first step, when the stream does not open with a brace that
// something follows.
void OVRTFImportObject::ReportAfterProgress()
{
    if (mRejected)
        OVDialogFactory::ShowMessageBox(GetResourceString(kOrvaneNotRTFFileStr),
                                        "\"" + GetName() + "\" does not begin as an RTF file does.",
                                        OVDialogFactory::kOKButtons, kNoteDialogType);
}

bool OVRTFImportObject::ImportStep(int& position)
{
    if (!GetStream())
        return false;
    if (!mStarted) {
        mStarted = true;
        BuildKeywordTree();
        mInputSize = GetStream()->GetSize();
        mWorkCount = GetStream()->GetSize() + 1;
        // Taken before anything is written, while the first paragraph still has the text's own
        // settings. WriteRunDirect falls back on these wherever the file sets no value.
        if (GetTarget()) {
            const OVParagraphDesc start = GetTarget()->GetParagraphSpec(OVRangeSpec(0));
            mDefaultLeftIndent = start.GetLeftIndent();
            mDefaultRightIndent = start.GetRightIndent();
            mDefaultSpaceBefore = start.GetSpaceBefore();
        }
        const int first = ReadChar();
        // Nothing to open also when the "{" is the file's last byte.
        if (first != '{' || !InputRemains()) {
            mRejected = true;
            position = mRead;
            return false;
        }
        // The opening brace goes back so that the loop below treats it as any other and pushes the
        // starting state for the outermost group.
        PushBack(first);
    }
    // The limit counts passes, not characters: one pass may read a whole control word, font table
    // or style sheet. Between steps the progress window's cancel is looked at.
    for (int count = 0; count < kMaxCharactersPerStep && InputRemains(); ++count) {
        const int c = ReadChar();
        if (c == kNoCharacter)
            break;
        // Comes before the other tests, since braces and backslashes in a skipped group must not
        // touch the state or the run. The depth is a member, so a long group can be skipped over
        // several steps.
        if (mSkipDepth > 0) {
            SkipCharacter(c);
            continue;
        }
        if (c == 0xFF)
            break;
        if (c == '\\') {
            // The run so far belongs to the state before the control: in "one\b two" the "one"
            // must be written before bold is set.
            WriteRun();
            ReadControl();
        } else if (c == '{') {
            PushState();
            WriteRun();
        } else if (c == '}') {
            // Written first, because PopState brings back the outer format and this text was read
            // inside the group.
            WriteRun();
            PopState(true);
        } else {
            AddChar(static_cast<unsigned char>(c));
        }
    }
    const bool remains = InputRemains();
    // Text after the last brace of a file that does not end with one.
    if (!remains) {
        // The last element is still waiting here, as no mark or other element follows to have it
        // applied.
        WriteRun();
        ApplyPendingElement();
    }
    position = std::min(mRead, mWorkCount);
    return remains;
}

// Reads what follows a backslash: an escaped byte, a symbol, an escaped brace or backslash, or a
// control word.
void OVRTFImportObject::ReadControl()
{
    const int c = ReadChar();
    if (c == kNoCharacter)
        return;
    switch (c) {
    // Two hex digits make one byte in the file's character set: "\'e9" is 14 * 16 + 9 = 0xE9. If
    // either is not a hex digit, both characters are dropped.
    case '\'': {
        const int high = ReadChar();
        const int low = ReadChar();
        if (HexDigitValue(high) >= 0 && HexDigitValue(low) >= 0)
            AddChar(static_cast<unsigned char>(HexDigitValue(high) * 16 + HexDigitValue(low)));
        return;
    }
    case '*':
    case '-':
    case ':':
    case '_':
    case '|':
    case '~': {
        // These symbols put nothing in the text, and one space after them goes too. Anything else
        // is pushed back before skipping starts, so that SkipCharacter still counts a brace or
        // backslash that comes right after "\*".
        const int next = ReadChar();
        if (next != ' ')
            PushBack(next);
        if (c == '*')
            StartSkippingGroup();
        return;
    }
    case '\\':
    case '{':
    case '}':
        AddChar(static_cast<unsigned char>(c));
        return;
    default:
        ReadControlWord(c);
        return;
    }
}

// In "\fs24 Text" the word is "fs", the parameter "24", and the space only ends the control, so it
// is swallowed. Any other character that ends it is text or the next control and is pushed back.
void OVRTFImportObject::ReadControlWord(int first)
{
    std::string word;
    int c = first;
    while (c != kNoCharacter && IsRTFLetter(c)) {
        word += static_cast<char>(c);
        c = ReadChar();
    }
    // The character that ended the word may be the first of the parameter, so it is returned and
    // read again below.
    PushBack(c);
    std::string parameter;
    c = ReadChar();
    while (c != kNoCharacter && c < 128 && (c == '-' || IsRTFDigit(c))) {
        parameter += static_cast<char>(c);
        c = ReadChar();
    }
    if (c != ' ')
        PushBack(c);
    DoKeyword(LookUpKeyword(word), parameter);
}

// Changes the state for the text to come, adds a character, or deals with a whole group. The
// caller has already written the earlier run. An unknown word has id 0 and does nothing.
void OVRTFImportObject::DoKeyword(int id, const std::string& parameter)
{
    const int value = RTFParameterValue(parameter);
    const bool off = IsRTFParameterOff(parameter);
    const auto setBit = [&](int bit) {
        mState.mStyle = off ? (mState.mStyle & ~bit) : (mState.mStyle | bit);
    };
    // Indents come in twips, twenty to the point: "\li720" is 36 points. The division cuts towards
    // zero, so a missing number (-1) gives 0, and the indent cases leave the state alone on 0.
    const int points = value / 20;
    switch (id) {
    case kRTFFontTable:
        ReadFontTable();
        break;
    // Groups whose contents are not body text; the rest of the group is passed over up to its
    // closing brace.
    case kRTFColorTable:
    case kRTFFooter:
    case kRTFHeader:
    case kRTFPict:
    case kRTFField:
    case kRTFXe:
    case kRTFTc:
    case kRTFInfo:
    case kRTFAuthor:
    case kRTFObject:
        StartSkippingGroup();
        break;
    case kRTFStyleSheet:
        ReadStyleSheet();
        break;
    case kRTFCaps:
        mState.mStyle = off ? 0 : (mState.mStyle | kAllCapsStyle);
        break;
    case kRTFStyle:
        // A style below 0 (also "\s" alone) leaves the element as it is.
        if (value >= 0)
            mState.mElement =
                mStyleElements[static_cast<std::size_t>(std::min(value, kStyleCount - 1))];
        break;
    // For the left and right indents and the space before, -1 means unset, and WriteRunDirect then
    // uses the values found in the text at the start.
    case kRTFPard:
        mState.mFirstIndent = mState.mRightIndent = mState.mLeftIndent = -1;
        mState.mSpaceBefore = -1;
        mState.mStyle = 0;
        break;
    case kRTFPlain:
        mState.mFontName = kRTFScreenplayFontName;
        mState.mSize = kRTFDefaultSize;
        mState.mAlignment = 0;
        mState.mElement = OVElement::kGeneralType;
        mState.mFirstIndent = mState.mRightIndent = mState.mLeftIndent = -1;
        mState.mSpaceBefore = -1;
        mState.mStyle = 0;
        break;
    case kRTFBold:
        setBit(kBoldStyle);
        break;
    case kRTFItalic:
        setBit(kItalicStyle);
        break;
    case kRTFUnderline:
        setBit(kUnderlineStyle);
        break;
    // The special underlines set the plain underline bit along with their own.
    case kRTFWordUnderline:
        mState.mStyle |= kWordUnderlineStyle | kUnderlineStyle;
        break;
    case kRTFDottedUnderline:
        mState.mStyle |= kDottedUnderlineStyle | kUnderlineStyle;
        break;
    case kRTFDoubleUnderline:
        mState.mStyle |= kDoubleUnderlineStyle | kUnderlineStyle;
        break;
    case kRTFNoUnderline:
        mState.mStyle &= ~(kWordUnderlineStyle | kDottedUnderlineStyle | kUnderlineStyle);
        break;
    case kRTFPar:
        AddChar('\r');
        break;
    case kRTFFont:
        SelectFont(value);
        break;
    // RTF counts sizes in half points: 24 is 12 points, and 25 is cut to 12 as well. A size of 1
    // would come to 0 and is ignored.
    case kRTFFontSize:
        // Sizes are whole points; a negative size is no size, a huge one is
        // held to what the engine can keep.
        if (value / 2 > 0)
            mState.mSize = std::min(value / 2, kRTFLargestSize);
        break;
    // The alignment is the distance from the first of the four ids, 0 for left to 3 for justified;
    // "\qr" is 31 - 29 = 2.
    case kRTFAlignLeft:
    case kRTFAlignCentre:
    case kRTFAlignRight:
    case kRTFAlignJustified:
        mState.mAlignment = id - kRTFAlignLeft;
        break;
    // The Mac OS Roman characters themselves: the ANSI table is for bytes
    // the file gives.
    case kRTFLeftQuote:
        AddChar(0xD4, false);
        break;
    case kRTFRightQuote:
        AddChar(0xD5, false);
        break;
    case kRTFLeftDoubleQuote:
        AddChar(0xD2, false);
        break;
    case kRTFRightDoubleQuote:
        AddChar(0xD3, false);
        break;
    case kRTFEmDash:
        AddChar(0xD1, false);
        break;
    case kRTFEnDash:
        AddChar(0xD0, false);
        break;
    case kRTFBullet:
        AddChar(0xA5, false);
        break;
    case kRTFLine:
        AddChar('\n');
        break;
    case kRTFTab:
        AddChar('\t');
        break;
    case kRTFPageBreak:
        AddChar('\f');
        break;
    case kRTFFirstIndent:
        if (points != 0)
            mState.mFirstIndent = points;
        break;
    case kRTFLeftIndent:
        if (points != 0)
            mState.mLeftIndent = points;
        break;
    // The file measures from the right edge, the state from the left. With a wrap width of 432,
    // "\ri720" is 36 points in and is kept as 396.
    case kRTFRightIndent:
        if (points != 0) {
            const int width = GetTarget() ? GetTarget()->GetWrapRect().mWidth : 0;
            mState.mRightIndent = width - points;
        }
        break;
    case kRTFStrike:
        setBit(kStrikeoutStyle);
        break;
    // The character set is not part of the saved state, so closing a group does not undo it. It
    // applies to the bytes read from here on.
    case kRTFAnsi:
        mCharacterSet = CharacterSet::kAnsi;
        break;
    case kRTFMac:
        mCharacterSet = CharacterSet::kMac;
        break;
    case kRTFPc:
        mCharacterSet = CharacterSet::kPc;
        break;
    case kRTFPca:
        mCharacterSet = CharacterSet::kPca;
        break;
    case kRTFSpaceBefore:
        // Twips to the lines a paragraph's space before counts, a line as
        // high as the size in use, the nearest line and halves up; no number
        // or a negative one changes nothing.
        if (value >= 0) {
            // At 12 points a line is 240 twips: 240 gives 1 line, 360 gives (360 + 120) / 240 = 2,
            // and 119 gives 0. The size is taken as at least 1 to keep the division defined.
            const int line = 20 * std::max(mState.mSize, 1);
            mState.mSpaceBefore = std::min((value + line / 2) / line, kRTFMostLinesBefore);
        }
        break;
    default:
        break;
    }
}

// Depth 1 is the group the control stands in, whose opening brace ImportStep has already handled.
void OVRTFImportObject::StartSkippingGroup()
{
    mSkipDepth = 1;
    mSkipAfterBackslash = false;
}

// Only nesting matters here. The character after a backslash is passed over, so that "\}" does not
// close a group. In "{\pict{a}b}" the depth goes 1, 2, 1, 0.
void OVRTFImportObject::SkipCharacter(int c)
{
    if (mSkipAfterBackslash) {
        mSkipAfterBackslash = false;
        return;
    }
    if (c == '\\') {
        mSkipAfterBackslash = true;
    } else if (c == '{') {
        ++mSkipDepth;
    } else if (c == '}' && --mSkipDepth == 0) {
        // The step closes the group and restores its state.
        PushBack(c);
    }
}

// Reads to the end of the font group and fills mFontTable with number and name pairs: "{\f0\froman
// Times;}{\f1 Courier;}" gives 0 with Times and 1 with Courier. Only "\f" is used; other control
// words are read and dropped. Input that ends early ends the table too.
void OVRTFImportObject::ReadFontTable()
{
    int number = 0;
    int depth = 1;
    while (depth > 0) {
        const int c = ReadChar();
        if (c == kNoCharacter)
            break;
        if (c == '\r' || c == ';')
            continue;
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            --depth;
        } else if (c == '\\') {
            const int next = ReadChar();
            if (next == '*') {
                // The rest of the group, its "}" included.
                int skip = 1;
                for (int s = ReadChar(); s != kNoCharacter; s = ReadChar()) {
                    if (s == '\\')
                        ReadChar();
                    else if (s == '{')
                        ++skip;
                    else if (s == '}' && --skip == 0)
                        break;
                }
                // The inner loop took the group's closing brace, so the depth is lowered here in
                // place of the branch above.
                --depth;
            } else if (IsRTFLetter(next)) {
                std::string word;
                int w = next;
                while (w != kNoCharacter && IsRTFLetter(w)) {
                    word += static_cast<char>(w);
                    w = ReadChar();
                }
                std::string parameter;
                while (w != kNoCharacter && w < 128 && (w == '-' || IsRTFDigit(w))) {
                    parameter += static_cast<char>(w);
                    w = ReadChar();
                }
                if (w != ' ')
                    PushBack(w);
                if (word == "f")
                    number = RTFParameterValue(parameter);
            }
        } else {
            std::string name(1, static_cast<char>(c));
            int n = ReadChar();
            while (n != kNoCharacter && n != ';' && n != '\\' && n != '{' && n != '}') {
                if (name.size() < static_cast<std::size_t>(kRTFNameLimit))
                    name += static_cast<char>(n);
                n = ReadChar();
            }
            // The character that ended the name goes back: a brace must still be counted, and a
            // semicolon is passed over at the top of the loop. Should a number get two entries,
            // SelectFont finds the first.
            PushBack(n);
            mFontTable.emplace_back(number, name);
        }
    }
    // The closing brace was read here and never reaches ImportStep, so the entry its opening brace
    // pushed is dropped here. Nothing in the loop changed the state, hence no restoring.
    PopState(false);
}

// Walks its group as ReadFontTable does, but gives each style number an element: after "{\s2
// Dialog;}" a later "\s2" selects dialogue. The number starts at 0, so a first style named without
// "\s" goes to slot 0.
void OVRTFImportObject::ReadStyleSheet()
{
    int number = 0;
    int depth = 1;
    while (depth > 0) {
        const int c = ReadChar();
        if (c == kNoCharacter)
            break;
        if (c == '\r' || c == ';')
            continue;
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            --depth;
        } else if (c == '\\') {
            const int next = ReadChar();
            if (next == '*') {
                int skip = 1;
                for (int s = ReadChar(); s != kNoCharacter; s = ReadChar()) {
                    if (s == '\\')
                        ReadChar();
                    else if (s == '{')
                        ++skip;
                    else if (s == '}' && --skip == 0)
                        break;
                }
                --depth;
            } else if (IsRTFLetter(next)) {
                std::string word;
                int w = next;
                while (w != kNoCharacter && IsRTFLetter(w)) {
                    word += static_cast<char>(w);
                    w = ReadChar();
                }
                std::string parameter;
                while (w != kNoCharacter && w < 128 && (w == '-' || IsRTFDigit(w))) {
                    parameter += static_cast<char>(w);
                    w = ReadChar();
                }
                if (w != ' ')
                    PushBack(w);
                // Numbers past the table share its last slot, just as DoKeyword folds them when
                // the style is used. The two limits must agree.
                if (word == "s")
                    number = std::min(RTFParameterValue(parameter), kStyleCount - 1);
            }
        } else {
            std::string name;
            if (c != '\t')
                name += static_cast<char>(c);
            int n = ReadChar();
            while (n != kNoCharacter && n != '\n' && n != '\r' && n != ';' && n != '\\' &&
                   n != '{' && n != '}') {
                if (n != '\t')
                    name += static_cast<char>(n);
                n = ReadChar();
            }
            // A name of nothing but tabs is empty by now and gives 0, so its slot keeps what it
            // had.
            const int element = ElementOfStyleName(name);
            // A style below 0 has no slot: nothing is written outside the table.
            if (element != 0 && number >= 0)
                mStyleElements[static_cast<std::size_t>(number)] = element;
        }
    }
    PopState(false);
}

// A number missing from the font table leaves the font unchanged. A listed font that is not
// available becomes Courier, and Courier, whether put in or asked for, becomes the screenplay
// font.
void OVRTFImportObject::SelectFont(int number)
{
    const auto entry = std::find_if(mFontTable.begin(), mFontTable.end(),
                                    [number](const auto& font) { return font.first == number; });
    if (entry == mFontTable.end())
        return;
    std::string name = entry->second;
    const OVFontTable* fonts = OVFontTable::Instance();
    if (!fonts || !fonts->HasFont(name))
        name = "Courier";
    if (name == "Courier")
        name = kRTFScreenplayFontName;
    mState.mFontName = name;
}

// Several paragraph marks in a row become one, so "\par\par" adds a single mark. The flag outlives
// runs and groups, so this holds even when the first mark has already been written.
void OVRTFImportObject::AddChar(unsigned char c, bool throughAnsi)
{
    if (c == '\r') {
        if (mLastWasParagraphMark)
            return;
        mLastWasParagraphMark = true;
    } else {
        mLastWasParagraphMark = false;
    }
    if (throughAnsi)
        c = FromCharacterSet(c);
    // A full run is written and a new one begun; nothing is lost, and both parts get the same
    // state.
    if (mRun.size() >= static_cast<std::size_t>(kMaxRunLength))
        WriteRun();
    mRun += static_cast<char>(c);
}

// Must run before mState changes, as the run is formatted from the state at this moment. It does
// nothing on an empty run, so callers need not check.
void OVRTFImportObject::WriteRun()
{
    if (mRun.empty())
        return;
    mLongestRun = std::max(mLongestRun, static_cast<int>(mRun.size()));
    if (mOutput)
        WriteRunAsText();
    else
        WriteRunDirect();
    mRun.clear();
}

// Bytes carry no style, so capitals are the one part of the format kept, by changing the letters
// themselves.
void OVRTFImportObject::WriteRunAsText()
{
    if (mRun != "\r" && (mState.mStyle & kAllCapsStyle))
        mRun = RTFUpperCase(mRun);
    mOutput->WriteBytes(mRun.data(), static_cast<std::int32_t>(mRun.size()));
}

// Adds the run at the text's end, then formats just that range. Scripts and other texts part ways:
// a script gets its element later, from ApplyPendingElement, while another text gets indents and
// space before at once.
void OVRTFImportObject::WriteRunDirect()
{
    OVQuireText* text = GetTarget();
    if (!text)
        return;
    auto* script = dynamic_cast<OVSPText*>(text);
    // An element goes on whole paragraphs: given after each run it went
    // again over every earlier run of the paragraph, so that a long
    // paragraph cost the square of its runs. It goes once over the runs
    // read under it, before a paragraph mark (which takes no element) and
    // before a run under another element.
    if (script && (mRun == "\r" || mState.mElement != mPendingElement))
        ApplyPendingElement();
    // The range comes from the text's length before and after the insertion, not from the size of
    // the run.
    const std::int32_t start = text->GetTextLength();
    text->InsertTextAt(mRun, OVTextPosition(start));
    const std::int32_t end = text->GetTextLength();
    text->SetSelection(OVRangeSpec(end), false);
    // A script's marks take their format with the element.
    if (script && mRun == "\r")
        return;
    const OVRangeSpec range(start, end);
    OVFontSpec spec(OVFontSpec::GetDefaultFontName(), kRTFDefaultSize, 0, kColorBlack, kColorWhite,
                    0, 0);
    spec.SetFont(mState.mFontName);
    spec.SetSize(mState.mSize);
    spec.SetStyle(mState.mStyle);
    // All attributes are marked valid so that the run takes each from the state, rather than
    // keeping what the text before it had.
    OVFontDesc font(spec);
    font.SetAllValid(true);
    text->ApplyFontDesc(font, range, 0);
    if (!script)
        GiveLeadingMarkItsParagraphsFormat(start);
    // The mark's paragraph took its format with the paragraph's text.
    if (mRun == "\r")
        return;
    // Only the alignment is marked valid, which leaves the paragraph's other settings alone.
    OVParagraphDesc alignment;
    alignment.SetAllValid(false);
    alignment.SetAlignment(mState.mAlignment);
    alignment.SetAlignmentValid(true);
    text->SetParagraphSpec(alignment, range);
    if (script) {
        // The first run under an element records where it starts; later runs under the same one
        // just lengthen the text. With runs at 100 to 110 and 110 to 130, the element goes once
        // over 100 to 130.
        if (mPendingElementFrom < 0) {
            mPendingElementFrom = start;
            mPendingElement = mState.mElement;
        }
        return;
    }
    // An unset indent is the text's own: a new paragraph would otherwise
    // keep the indents of the one before it, which "\\pard" took away.
    OVParagraphDesc left;
    left.SetAllValid(false);
    left.SetLeftIndent(mState.mLeftIndent != -1 ? mState.mLeftIndent : mDefaultLeftIndent);
    text->SetParagraphSpec(left, range);
    OVParagraphDesc right;
    right.SetAllValid(false);
    right.SetRightIndent(mState.mRightIndent != -1 ? mState.mRightIndent : mDefaultRightIndent);
    text->SetParagraphSpec(right, range);
    OVParagraphDesc before;
    before.SetAllValid(false);
    before.SetSpaceBefore(mState.mSpaceBefore != -1 ? mState.mSpaceBefore : mDefaultSpaceBefore);
    text->SetParagraphSpec(before, range);
}

void OVRTFImportObject::GiveLeadingMarkItsParagraphsFormat(std::int32_t start)
{
    // A "\\par" is mostly followed by a control word or a group's end, so
    // its mark starts a run after the text it ends, often after a group
    // that set the text's capitals or font closed. A mark is in the format
    // its paragraph's text ends in, as a Return typed at its end makes it:
    // an empty paragraph after it, the next key there and the native file
    // (whose reader takes a mark's format from the text before it) go on
    // in that format.
    OVQuireText* text = GetTarget();
    // Nothing is done when no text comes before, when the run does not begin with a mark, or when
    // the mark ends an empty paragraph, which has no text to take a format from.
    if (start <= 0 || mRun.empty() || mRun.front() != '\r' || text->GetCharAt(start - 1) == '\r')
        return;
    // If the text ends at 20, the format of 19 to 20 is copied to the mark at 20 to 21. Text after
    // the mark in the same run keeps its own.
    OVFontDesc before = text->GetFontDesc(OVRangeSpec(start - 1, start));
    before.SetAllValid(true);
    text->ApplyFontDesc(before, OVRangeSpec(start, start + 1), 0);
}

// Call it before inserting text that the waiting element should not cover, since its range runs to
// the text's present end. It does nothing for a text that is not a script or when no run waits.
void OVRTFImportObject::ApplyPendingElement()
{
    auto* script = dynamic_cast<OVSPText*>(GetTarget());
    if (!script || mPendingElementFrom < 0)
        return;
    const OVRangeSpec range(mPendingElementFrom, script->GetTextLength());
    // Cleared first, so the range is not applied again even when no element is found below.
    mPendingElementFrom = -1;
    OVElementList* elements = script->GetElementList();
    OVElement* element = elements ? elements->FindByType(mPendingElement) : nullptr;
    // A script whose list lacks the wanted element gets general; if that is missing too, the text
    // keeps the format it has.
    if (!element && elements)
        element = elements->FindByType(OVElement::kGeneralType);
    if (element)
        script->ApplyElement(*element, range, true);
}

// Saves a copy of the whole formatting state at an opening brace, for the matching closing one to
// bring back.
void OVRTFImportObject::PushState()
{
    mStateStack.push_back(mState);
}

// A closing brace too many finds the stack empty and changes nothing. With restore false the entry
// is only dropped, for the table readers, which take their group's closing brace themselves.
void OVRTFImportObject::PopState(bool restore)
{
    if (mStateStack.empty())
        return;
    if (restore)
        mState = mStateStack.back();
    mStateStack.pop_back();
}
