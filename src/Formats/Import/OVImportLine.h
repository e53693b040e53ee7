#pragma once

#include <string>

// One line of a plain-text screenplay as the importer sees it: its text
// trimmed and without a recognised scene number, its indentation, words and
// the marks its element is decided by. Classes of bytes come from
// OVMacRoman.
class OVImportLine
{
public:
    // Fills every field from the raw line; the element becomes 0.
    void Analyse(const std::string& raw, int blankLinesBefore, const bool* separators);

    bool IsEmpty() const { return mText.empty(); }
    int GetLength() const { return static_cast<int>(mText.size()); }
    // Starts with "(" and has no ")" or ends with one.
    bool OpensParenthetical() const;

    static bool IsVisible(unsigned char c);
    static bool IsTrimmed(unsigned char c);

    std::string mText;
    int mIndentation = 0;
    int mWords = 0;
    // The words before a trailing parenthetical ("OLD MAN KESSLER (V.O.)":
    // three); the whole line's words when it has none.
    int mNameWords = 0;
    // The text inside a trailing parenthetical that does not open the line:
    // a cue's extension if the line is a cue.
    std::string mTrailingParenthetical;
    bool mAllCaps = true;
    bool mHasOpenParen = false;
    bool mStartsWithOpenParen = false;
    bool mHasCloseParen = false;
    bool mEndsWithCloseParen = false;
    bool mEndsWithSentenceMark = false;
    bool mLetterThenCapital = false;
    bool mEndsWithCapital = false;
    bool mStartsWithDigit = false;
    bool mNumberAtBothEnds = false;
    std::string mSceneNumber;
    int mBlankLinesBefore = 0;
    int mElement = 0;

private:
    void RecogniseSceneNumber();
};
