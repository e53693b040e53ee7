/*
 * Provides free functions that format, search, replace, recase and split byte strings. Those
 * taking a begin and an end pointer edit [begin, end) in place without changing its length.
 * Changing case and finding word breaks work on ASCII bytes only, while FindText, CompareNoCase
 * and EqualsNoCase fold the whole Mac OS Roman table through CompareBytesNoCase. The most layered
 * path is ReplaceAllNoCase: it searches an upper-case copy of the text and, for whole words,
 * checks each hit with MatchWholeWords, which measures words by FindWordBounds.
 */
#include "OVStringUtilities.h"

#include "OVMacRoman.h"

#include <algorithm>
#include <climits>
#include <clocale>
#include <cstdarg>
#include <cstdio>

namespace {

constexpr int kUtilitiesFormatBufferSize = 1000;

constexpr char kCurlyLeftDoubleQuote = '\xD2';
constexpr char kCurlyRightDoubleQuote = '\xD3';
constexpr char kCurlyLeftSingleQuote = '\xD4';
constexpr char kCurlyRightSingleQuote = '\xD5';

// Without the cast a byte such as 0xE8 would be -24 where char is signed and pass the "< 128"
// tests below.
unsigned char UtilitiesCharByte(char c)
{
    return static_cast<unsigned char>(c);
}

// The ASCII-only classes: bytes of 128 and above have no class and no case.
bool AsciiIsAlpha(char c)
{
    return UtilitiesCharByte(c) < 128 && OVMacRoman::IsAlpha(UtilitiesCharByte(c));
}

bool AsciiIsAlnum(char c)
{
    return UtilitiesCharByte(c) < 128 && OVMacRoman::IsAlnum(UtilitiesCharByte(c));
}

bool AsciiIsSpace(char c)
{
    return UtilitiesCharByte(c) < 128 && OVMacRoman::IsSpace(UtilitiesCharByte(c));
}

bool AsciiIsPunct(char c)
{
    return UtilitiesCharByte(c) < 128 && OVMacRoman::IsPunct(UtilitiesCharByte(c));
}

bool AsciiIsLower(char c)
{
    return c >= 'a' && c <= 'z';
}

char AsciiToUpper(char c)
{
    return AsciiIsLower(c) ? static_cast<char>(c - 'a' + 'A') : c;
}

char AsciiToLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Keeps the length, so a position found in the copy is valid in the original.
std::string AsciiUpperCopy(const std::string& text)
{
    std::string copy(text);
    UpperCaseRange(copy.data(), copy.data() + copy.size());
    return copy;
}

// strncasecmp over the Mac OS Roman table: the bytes past the end of either
// text read as NUL, and a NUL in both ends the comparison.
int CompareBytesNoCase(const char* a, std::size_t aLength, const char* b, std::size_t bLength,
                       std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char ca = i < aLength ? UtilitiesCharByte(a[i]) : 0;
        const unsigned char cb = i < bLength ? UtilitiesCharByte(b[i]) : 0;
        const int la = OVMacRoman::ToLower(ca);
        const int lb = OVMacRoman::ToLower(cb);
        if (la != lb)
            return la - lb;
        if (ca == 0)
            return 0;
    }
    return 0;
}

} // namespace

std::string FormatString(const char* format, ...)
{
    char buffer[kUtilitiesFormatBufferSize];
    va_list arguments;
    va_start(arguments, format);
    const int written = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    if (written <= 0)
        return std::string();
    return std::string(buffer, std::min(written, kUtilitiesFormatBufferSize - 1));
}

std::string FormatNumberWithGrouping(int number)
{
    const std::string digits = std::to_string(number);
    const lconv* conventions = std::localeconv();
    // Copied because later locale calls may overwrite the lconv storage. The classic "C" locale
    // has an empty separator and leaves the digits ungrouped.
    const std::string separator =
        conventions && conventions->thousands_sep ? conventions->thousands_sep : "";
    if (digits.size() <= 3 || separator.empty())
        return digits;
    // Keeps a separator from following the sign: -123 has 3 digits left at i = 1 and gets none,
    // while -1234567 gets one at 6 and at 3 digits left.
    const std::size_t first = digits[0] == '-' ? 1 : 0;
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const std::size_t left = digits.size() - i;
        if (i > first && left % 3 == 0)
            grouped += separator;
        grouped.push_back(digits[i]);
    }
    return grouped;
}

