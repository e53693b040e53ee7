/*
 * Reduces a raw line to its bare text plus the measurements and flags that describe it. Analyse
 * runs in a fixed order: indentation from the raw text, then trimming, then removal of a scene
 * number, and last the marks, capitals and words of what remains. RecogniseSceneNumber rewrites
 * mText in the middle of this, so the later fields describe the line without its number.
 */
#include "OVImportLine.h"

#include "OVMacRoman.h"

namespace {

bool IsImportLower(char c)
{
    // The cast keeps bytes from 128, negative where char is signed, in the range of the Mac OS
    // Roman classes.
    return OVMacRoman::IsLower(static_cast<unsigned char>(c));
}

bool IsImportUpper(char c)
{
    return OVMacRoman::IsUpper(static_cast<unsigned char>(c));
}

bool IsImportDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool HasNoLowercase(const std::string& text)
{
    for (char c : text)
        if (IsImportLower(c))
            return false;
    return true;
}

void TrimImportText(std::string& text)
{
    std::string::size_type start = 0;
    while (start < text.size() && OVImportLine::IsTrimmed(static_cast<unsigned char>(text[start])))
        ++start;
    std::string::size_type end = text.size();
    while (end > start && OVImportLine::IsTrimmed(static_cast<unsigned char>(text[end - 1])))
        --end;
    text = text.substr(start, end - start);
}

char UpperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// "1ST", "22ND", "3RD", "4TH": a number that counts, not a scene number.
bool IsOrdinal(const std::string& lead)
{
    if (lead.size() <= 2)
        return false;
    const std::string end{UpperAscii(lead[lead.size() - 2]), UpperAscii(lead[lead.size() - 1])};
    if (end != "ST" && end != "ND" && end != "RD" && end != "TH")
        return false;
    // In "21ST" the byte before the suffix is "1", so it is an ordinal; "12A" fails the suffix
    // test and can be a scene number.
    return IsImportDigit(lead[lead.size() - 3]);
}

} // namespace

bool OVImportLine::IsVisible(unsigned char c)
{
    // Every byte from 128 is a character of Mac OS Roman.
    const bool printable = (c >= 32 && c != 127) || c >= 128;
    // 0xCA is the non-breaking space of Mac OS Roman.
    return printable && !OVMacRoman::IsSpace(c) && c != 0xCA;
}

bool OVImportLine::IsTrimmed(unsigned char c)
{
    return c == '\t' || c == '\r' || c == ' ';
}

bool OVImportLine::OpensParenthetical() const
{
    // "(softly" counts, as its closing mark may be on a later line; "(softly) Come in" does not.
    return mStartsWithOpenParen && (!mHasCloseParen || mEndsWithCloseParen);
}

void OVImportLine::Analyse(const std::string& raw, int blankLinesBefore, const bool* separators)
{
    *this = OVImportLine();
    mText = raw;
    mBlankLinesBefore = blankLinesBefore;
    if (raw.empty())
        return;

    // Must use the raw line, since trimming removes the indentation. A tab counts as one, like a
    // blank; other invisible bytes are passed over uncounted.
    for (char c : raw) {
        const auto byte = static_cast<unsigned char>(c);
        if (IsVisible(byte))
            break;
        if (byte == ' ' || byte == '\t')
            ++mIndentation;
    }
    TrimImportText(mText);
    if (!mText.empty() && IsImportDigit(mText.front()))
        RecogniseSceneNumber();
    if (mText.empty())
        return;

    mHasOpenParen = mText.find('(') != std::string::npos;
    mStartsWithOpenParen = mText.front() == '(';
    mHasCloseParen = mText.find(')') != std::string::npos;
    const char last = mText.back();
    mEndsWithCloseParen = mHasCloseParen && last == ')';
    mEndsWithSentenceMark = last == '.' || last == '!' || last == '?';
    mEndsWithCapital = IsImportUpper(last);
    mLetterThenCapital =
        OVMacRoman::IsAlpha(static_cast<unsigned char>(mText.front())) && mEndsWithCapital;

    // A cue's trailing parenthetical may be in lower case: "JOHN (cont'd)".
    const bool stopAtParen = last == ')' && !mStartsWithOpenParen;
    // This can clear mAllCaps but not set it, so a false left by RecogniseSceneNumber stands.
    for (char c : mText) {
        if (stopAtParen && c == '(')
            break;
        if (IsImportLower(c)) {
            mAllCaps = false;
            break;
        }
    }

    // The extension's dots and apostrophes part words too: the name's words
    // are counted before it.
    const std::string::size_type open = stopAtParen ? mText.rfind('(') : std::string::npos;
    // The length leaves out both parentheses: "JOHN (V.O.)" has 11 bytes with "(" at 5, giving the
    // 4 bytes "V.O.".
    if (open != std::string::npos)
        mTrailingParenthetical = mText.substr(open + 1, mText.size() - open - 2);
    bool inWord = false;
    for (std::size_t i = 0; i < mText.size(); ++i) {
        // The table is indexed by byte value, so it needs 256 entries. A word is counted where a
        // separator gives way to another byte.
        const bool separator = separators[static_cast<unsigned char>(mText[i])];
        if (!separator && !inWord) {
            ++mWords;
            // Without a trailing parenthetical, open is npos and every word counts for the name.
            if (i < open)
                ++mNameWords;
        }
        inWord = !separator;
    }
}

void OVImportLine::RecogniseSceneNumber()
{
    mStartsWithDigit = true;
    const std::string::size_type blank = mText.find(' ');
    const std::size_t width = blank == std::string::npos ? mText.size() : blank;
    // Something must follow the blank, and a lead longer than six bytes is no number. A line
    // without a blank also leaves here.
    if (width + 1 >= mText.size() || width > 6)
        return;
    const std::string lead = mText.substr(0, width);
    // Set even if the number is then rejected, as in "12 men and 12".
    mNumberAtBothEnds = mText.compare(mText.size() - width, width, lead) == 0;
    std::string rest = mText.substr(width);
    // "12 INT. BAR 12" leaves "INT. BAR". The lead has no blank, so a matching tail lies wholly
    // after the first blank and the erase cannot underflow.
    if (mNumberAtBothEnds)
        rest.erase(rest.size() - width);
    TrimImportText(rest);
    mAllCaps = HasNoLowercase(rest);
    bool hasLetterOrDigit = false;
    for (char c : rest)
        if (OVMacRoman::IsAlnum(static_cast<unsigned char>(c)))
            hasLetterOrDigit = true;
    // "1ST STREET" keeps its text, as an ordinal counts as a number only when repeated at the end.
    // "12 12" keeps it too, since nothing would remain.
    if (mAllCaps && hasLetterOrDigit && (mNumberAtBothEnds || !IsOrdinal(lead))) {
        mText = rest;
        mSceneNumber = lead;
    }
}
