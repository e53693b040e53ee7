/*
 * Watches typed characters for the delimiter that ends a word and compares that word with the
 * aliases of the script's macro list. A match either waits for confirmation or is replaced at once
 * by running its macro. The parser holds no state of its own: the list, the selection and the
 * pending alias are reached through the text passed in.
 */
#include "OVMacroParser.h"

#include "OVAliasExpander.h"
#include "OVMacroObject.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVStringUtilities.h"
#include "OVWordTokenizer.h"
#include "StUndoGroup.h"

#include <cstdint>
#include <memory>

OVMacroParser& OVMacroParser::GetInstance()
{
    static OVMacroParser parser;
    return parser;
}

void OVMacroParser::Install()
{
    OVMacroHandler::InstallMaker(
        [](OVSPText& text) { return std::make_shared<OVAliasExpander>(text); });
}

bool OVMacroParser::ExpandAtCaret(OVSPText& text, char typed)
{
    // Any key answers a pending confirmation by passing it over.
    if (text.IsMacroPending())
        text.CancelPendingMacro();
    const std::int32_t caret = text.GetSelection().mStart;
    if (!IsWordDelimiter(typed))
        return false;
    const std::string word = GetWordBeforeCaret(text, caret);
    if (word.empty())
        return false;
    // The search stops at the first match, since a replacement leaves the caret and word read
    // above out of date.
    for (OVMacroObject& macro : text.GetTextData().mMacroList)
        if (AliasMatches(macro, word)) {
            ApplyAlias(text, macro, caret);
            break;
        }
    return false;
}

bool OVMacroParser::ApplyAlias(OVSPText& text, OVMacroObject& macro, std::int32_t caret)
{
    // The alias is as long as the matched word, so with the caret at 10 a three-letter alias
    // covers 7 to 10.
    const auto length = static_cast<std::int32_t>(macro.GetAliasText().size());
    const OVGenericRange<int> alias(caret - length, caret);
    if ((macro.GetAliasFlags() & OVMacroObject::kConfirm) != 0) {
        text.SetPendingMacro(&macro, alias);
        text.ShowAliasConfirmation(macro.GetText());
        return false;
    }
    // The group lives until the return, which joins the deletion and the macro's changes.
    StUndoGroup group(&text, OVSPText::kUndoMacro);
    text.DeleteText(OVRangeSpec(alias));
    text.Select(OVRangeSpec(alias.mStart), false);
    text.RunMacro(&macro, macro.GetAliasText());
    return true;
}

std::string OVMacroParser::GetWordBeforeCaret(const OVSPText& text, std::int32_t offset) const
{
    std::int32_t start = offset;
    while (start > 0) {
        const char c = static_cast<char>(text.GetCharAt(start - 1));
        // The return is tested by itself, which keeps the walk inside the caret's paragraph.
        if (c == '\r' || OVWordTokenizer::IsDelimiter(c, false))
            break;
        --start;
    }
    if (start == offset)
        return std::string();
    return text.GetText(OVRangeSpec(start, offset), false, false);
}

bool OVMacroParser::IsWordDelimiter(char c)
{
    return OVWordTokenizer::IsDelimiter(c, true);
}

bool OVMacroParser::AliasMatches(const OVMacroObject& macro, const std::string& word)
{
    const std::string& alias = macro.GetAliasText();
    // An empty alias matches nothing, not even an empty word.
    if (alias.empty())
        return false;
    if ((macro.GetAliasFlags() & OVMacroObject::kMatchCase) != 0)
        return alias == word;
    return alias.size() == word.size() && CompareNoCase(alias, word) == 0;
}