void StraightenQuotesInRange(char* begin, char* end)
{
    for (char* p = begin; p < end; ++p) {
        if (*p == kCurlyLeftSingleQuote || *p == kCurlyRightSingleQuote)
            *p = '\'';
        else if (*p == kCurlyLeftDoubleQuote || *p == kCurlyRightDoubleQuote)
            *p = '"';
    }
}

void CurlQuotesInRange(char* begin, char* end)
{
    // A quote at the start or after white space opens, any other closes; the apostrophe of don't
    // therefore becomes a right single quote.
    bool afterWhiteSpace = true;
    for (char* p = begin; p < end; ++p) {
        if (*p == '"')
            *p = afterWhiteSpace ? kCurlyLeftDoubleQuote : kCurlyRightDoubleQuote;
        else if (*p == '\'')
            *p = afterWhiteSpace ? kCurlyLeftSingleQuote : kCurlyRightSingleQuote;
        afterWhiteSpace = OVMacRoman::IsSpace(UtilitiesCharByte(*p));
    }
}

std::string GetBlankCharacters()
{
    return "\t\r ";
}

void TrimLeftChars(std::string& text, const std::string& set)
{
    text.erase(0, std::min(text.find_first_not_of(set), text.size()));
}

void TrimRightChars(std::string& text, const std::string& set)
{
    const std::size_t last = text.find_last_not_of(set);
    text.erase(last == std::string::npos ? 0 : last + 1);
}

void TrimChars(std::string& text, const std::string& set)
{
    TrimRightChars(text, set);
    TrimLeftChars(text, set);
}

std::string StripAmpersands(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (c != '&')
            result += c;
    }
    return result;
}

std::string RemoveCharacter(const std::string& text, char c)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != c) {
            result += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == c) {
            // A doubled character stands for itself.
            result += c;
            // Passes the second of the pair, so "a&&&b" without "&" becomes "a&b": the pair gives
            // one and the third is dropped.
            ++i;
        }
    }
    return result;
}

std::string RemoveNewlines(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (c != '\n')
            result += c;
    }
    return result;
}

std::string ConvertToCRLF(const std::string& text)
{
    std::string result;
    result.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            result += "\r\n";
            // A CR LF pair is one line end; without the skip its LF would add a second one.
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            result += "\r\n";
        } else {
            result += c;
        }
    }
    return result;
}

std::string ReplaceControlCharacters(const std::string& text)
{
    std::string result(text);
    for (char& c : result) {
        if (UtilitiesCharByte(c) < 32 && c != 7 && c != '\t' && c != '\n' && c != '\r')
            c = ' ';
    }
    return result;
}

std::string ReplaceCharactersInSet(const std::string& text, const std::string& set, char c)
{
    std::string result(text);
    for (char& b : result) {
        if (set.find(b) != std::string::npos)
            b = c;
    }
    return result;
}

std::string ReplaceAll(const std::string& text, const std::string& search,
                       const std::string& replacement)
{
    // An empty search would match at every position and never end.
    if (search.empty())
        return text;
    std::string result(text);
    std::size_t p = result.find(search);
    while (p != std::string::npos) {
        result.replace(p, search.size(), replacement);
        // Resumes behind the inserted text, so replacing "a" by "aa" ends instead of feeding on
        // itself.
        p = result.find(search, p + replacement.size());
    }
    return result;
}

// Starts over from the front after each replacement, so matches that a replacement creates are
// replaced too: "aaaa" with "aa" to "a" shrinks to "a", where ReplaceAll leaves "aa".
std::string ReplaceAllRescan(const std::string& text, const std::string& search,
                             const std::string& replacement)
{
    if (search.empty() || search == replacement)
        return text;
    // Rescanning would find the search inside its own replacement forever, so one pass must do.
    if (replacement.find(search) != std::string::npos)
        return ReplaceAll(text, search, replacement);
    std::string result(text);
    std::size_t p = result.find(search);
    while (p != std::string::npos) {
        result.replace(p, search.size(), replacement);
        p = result.find(search);
    }
    return result;
}

