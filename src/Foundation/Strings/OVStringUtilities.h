#pragma once

#include "OVGenericRange.h"

#include <string>
#include <vector>

// Free text functions of the core. Text is Mac OS Roman, one byte per
// character. Two families classify characters differently on purpose:
// ChangeCase, the quote curling, FindText, CompareNoCase and the capital test
// of ReplaceAllNoCase use the Mac OS Roman table (accented letters have case);
// the word tests and the *CaseRange functions know only the ASCII letters, so
// bytes of 128 and above belong to no class there.

// Modes of OVString::ChangeCase and ChangeCharacterCase; any other value
// swaps the case of each letter.
constexpr int kTitleCase = 0;
constexpr int kLowerCase = 1;
constexpr int kUpperCase = 2;
constexpr int kSentenceCase = 3;
constexpr int kToggleCase = 4;

// printf-style formatting for display (process locale); output beyond 999
// bytes is cut.
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The number in decimal with the process locale's thousands separator
// (possibly none) before every three digits from the right, once the text
// is longer than three characters; never after a leading minus sign.
std::string FormatNumberWithGrouping(int number);

// In place: curly quotes (0xD2 0xD3 0xD4 0xD5) to straight ones.
void StraightenQuotesInRange(char* begin, char* end);
// In place: a straight quote at the start or after white space opens, any
// other closes.
void CurlQuotesInRange(char* begin, char* end);

// Tab, CR and blank.
std::string GetBlankCharacters();
// In place: remove leading, trailing, or both, bytes that occur in the set.
void TrimLeftChars(std::string& text, const std::string& set);
void TrimRightChars(std::string& text, const std::string& set);
void TrimChars(std::string& text, const std::string& set);

std::string StripAmpersands(const std::string& text);
// Removes c, but keeps one of a doubled c ("&&" gives "&").
std::string RemoveCharacter(const std::string& text, char c);
std::string RemoveNewlines(const std::string& text);
// Every lone CR and lone LF becomes CR LF.
std::string ConvertToCRLF(const std::string& text);
// Control bytes other than BEL, tab, LF and CR become blanks.
std::string ReplaceControlCharacters(const std::string& text);
std::string ReplaceCharactersInSet(const std::string& text, const std::string& set, char c);

// Replaces every occurrence found left to right; inserted text is never
// searched again. An empty search changes nothing.
std::string ReplaceAll(const std::string& text, const std::string& search,
                       const std::string& replacement);
// Replaces the first occurrence again and again, searching from the start
// each time, so that occurrences made by a replacement are replaced too. An
// empty search changes nothing; when the search text occurs in the
// replacement, rescanning would never end and one ReplaceAll pass is made.
std::string ReplaceAllRescan(const std::string& text, const std::string& search,
                             const std::string& replacement);
// In place, ignoring ASCII case. With matchCapitals a found text that starts
// with two capitals takes the replacement in capitals; with wholeWords only
// occurrences that cover whole words of the text are replaced.
void ReplaceAllNoCase(std::string& text, const std::string& search, const std::string& replacement,
                      bool matchCapitals, bool wholeWords);

// Names the letters Ë, Ï and Á ("E-UMLAUT", "I-UMLAUT", "A-ACCENT").
std::string NameAccentedLetters(const std::string& text);

// Pieces between one-byte separators; empty pieces are dropped.
std::vector<std::string> SplitAtCharacters(const std::string& text,
                                           const std::vector<std::string>& separators);

// Position of the first occurrence, -1 when none.
int FindText(const std::string& text, const std::string& search, bool ignoreCase);
// Case-insensitive comparison: negative, 0 or positive.
int CompareNoCase(const std::string& a, const std::string& b);
bool EqualsNoCase(const std::string& a, const std::string& b);

// In place, ASCII letters only.
void LowerCaseRange(char* begin, char* end);
void UpperCaseRange(char* begin, char* end);
// True when the text holds no ASCII lower-case letter.
bool IsAllUpperCase(const std::string& text);
// One byte changed by a case mode, the caller telling whether a word and a
// sentence start at it; ASCII letters only.
char ChangeCharacterCase(char c, int mode, bool wordStart, bool sentenceStart);
// In place: title case of the ASCII letters.
void TitleCaseRange(char* begin, char* end);

// Word tests of find and replace (ASCII classes).
bool IsWordBreak(char c, bool dotsInWords, bool apostrophesInWords);
OVGenericRange<int> FindWordBounds(const std::string& text, int index, bool dotsInWords,
                                   bool apostrophesInWords);
// Whether the phrase, found in the text at the position, covers whole words:
// the start of its first word (the largest int when that word does not match)
// and the end of the last text word compared.
OVGenericRange<int> MatchWholeWords(const std::string& text, const std::string& phrase,
                                    int position);

// Writes a length byte and up to 255 characters into a 256-byte buffer and
// returns the buffer.
unsigned char* CopyToPascalString(const std::string& text, unsigned char* buffer);
// The characters of a length-prefixed string, cut at the first NUL.
std::string PascalToString(const unsigned char* p);
std::string PascalToString(const void* p);
