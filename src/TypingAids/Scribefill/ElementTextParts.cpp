/*
 * Cuts names, extensions and scene heading parts out of paragraph text by looking for parentheses,
 * blanks and " -", and writes lengths as eighths of a page. A missing separator yields the whole
 * text or an empty part, never an error.
 */
#include "ElementTextParts.h"

#include "OVMacRoman.h"
#include "OVPrintAreaInfo.h"
#include "OVStringUtilities.h"

namespace {

const std::string kPartTrimSet = "\t\r ";

std::string TrimmedPart(std::string part, bool trimRight)
{
    TrimLeftChars(part, kPartTrimSet);
    if (trimRight)
        TrimRightChars(part, kPartTrimSet);
    return part;
}

bool IsPartAlnum(char c)
{
    // Where char is signed, Mac Roman bytes from 0x80 up would be negative without the cast.
    return OVMacRoman::IsAlnum(static_cast<unsigned char>(c));
}

// From the first letter or digit on; empty when there is none.
std::string FromFirstAlnum(const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        if (IsPartAlnum(text[i]))
            return text.substr(i);
    return std::string();
}

} // namespace

std::string CharacterNamePart(const std::string& text, bool trimRight)
{
    // "MARY (V.O.) (CONT'D)" gives "MARY", or "MARY " without trimRight. With no parenthesis, find
    // returns npos and substr takes everything.
    return TrimmedPart(text.substr(0, text.find('(')), trimRight);
}

std::string CharacterExtensionPart(const std::string& text, bool trimRight)
{
    // Searching from the right picks the last extension, "(CONT'D)" in "MARY (V.O.) (CONT'D)".
    const std::string::size_type open = text.rfind('(');
    if (open == std::string::npos)
        return std::string();
    return TrimmedPart(text.substr(open), trimRight);
}

std::string SceneIntroPart(const std::string& text, bool trimRight)
{
    std::string word = text.substr(0, text.find(' '));
    if (!trimRight)
        return word;
    // "INT." becomes "INT".
    std::string::size_type end = word.size();
    while (end > 0 && !IsPartAlnum(word[end - 1]))
        --end;
    // A word of marks only stays as it is.
    return end == 0 ? word : word.substr(0, end);
}

std::string SceneLocationPart(const std::string& text, bool trimRight)
{
    const std::string::size_type blank = text.find(' ');
    if (blank == std::string::npos || blank == 0)
        return std::string();
    std::string location = FromFirstAlnum(text.substr(blank + 1));
    // Only the last " -" is cut, so "EXT. FARM - BARN - NIGHT" gives "FARM - BARN", and
    // SceneTimePart gives "NIGHT".
    const std::string::size_type dash = location.rfind(" -");
    if (dash != std::string::npos)
        location.erase(dash);
    if (trimRight)
        TrimRightChars(location, kPartTrimSet);
    return location;
}

std::string SceneTimePart(const std::string& text)
{
    const std::string::size_type dash = text.rfind(" -");
    if (dash == std::string::npos)
        return std::string();
    return FromFirstAlnum(text.substr(dash + 2));
}

std::string TrimmedText(const std::string& text, bool trimRight)
{
    return TrimmedPart(text, trimRight);
}

std::string PageEighthsText(int length)
{
    return PageEighthsText(length, OVPrintAreaInfo().GetPaperRect().mHeight);
}

std::string PageEighthsText(int length, int paperHeight)
{
    const int eighth = paperHeight / 8;
    // A paper height under 8 makes the eighth 0, which must not reach the division below.
    if (eighth <= 0 || length <= 0)
        return "0";
    // On a paper 792 high an eighth is 99: a length of 100 gives (100 + 98) / 99 = 2, so "2/8",
    // which is not reduced. A length of 792 gives 8, so "1", and 800 gives 9, so "1 1/8".
    const int n = (length + eighth - 1) / eighth;
    if (n < 8)
        return std::to_string(n) + "/8";
    if (n % 8 == 0)
        return std::to_string(n / 8);
    return std::to_string(n / 8) + " " + std::to_string(n % 8) + "/8";
}