void ReplaceAllNoCase(std::string& text, const std::string& search, const std::string& replacement,
                      bool matchCapitals, bool wholeWords)
{
    if (search.empty())
        return;
    std::string upperText = AsciiUpperCopy(text);
    const std::string upperSearch = AsciiUpperCopy(search);
    const std::string upperReplacement = AsciiUpperCopy(replacement);
    const int searchLength = static_cast<int>(search.size());

    std::size_t p = upperText.find(upperSearch);
    while (p != std::string::npos) {
        const int position = static_cast<int>(p);
        if (wholeWords && MatchWholeWords(text, search, position) !=
                              OVGenericRange<int>(position, position + searchLength)) {
            // Rejected: look again from the next byte, or this occurrence
            // would be found forever.
            p = upperText.find(upperSearch, p + 1);
            continue;
        }
        // An occurrence that begins with two capitals takes the upper-case replacement: "CAT"
        // does, "Cat" does not. The size test keeps p + 1 inside the match.
        const bool capitals = matchCapitals && search.size() >= 2 &&
                              OVMacRoman::IsUpper(UtilitiesCharByte(text[p])) &&
                              OVMacRoman::IsUpper(UtilitiesCharByte(text[p + 1]));
        text.replace(p, search.size(), capitals ? upperReplacement : replacement);
        // The replacement may differ in length, so the copy is rebuilt to keep its positions in
        // step with the text.
        upperText = AsciiUpperCopy(text);
        p = upperText.find(upperSearch, p + replacement.size());
    }
}

std::string NameAccentedLetters(const std::string& text)
{
    static const std::string kEUmlaut(1, '\xE8');
    static const std::string kIUmlaut(1, '\xEC');
    static const std::string kAAccent(1, '\xE7');
    std::string result = ReplaceAll(text, kEUmlaut, "E-UMLAUT");
    result = ReplaceAll(result, kIUmlaut, "I-UMLAUT");
    return ReplaceAll(result, kAAccent, "A-ACCENT");
}

std::vector<std::string> SplitAtCharacters(const std::string& text,
                                           const std::vector<std::string>& separators)
{
    std::vector<std::string> pieces;
    std::size_t pieceStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Compared as a one-byte string, so a separator longer than one byte never matches.
        const std::string current(1, text[i]);
        if (std::find(separators.begin(), separators.end(), current) == separators.end())
            continue;
        // Neighbouring separators give no empty piece: "a,,b" splits at "," into "a" and "b".
        if (i > pieceStart)
            pieces.push_back(text.substr(pieceStart, i - pieceStart));
        pieceStart = i + 1;
    }
    if (pieceStart < text.size())
        pieces.push_back(text.substr(pieceStart));
    return pieces;
}

int FindText(const std::string& text, const std::string& search, bool ignoreCase)
{
    if (!ignoreCase) {
        const std::size_t p = text.find(search);
        return p == std::string::npos ? -1 : static_cast<int>(p);
    }
    if (search.size() > text.size())
        return -1;
    for (std::size_t p = 0; p + search.size() <= text.size(); ++p) {
        if (CompareBytesNoCase(text.data() + p, text.size() - p, search.data(), search.size(),
                               search.size()) == 0)
            return static_cast<int>(p);
    }
    return -1;
}

// Counting to the longer length lets the shorter text read as NUL past its end, so "ab" sorts
// before "abc".
int CompareNoCase(const std::string& a, const std::string& b)
{
    return CompareBytesNoCase(a.data(), a.size(), b.data(), b.size(), std::max(a.size(), b.size()));
}

bool EqualsNoCase(const std::string& a, const std::string& b)
{
    // The size test is more than a shortcut: a text and the same text with a NUL added compare as
    // 0.
    return a.size() == b.size() && CompareNoCase(a, b) == 0;
}

void LowerCaseRange(char* begin, char* end)
{
    for (char* p = begin; p < end; ++p)
        *p = AsciiToLower(*p);
}

void UpperCaseRange(char* begin, char* end)
{
    for (char* p = begin; p < end; ++p)
        *p = AsciiToUpper(*p);
}

// Looks for the absence of a to z, so an empty text, digits and accented small letters all pass.
bool IsAllUpperCase(const std::string& text)
{
    return std::none_of(text.begin(), text.end(), AsciiIsLower);
}

char ChangeCharacterCase(char c, int mode, bool wordStart, bool sentenceStart)
{
    if (!AsciiIsAlpha(c))
        return c;
    switch (mode) {
    case kTitleCase:
        return wordStart ? AsciiToUpper(c) : AsciiToLower(c);
    case kLowerCase:
        return AsciiToLower(c);
    case kUpperCase:
        return AsciiToUpper(c);
    case kSentenceCase:
        return sentenceStart ? AsciiToUpper(c) : AsciiToLower(c);
    default:
        return AsciiIsLower(c) ? AsciiToUpper(c) : AsciiToLower(c);
    }
}

