/*
 * Implements a byte string on top of one std::string member. The editing methods turn a negative
 * end into the length through EndPosition and hand positions on unchecked; GetWordBounds is the
 * one that clamps its index. Case and word decisions go byte by byte through OVMacRoman, while
 * blank trimming and quote changes borrow the helpers of OVStringUtilities. The resource
 * constructors copy a text out of a manager once, so the string keeps no tie to it.
 */
#include "OVString.h"

#include "OVMacRoman.h"
#include "OVNumberText.h"
#include "OVStringResourceMgr.h"
#include "OVXMLStringMgr.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kStringFormatBufferSize = 1000;

unsigned char StringCharByte(char c)
{
    return static_cast<unsigned char>(c);
}

// Not the exact opposite of EndsWord: a byte that is neither alphanumeric, white space nor
// punctuation cannot begin a word, yet does not end one.
bool IsWordByte(char c, bool dotsInWords)
{
    return OVMacRoman::IsAlnum(StringCharByte(c)) || (dotsInWords && c == '.');
}

bool EndsWord(char c, bool dotsInWords)
{
    return OVMacRoman::IsSpace(StringCharByte(c)) ||
           (OVMacRoman::IsPunct(StringCharByte(c)) && !(dotsInWords && c == '.'));
}

char ChangeLetterCase(char c, int mode, bool wordStart, bool sentenceStart)
{
    const unsigned char b = StringCharByte(c);
    bool upper = false;
    switch (mode) {
    case kTitleCase:
        upper = wordStart;
        break;
    case kLowerCase:
        upper = false;
        break;
    case kUpperCase:
        upper = true;
        break;
    case kSentenceCase:
        upper = sentenceStart;
        break;
    // Any other mode swaps the case: a lower-case letter goes up, the rest go down.
    default:
        upper = OVMacRoman::IsLower(b);
        break;
    }
    return static_cast<char>(upper ? OVMacRoman::ToUpper(b) : OVMacRoman::ToLower(b));
}

} // namespace

OVString::OVString(const char* text) : mString(text != nullptr ? text : "") {}

OVString::OVString(const std::string& text) : mString(text) {}

OVString::OVString(const char* bytes, int count) : mString(bytes, static_cast<std::size_t>(count))
{}

OVString::OVString(char c, int count) : mString(static_cast<std::size_t>(count), c) {}

OVString::OVString(const unsigned char* pascalString)
{
    // Every counted byte is kept, NUL or not.
    if (pascalString != nullptr)
        mString.assign(reinterpret_cast<const char*>(pascalString + 1), pascalString[0]);
}

OVString::OVString(int value, bool hex)
{
    char buffer[16];
    const int written = std::snprintf(buffer, sizeof buffer, hex ? "%X" : "%d", value);
    mString.assign(buffer, static_cast<std::size_t>(std::max(written, 0)));
}

OVString::OVString(const OVStringResourceID& id) : mString(GetResourceString(id)) {}

OVString::OVString(const OVXMLStringKey& key)
{
    if (const OVXMLStringMgr* manager = OVXMLStringMgr::Instance())
        mString = manager->GetString(key);
}

OVString& OVString::Append(const OVString& other)
{
    mString += other.mString;
    return *this;
}

void OVString::Erase(int start, int end)
{
    // Erase(2) on "abcde" resolves the end to 5 and removes 3 bytes, leaving "ab"; a start beyond
    // the length throws.
    mString.erase(start, EndPosition(end) - start);
}

