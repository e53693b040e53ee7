/*
 * Builds the thesaurus part of a context menu for the word at the selection. GetWordAtSelection
 * widens the selection to whole words and trims the end, and GetSuggestionItems looks the result
 * up and turns the meanings into menu items. No text, no word, no meanings or a failed dictionary
 * all give an empty list.
 */
#include "OVThesaurusTextPane.h"

#include "OVContextMenuItem.h"
#include "OVRangeSpec.h"
#include "OVSelectionRangeSpec.h"
#include "OVSpellCheckEngineImp.h"
#include "OVSpellCheckedTextPane.h"
#include "OVTextInterface.h"
#include "OVWordRangeSpec.h"

namespace {

constexpr const char* kThesaurusSuggestionKind = "thesaurus";

bool IsThesaurusWordLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

OVThesaurusTextPane::~OVThesaurusTextPane() = default;

OVGenericRange<int> OVThesaurusTextPane::GetWordAtSelection(OVTextInterface* text,
                                                            std::string& word) const
{
    word.clear();
    if (!text)
        return {0, 0};
    const OVGenericRange<int> selection = text->GetRange(OVSelectionRangeSpec());
    // Each end of the selection is widened on its own, so a selection across several words yields
    // the text from the first word's start to the last word's end.
    const int start =
        text->GetRange(OVWordRangeSpec(OVRangeSpec(selection.mStart, selection.mStart), false))
            .mStart;
    const int end =
        text->GetRange(OVWordRangeSpec(OVRangeSpec(selection.mEnd, selection.mEnd), false)).mEnd;
    if (end > start)
        word = text->GetText(OVRangeSpec(start, end), true, true);
    // Trailing spaces, digits and punctuation go, and the range shrinks with them: "house, " at 10
    // gives "house" and {10, 15}. Text without letters ends up empty.
    while (!word.empty() && !IsThesaurusWordLetter(word.back()))
        word.pop_back();
    return {start, start + static_cast<int>(word.size())};
}

OVThesaurusTextPane::Items OVThesaurusTextPane::GetSuggestionItems(OVTextInterface* text) const
{
    Items items;
    std::string word;
    GetWordAtSelection(text, word);
    if (word.empty())
        return items;
    std::deque<OVThesaurusMeaning> meanings;
    try {
        if (OVSpellCheckEngineImp* engine = OVSpellCheckEngineImp::EnsureDictionariesLoaded())
            meanings = engine->LookUpMeanings(word);
    } catch (...) {
        // Dictionaries that fail to load offer no words; the next menu tries
        // again.
        return items;
    }
    if (meanings.empty())
        return items;
    // Added only once there are meanings, so the menu never gets a separator with no lookup result
    // behind it.
    OVSpellCheckedTextPane::AddContextMenuSeparator(items);
    int added = 0;
    for (const OVThesaurusMeaning& meaning : meanings) {
        if (added >= kMaxSuggestionItems)
            break;
        // Ids and remaining room both follow the running count: after 4 items, the next meaning
        // starts at kFirstSuggestionId + 4 with 4 fewer places left.
        added += OVSpellCheckedTextPane::AddContextMenuItemsFromSet(
            items, meaning.mWordLists[0], kFirstSuggestionId + added, kMaxSuggestionItems - added,
            kThesaurusSuggestionKind);
    }
    return items;
}
