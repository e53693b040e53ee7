/*
 * Writes a lookup's outcome into the result text and reads a clicked item back out of it.
 * RenderThesaurusResult clears the text, asks the engine for meanings and writes either numbered
 * meanings or a notice with close words. The writers share no state but the text's selection and
 * insertion style, so each style call must come before the insertion it is meant for.
 * ThesaurusItemAtSelection depends on the separators written here: colons after labels, commas
 * between words and returns between lists.
 */
#include "ThesaurusResultText.h"

#include "OVColor.h"
#include "OVDocumentRangeSpec.h"
#include "OVFontDesc.h"
#include "OVFontSpec.h"
#include "OVParagraphDesc.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVSelectionRangeSpec.h"
#include "OVSpellCheckEngineImp.h"
#include "OVStringResource.h"
#include "OVTextLocker.h"

#include <array>
#include <cstddef>
#include <deque>

namespace {

constexpr int kNoMeaningHeadingStr = 65012;
constexpr int kCloseWordsLeadStr = 65013;
constexpr int kNoCloseWordsStr = 65014;
constexpr int kLabelSuffixStr = 65016;

// The lists in the order they show, each with its label's number.
struct ThesaurusListLabel
{
    // Index into a meaning's mWordLists, which is not the order of display: list 4 shows second
    // and list 1 last.
    std::size_t mList;
    int mLabelStr;
};
constexpr std::array<ThesaurusListLabel, 5> kThesaurusListOrder{{
    {0, 65017},
    {4, 65020},
    {2, 65018},
    {3, 65019},
    {1, 65021},
}};

constexpr OVColor kPartOfSpeechColor(0, 0, 40000);
constexpr OVColor kDefinitionColor(40000, 0, 0);
constexpr int kMeaningLeftIndent = 15;
constexpr int kMeaningFirstIndent = -15;
constexpr int kListLeftIndent = 40;
constexpr int kListFirstIndent = -25;

void InsertThesaurusText(OVQuireText* text, const std::string& words)
{
    text->ReplaceText(words, OVSelectionRangeSpec(), false, false);
}

void ApplyThesaurusStyle(OVQuireText* text, const OVFontDesc& desc)
{
    text->ApplyFontDesc(desc, OVSelectionRangeSpec(), 1);
}

void SetThesaurusIndents(OVQuireText* text, int left, int first)
{
    OVParagraphDesc indents;
    indents.SetLeftIndent(left);
    indents.SetFirstIndent(first);
    text->SetParagraphSpec(indents, OVSelectionRangeSpec());
}

std::string ThesaurusString(int id)
{
    return OVStringResource(id).GetString();
}

// The engine with its dictionaries, or null: a load that fails shows the
// word as one the thesaurus does not hold.
OVSpellCheckEngineImp* ThesaurusEngine()
{
    try {
        return OVSpellCheckEngineImp::EnsureDictionariesLoaded();
    } catch (...) {
        return nullptr;
    }
}

void WriteThesaurusNoMeaning(OVQuireText* text, OVSpellCheckEngineImp* engine,
                             const std::string& word)
{
    ApplyThesaurusStyle(text, OVFontDesc::MakeStyle(kUnderlineStyle));
    SetThesaurusIndents(text, kListLeftIndent, kListFirstIndent);
    InsertThesaurusText(text, ThesaurusString(kNoMeaningHeadingStr) + "\r");
    SetPlainThesaurusStyle(text);
    InsertThesaurusText(text,
                        ThesaurusString(kCloseWordsLeadStr) + ThesaurusString(kLabelSuffixStr));
    // Without an engine the set stays empty, so a failed load ends in the same "no close words"
    // string as a search that finds nothing.
    const std::set<std::string> close =
        engine ? engine->LookUpWords(word) : std::set<std::string>();
    if (close.empty())
        InsertThesaurusText(text, ThesaurusString(kNoCloseWordsStr));
    else
        WriteThesaurusWordList(text, close);
}

void WriteThesaurusMeaning(OVQuireText* text, const OVThesaurusMeaning& meaning, int number)
{
    // The previous meaning left the list indents in force, so the paragraph format is reset before
    // this meaning's own indents are set.
    text->SetParagraphSpec(OVParagraphDesc(OVParagraphSpec()), OVSelectionRangeSpec());
    SetThesaurusIndents(text, kMeaningLeftIndent, kMeaningFirstIndent);
    ApplyThesaurusStyle(text, OVFontDesc::MakeStyle(kBoldStyle));
    InsertThesaurusText(text, std::to_string(number) + ") ");
    if (!meaning.mPartOfSpeech.empty()) {
        ApplyThesaurusStyle(text, OVFontDesc::MakeTextColor(kPartOfSpeechColor));
        ApplyThesaurusStyle(text, OVFontDesc::MakeAddStyles(kAllCapsStyle));
        InsertThesaurusText(text, meaning.mPartOfSpeech + ": ");
    }
    // Ends the bold, capitals and colour of the number and part of speech, so that the inflection
    // shows plain.
    SetPlainThesaurusStyle(text);
    if (!meaning.mInflection.empty())
        InsertThesaurusText(text, "(" + meaning.mInflection + ") ");
    if (!meaning.mDefinition.empty()) {
        ApplyThesaurusStyle(text, OVFontDesc::MakeTextColor(kDefinitionColor));
        ApplyThesaurusStyle(text, OVFontDesc::MakeStyle(kUnderlineStyle));
        InsertThesaurusText(text, meaning.mDefinition + "\r");
    }
    SetThesaurusIndents(text, kListLeftIndent, kListFirstIndent);
    for (const ThesaurusListLabel& label : kThesaurusListOrder) {
        const std::set<std::string>& words = meaning.mWordLists[label.mList];
        if (words.empty())
            continue;
        // The first and fifth lists start black; the others keep the colour
        // before them (the definition's red).
        if (label.mList == 0 || label.mList == 4)
            SetPlainThesaurusStyle(text);
        ApplyThesaurusStyle(text, OVFontDesc::MakeStyle(kBoldStyle));
        InsertThesaurusText(text,
                            ThesaurusString(label.mLabelStr) + ThesaurusString(kLabelSuffixStr));
        // The word list goes plain before its first word, so the label's bold and colour stop at
        // the label. A list that follows another one therefore starts from black as well.
        WriteThesaurusWordList(text, words);
        InsertThesaurusText(text, "\r");
    }
    // Each list has already ended its own line, so this return leaves an empty line before the
    // next meaning.
    InsertThesaurusText(text, "\r");
}

bool IsThesaurusItemDelimiter(char c)
{
    return c == '\r' || c == ',' || c == ':';
}

bool IsThesaurusItemCharacter(char c)
{
    // Plain char may be signed; an accented letter such as 0x8E would then be negative and fail
    // the test against 0x80.
    const auto byte = static_cast<unsigned char>(c);
    // Mac OS Roman's upper half is mostly accented letters.
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
           (byte >= 'a' && byte <= 'z') || byte >= 0x80;
}

} // namespace