int OVString::Find(const OVString& text, int start) const
{
    const std::size_t p = mString.find(text.mString, start);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int OVString::ReverseFind(const OVString& text) const
{
    const std::size_t p = mString.rfind(text.mString);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

void OVString::Insert(const OVString& text, int position)
{
    mString.insert(position, text.mString);
}

void OVString::Replace(const OVString& text, int start, int end)
{
    mString.replace(start, EndPosition(end) - start, text.mString);
}

void OVString::Reserve(int count)
{
    mString.reserve(count);
}

OVString OVString::Substring(int start, int end) const
{
    // Iterators are not range-checked as erase and replace are, so 0 <= start <= end <= length
    // must hold.
    const auto first = mString.begin() + start;
    const auto last = mString.begin() + EndPosition(end);
    return OVString(std::string(first, std::find(first, last, '\0')));
}

void OVString::TrimLeft()
{
    TrimLeftChars(mString, GetBlankCharacters());
}

void OVString::TrimRight()
{
    TrimRightChars(mString, GetBlankCharacters());
}

void OVString::StraightenQuotes()
{
    StraightenQuotesInRange(mString.data(), mString.data() + mString.size());
}

void OVString::CurlQuotes()
{
    CurlQuotesInRange(mString.data(), mString.data() + mString.size());
}

// The flags begin set, so the range's first letter or digit counts as a word and sentence start
// even in mid-word. In sentence mode "it's ON. go" becomes "It's on. Go"; in title mode "3rd"
// keeps its small r because the digit already cleared wordStart.
void OVString::ChangeCase(int mode, int start, int end)
{
    bool wordStart = true;
    bool sentenceStart = true;
    const int last = EndPosition(end);
    for (int i = start; i < last; ++i) {
        char& c = mString[i];
        // An apostrophe keeps a word going (don't), anything else that is not
        // a letter or digit ends it.
        if (!OVMacRoman::IsAlnum(StringCharByte(c)) && c != '\'')
            wordStart = true;
        if (c == '.' || c == '!' || c == '?')
            sentenceStart = true;
        if (OVMacRoman::IsAlpha(StringCharByte(c)))
            c = ChangeLetterCase(c, mode, wordStart, sentenceStart);
        if (OVMacRoman::IsAlnum(StringCharByte(c))) {
            wordStart = false;
            sentenceStart = false;
        }
    }
}

bool OVString::EqualsIgnoringCase(const OVString& other) const
{
    return std::equal(mString.begin(), mString.end(), other.mString.begin(), other.mString.end(),
                      [](char a, char b) {
                          return OVMacRoman::ToUpper(StringCharByte(a)) ==
                                 OVMacRoman::ToUpper(StringCharByte(b));
                      });
}

int OVString::CompareIgnoringCase(const OVString& other) const
{
    // Folding up puts "_" (0x5F) after the letters, whereas CompareNoCase folds down and puts it
    // before them.
    return OVMacRoman::ToUpper(mString).compare(OVMacRoman::ToUpper(other.mString));
}

OVGenericRange<int> OVString::GetWordBounds(int index, bool dotsInWords) const
{
    const int length = GetLength();
    index = std::clamp(index, 0, length);
    // Starts one byte before the index, so an index just after a word still finds it: in "one two"
    // 3 gives [0, 3), while 4 lands on the blank and gives [4, 7).
    int i = index >= 2 ? index - 1 : 0;
    while (i > 0) {
        const char c = mString[i];
        if (EndsWord(c, dotsInWords))
            break;
        --i;
    }
    int start = i;
    // The walk back may have stopped on a separator; skip to the next word, or to the length for
    // an empty range.
    while (start < length && !IsWordByte(mString[start], dotsInWords))
        ++start;
    int end = start;
    while (end < length && !EndsWord(mString[end], dotsInWords))
        ++end;
    return OVGenericRange<int>(start, end);
}

void OVString::Format(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    FormatV(format, arguments);
    va_end(arguments);
}

void OVString::FormatV(const char* format, va_list arguments)
{
    char buffer[kStringFormatBufferSize];
    const int written = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    if (written <= 0)
        return;
    // Formatting is finished before the assignment, so an argument may point into this very
    // string. vsnprintf reports the full length, hence the cap: 1500 wanted bytes store 999.
    mString.assign(buffer, std::min(written, kStringFormatBufferSize - 1));
}

int OVString::ToInt() const
{
    return StringToInt(mString);
}
