#pragma once

#include <string>

class OVMacroObject;
class OVSPText;

// Replaces a macro's alias typed in a script by the macro once a word
// delimiter follows it. One process-wide parser serves every script; what
// it works on (the macro list, the pending alias) belongs to the script
// text.
class OVMacroParser
{
public:
    static OVMacroParser& GetInstance();
    // Makes every script text expand aliases through the parser.
    static void Install();

    // Before the character is typed at the caret: takes down a pending
    // alias's confirmation, then, for a delimiter, applies the first macro
    // in list order whose alias is the word before the caret. Always false:
    // the caller types the character afterwards.
    bool ExpandAtCaret(OVSPText& text, char typed);
    // A Confirm macro only becomes pending and shows its text at the caret;
    // any other replaces the alias before the caret, one undo step. True
    // when it replaced.
    bool ApplyAlias(OVSPText& text, OVMacroObject& macro, std::int32_t caret);
    // The part of the word at the offset that lies before it.
    std::string GetWordBeforeCaret(const OVSPText& text, std::int32_t offset) const;
    // The word tokenizer's delimiters, the return and ! , . ; ?
    static bool IsWordDelimiter(char c);
    // The alias equals the word, ignoring case unless the macro has
    // MatchCase.
    static bool AliasMatches(const OVMacroObject& macro, const std::string& word);

private:
    OVMacroParser() = default;
};
