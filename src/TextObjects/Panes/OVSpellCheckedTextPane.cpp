/*
 * Finds the spelling problem at the caret and builds the context menu items that act on it.
 * GetContextMenuItems asks the installed checker through GetProblemAtCaret, stores the problem's
 * range, and chooses items by its kind. The ignore and learn methods run later on that stored
 * range, so a menu must be built, or the range set, before they are called. Without a checker the
 * menu is empty and those methods do nothing.
 */
#include "OVSpellCheckedTextPane.h"

#include "OVAutoSpellChecker.h"
#include "OVContextMenuItem.h"
#include "OVIgnoreUncapPolicy.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVSpellCheckEngineImp.h"
#include "OVString.h"
#include "OVTextInterface.h"
#include "OVWordRangeSpec.h"
#include "OVXMLStringKey.h"

#include <algorithm>
#include <utility>

namespace {

constexpr const char* kSpellingCommandKind = "command";
constexpr const char* kSpellingSuggestionKind = "spelling";
// How far before the caret the search for its problem begins.
constexpr int kProblemLookBehind = 100;

std::string SpellingItemTitle(const char* key)
{
    return OVString(OVXMLStringKey(key)).mString;
}

std::shared_ptr<OVContextMenuItem> SpellingCommandItem(const char* titleKey, int id)
{
    return std::make_shared<OVContextMenuItem>(SpellingItemTitle(titleKey), id, true, false,
                                               kSpellingCommandKind);
}

template <class Strings>
int AddSpellingItems(OVSpellCheckedTextPane::Items& items, const Strings& strings, int firstId,
                     int count, const std::string& kind)
{
    // A count of 0 or less means no limit, so it becomes the number of strings.
    if (count <= 0)
        count = static_cast<int>(strings.size());
    int added = 0;
    for (const std::string& title : strings) {
        if (added >= count)
            break;
        // A title already in the menu uses up neither an id nor a place in the count. With firstId
        // 1250 and the titles "a", "a", "b", the items are "a" as 1250 and "b" as 1251, and 2 is
        // returned.
        if (OVSpellCheckedTextPane::AddContextMenuItemUnique(
                items,
                std::make_shared<OVContextMenuItem>(title, firstId + added, true, false, kind)))
            ++added;
    }
    return added;
}

} // namespace

OVSpellCheckedTextPane::OVSpellCheckedTextPane() = default;

OVSpellCheckedTextPane::~OVSpellCheckedTextPane() = default;

std::unique_ptr<OVIgnoreUncapPolicy> OVSpellCheckedTextPane::CreateIgnoreUncapPolicy()
{
    return std::make_unique<OVIgnoreUncapPolicy>();
}

std::string OVSpellCheckedTextPane::TransformWord(const std::string& word)
{
    return word;
}

void OVSpellCheckedTextPane::SetAutoSpellChecker(std::shared_ptr<OVAutoSpellChecker> checker)
{
    mAutoSpellChecker = std::move(checker);
}

void OVSpellCheckedTextPane::ResetAutoSpellChecker()
{
    mAutoSpellChecker.reset();
}

OVSpellingError OVSpellCheckedTextPane::GetProblemAtCaret(OVTextInterface* text)
{
    OVSpellingError result;
    // The caret is read from an OVQuireText; for another kind of text the untouched default result
    // is returned.
    auto* quire = dynamic_cast<OVQuireText*>(text);
    if (!mAutoSpellChecker || !quire)
        return result;
    mAutoSpellChecker->ResetContext();
    const int caret = quire->GetSelection().mStart;
    OVGenericRange<int> range(0, 0);
    // A caret at 250 starts the search at the word around 150, so that no word is cut at the
    // front; a caret at 100 or less starts it at 0.
    if (caret > kProblemLookBehind)
        range.mStart =
            text->GetRange(OVWordRangeSpec(OVRangeSpec(caret - kProblemLookBehind), false)).mStart;
    range.mEnd = text->GetRange(OVWordRangeSpec(OVRangeSpec(caret), false)).mEnd;
    // The word found may end before the caret; the range is stretched so that it still reaches it.
    if (range.mEnd < caret)
        range.mEnd = caret;
    const auto holdsCaret = [caret](const OVSpellingError& found) {
        // Finding nothing counts as a match, which is what ends the loop below when no problems
        // are left. Both ends are inclusive: a problem from 10 to 15 holds a caret at 10 and one
        // at 15.
        return found.mKind == OVSpellingError::kNoError ||
               (caret >= found.mRange.mStart && caret <= found.mRange.mEnd);
    };
    result = mAutoSpellChecker->FindErrorIn(range);
    while (!holdsCaret(result)) {
        // Asked again over the same range first, then from past each problem
        // that does not hold the caret.
        result = mAutoSpellChecker->FindErrorIn(range);
        if (result.mKind == OVSpellingError::kNoError)
            break;
        // A problem that ends at or before the search start would not move the start forward, and
        // the loop could go on for ever.
        if (result.mRange.mEnd <= range.mStart)
            return OVSpellingError();
        range.mStart = result.mRange.mEnd;
    }
    if (!holdsCaret(result))
        result = OVSpellingError();
    return result;
}