void SetPlainThesaurusStyle(OVQuireText* text)
{
    const OVFontSpec plain(OVFontSpec::GetDefaultFontName(), 12, 0, OVColor(0, 0, 0),
                           OVColor(65535, 65535, 65535), 0, 0);
    // The full description comes first because it also carries the default font name; set last, it
    // would replace Times.
    ApplyThesaurusStyle(text, OVFontDesc(plain));
    ApplyThesaurusStyle(text, OVFontDesc::MakeSize(12));
    ApplyThesaurusStyle(text, OVFontDesc::MakeFont("Times"));
}

void WriteThesaurusWordList(OVQuireText* text, const std::set<std::string>& words)
{
    SetPlainThesaurusStyle(text);
    bool first = true;
    // A set iterates in sorted order without duplicates, so the same words always give the same
    // line.
    for (const std::string& word : words) {
        if (!first)
            InsertThesaurusText(text, ", ");
        InsertThesaurusText(text, word);
        first = false;
    }
}

void RenderThesaurusResult(const std::string& word, OVQuireText* text)
{
    if (!text)
        return;
    // Held until the function returns, on the early exits too, so clearing and rewriting happen
    // under one lock.
    OVTextLocker lock(text, true);
    text->ReplaceText(std::string(), OVDocumentRangeSpec(), false, false);
    text->ScrollTo(OVGenericPoint<int>(0, 0));
    if (word.empty())
        return;
    SetPlainThesaurusStyle(text);
    // A null engine is not an error here: it yields no meanings, and the notice is written
    // instead.
    OVSpellCheckEngineImp* engine = ThesaurusEngine();
    const std::deque<OVThesaurusMeaning> meanings =
        engine ? engine->LookUpMeanings(word) : std::deque<OVThesaurusMeaning>();
    if (meanings.empty()) {
        WriteThesaurusNoMeaning(text, engine, word);
        return;
    }
    int number = 1;
    for (const OVThesaurusMeaning& meaning : meanings)
        WriteThesaurusMeaning(text, meaning, number++);
}

// Widens from the caret to the separators on both sides, then trims the front. In "big, large"
// with the caret at 7, s moves back to the comma at 3 and e runs to the end at 10; skipping the
// comma and the space brings s to 5, and the range 5 to 10 gives "large". A caret at 10 first
// steps back to 9 and finds the same word. In an empty text neither scan reads a character.
std::string ThesaurusItemAtSelection(OVTextInterface& text)
{
    const int length = text.GetTextLength();
    int p = text.GetRange(OVSelectionRangeSpec()).mStart;
    if (length > 0 && p == length)
        p = length - 1;
    int s = p;
    while (s > 0 && !IsThesaurusItemDelimiter(text.GetCharAt(s)))
        --s;
    int e = p;
    while (e < length && !IsThesaurusItemDelimiter(text.GetCharAt(e)))
        ++e;
    while (s < e && !IsThesaurusItemCharacter(text.GetCharAt(s)))
        ++s;
    if (s >= e)
        return std::string();
    return text.GetText(OVRangeSpec(s, e), true, true);
}