// Tracks word starts as OVString::ChangeCase does, but in ASCII: a byte of 128 or above stays as
// it is and makes the next letter a word start. The apostrophe does not, so "o'neil" becomes
// "O'neil".
void TitleCaseRange(char* begin, char* end)
{
    bool wordStart = true;
    bool sentenceStart = true;
    for (char* p = begin; p < end; ++p) {
        if (!AsciiIsAlnum(*p) && *p != '\'')
            wordStart = true;
        if (*p == '.' || *p == '!' || *p == '?')
            sentenceStart = true;
        *p = ChangeCharacterCase(*p, kTitleCase, wordStart, sentenceStart);
        if (AsciiIsAlnum(*p)) {
            wordStart = false;
            sentenceStart = false;
        }
    }
}

// Underscores and bytes of 128 and above never break a word; dots and apostrophes break one unless
// their flag is set.
bool IsWordBreak(char c, bool dotsInWords, bool apostrophesInWords)
{
    if (AsciiIsSpace(c))
        return true;
    if (!AsciiIsPunct(c))
        return false;
    if (c == '.' && dotsInWords)
        return false;
    if (c == '\'' && apostrophesInWords)
        return false;
    return c != '_';
}

// Steps back to the break before the index, skips forward over breaks and runs to the next one.
// The search begins at index - 1, so in "one two" 3 gives [0, 3) and 4 gives [4, 7). An index at
// or past the length gives an empty range at the end, unlike OVString::GetWordBounds, which clamps
// it and looks back from there.
OVGenericRange<int> FindWordBounds(const std::string& text, int index, bool dotsInWords,
                                   bool apostrophesInWords)
{
    const int length = static_cast<int>(text.size());
    if (length == 0)
        return OVGenericRange<int>(0, 0);
    if (index >= length)
        return OVGenericRange<int>(length, length);
    const auto isBreak = [&](int i) {
        return IsWordBreak(text[i], dotsInWords, apostrophesInWords);
    };

    int position = index >= 2 ? index - 1 : 0;
    while (position > 0 && !isBreak(position))
        --position;
    int start = position;
    while (start < length && isBreak(start) && !AsciiIsAlnum(text[start]))
        ++start;
    int end = start;
    while (end < length && !isBreak(end))
        ++end;
    return OVGenericRange<int>(start, end);
}

// Checks that the phrase, already matched at position, covers whole words of the text. Only starts
// and lengths are compared: for "to do" in "to done" the second word measures 4 against 2, and the
// returned [0, 7) differs from the [0, 5) the caller expects. If the first word fails, start stays
// at INT_MAX, which no match position equals.
OVGenericRange<int> MatchWholeWords(const std::string& text, const std::string& phrase,
                                    int position)
{
    std::vector<OVGenericRange<int>> words;
    const int phraseLength = static_cast<int>(phrase.size());
    for (int offset = 0; offset < phraseLength;) {
        const OVGenericRange<int> word = FindWordBounds(phrase, offset, false, true);
        words.push_back(word);
        // Steps past one separator; FindWordBounds begins a byte earlier, on that separator, and
        // so moves on to the next word.
        offset = word.mEnd + 1;
    }

    int start = INT_MAX;
    int end = 0;
    int a = position;
    for (std::size_t k = 0; k < words.size(); ++k) {
        const OVGenericRange<int> textWord = FindWordBounds(text, a, false, true);
        end = textWord.mEnd;
        // The word must start exactly at a: one that began earlier means the match lies inside it,
        // as for "cat" in "concat".
        if (textWord.mStart != a ||
            textWord.mEnd - textWord.mStart != words[k].mEnd - words[k].mStart)
            break;
        if (k == 0)
            start = textWord.mStart;
        a = textWord.mEnd + 1;
    }
    return OVGenericRange<int>(start, end);
}

// The buffer needs room for the length byte and up to 255 characters; a text of 300 bytes is cut
// to 255, and no NUL is written.
unsigned char* CopyToPascalString(const std::string& text, unsigned char* buffer)
{
    const std::size_t count = std::min<std::size_t>(text.size(), 255);
    buffer[0] = static_cast<unsigned char>(count);
    std::copy_n(text.data(), count, buffer + 1);
    return buffer;
}

std::string PascalToString(const unsigned char* p)
{
    if (p == nullptr)
        return std::string();
    const char* characters = reinterpret_cast<const char*>(p + 1);
    // Stops at the first NUL, while the OVString constructor for the same layout keeps it. Without
    // a NUL, find returns the end of the counted bytes.
    const char* end = std::find(characters, characters + p[0], '\0');
    return std::string(characters, end);
}

std::string PascalToString(const void* p)
{
    return PascalToString(static_cast<const unsigned char*>(p));
}