OVSpellCheckedTextPane::Items OVSpellCheckedTextPane::GetContextMenuItems(OVTextInterface* text)
{
    Items items;
    if (!mAutoSpellChecker || !text)
        return items;
    const OVSpellingError problem = GetProblemAtCaret(text);
    // Stored whatever the kind, so that a range from an earlier menu does not stay behind for the
    // commands.
    mProblemRange = problem.mRange;
    AddContextMenuSeparator(items);
    switch (problem.mKind) {
    case OVSpellingError::kMisspelled: {
        items.push_back(SpellingCommandItem("61558", kIgnoreWordId));
        items.push_back(SpellingCommandItem("61557", kLearnId));
        items.push_back(SpellingCommandItem("61559", kIgnoreAllId));
        AddContextMenuSeparator(items);
        const std::string word = text->GetText(OVRangeSpec(problem.mRange), true, true);
        OVSpellCheckEngineImp* engine = OVSpellCheckEngineImp::Instance();
        // Without an engine that has spelling, the menu keeps its commands and just lacks
        // suggestions. With one, at most nine are added, with ids 1250 to 1258.
        if (engine && engine->HasSpelling())
            AddContextMenuItemsFromList(items, engine->GetSuggestions(word), kFirstSuggestionId,
                                        kMaxSuggestionItems, kSpellingSuggestionKind);
        break;
    }
    case OVSpellingError::kRepeatedWord:
        items.push_back(SpellingCommandItem("61558", kIgnoreWordId));
        items.push_back(SpellingCommandItem("61560", kDeleteRepeatedWordId));
        break;
    case OVSpellingError::kUncapitalized:
        items.push_back(SpellingCommandItem("61558", kIgnoreWordId));
        items.push_back(SpellingCommandItem("3", kCapitalizeWordId));
        break;
    default:
        // Stands for "no problem here" and never runs.
        items.push_back(
            std::make_shared<OVContextMenuItem>(SpellingItemTitle("6"), 61558, false, false, ""));
        break;
    }
    return items;
}

void OVSpellCheckedTextPane::IgnoreProblemWord()
{
    if (mAutoSpellChecker)
        mAutoSpellChecker->IgnoreRange(mProblemRange);
}

void OVSpellCheckedTextPane::IgnoreAllProblemWord()
{
    if (mAutoSpellChecker)
        mAutoSpellChecker->IgnoreAllIn(mProblemRange);
}

void OVSpellCheckedTextPane::LearnProblemWord()
{
    if (mAutoSpellChecker)
        mAutoSpellChecker->LearnWordIn(mProblemRange);
}

bool OVSpellCheckedTextPane::AddContextMenuItemUnique(
    Items& items, const std::shared_ptr<OVContextMenuItem>& item)
{
    // Titles are compared over the whole menu, so a suggestion worded like a command already there
    // is left out too.
    const bool present = std::any_of(items.begin(), items.end(), [&item](const auto& held) {
        return held->GetTitle() == item->GetTitle();
    });
    if (present)
        return false;
    items.push_back(item);
    return true;
}

int OVSpellCheckedTextPane::AddContextMenuItemsFromList(Items& items,
                                                        const std::vector<std::string>& strings,
                                                        int firstId, int count,
                                                        const std::string& kind)
{
    return AddSpellingItems(items, strings, firstId, count, kind);
}

int OVSpellCheckedTextPane::AddContextMenuItemsFromSet(Items& items,
                                                       const std::set<std::string>& strings,
                                                       int firstId, int count,
                                                       const std::string& kind)
{
    return AddSpellingItems(items, strings, firstId, count, kind);
}

void OVSpellCheckedTextPane::AddContextMenuSeparator(Items& items)
{
    // Added without the title check, since a menu may hold several separators and they share the
    // title "-".
    items.push_back(std::make_shared<OVContextMenuItem>("-", 0, true, false, "seperator"));
}
