#pragma once

#include "OVGenericRange.h"
#include "OVSpellingError.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class OVAutoSpellChecker;
class OVContextMenuItem;
class OVIgnoreUncapPolicy;
class OVTextInterface;

// The spelling role of a text pane: the pane's background spelling checker,
// which its window installs and drops, the spelling items of its context
// menu, and the word range of the problem the last items were built for.
class OVSpellCheckedTextPane
{
public:
    using Items = std::vector<std::shared_ptr<OVContextMenuItem>>;

    // The commands of the spelling items.
    static constexpr int kFirstSuggestionId = 1250;
    static constexpr int kMaxSuggestionItems = 9;
    static constexpr int kIgnoreWordId = 10000;
    static constexpr int kLearnId = 10001;
    static constexpr int kDeleteRepeatedWordId = 10002;
    static constexpr int kIgnoreAllId = 10003;
    static constexpr int kCapitalizeWordId = 10004;

    OVSpellCheckedTextPane();
    virtual ~OVSpellCheckedTextPane();

    OVSpellCheckedTextPane(const OVSpellCheckedTextPane&) = delete;
    OVSpellCheckedTextPane& operator=(const OVSpellCheckedTextPane&) = delete;

    // A new policy for lower-case sentence starts; script panes give their
    // own.
    virtual std::unique_ptr<OVIgnoreUncapPolicy> CreateIgnoreUncapPolicy();
    // The word as the checker is to see it; the base leaves it unchanged.
    virtual std::string TransformWord(const std::string& word);

    void SetAutoSpellChecker(std::shared_ptr<OVAutoSpellChecker> checker);
    // Drops the checker (the window closes).
    void ResetAutoSpellChecker();
    const std::shared_ptr<OVAutoSpellChecker>& GetAutoSpellChecker() const
    {
        return mAutoSpellChecker;
    }

    // The problem that holds the selection start, sought from the word 100
    // characters before it; kind kNoError without one or without a checker.
    OVSpellingError GetProblemAtCaret(OVTextInterface* text);
    // A separator and the items for the problem at the caret (remembered as
    // the problem range); empty without a checker.
    Items GetContextMenuItems(OVTextInterface* text);
    // Ignore Word, Ignore All and Learn on the remembered problem; nothing
    // without a checker.
    void IgnoreProblemWord();
    void IgnoreAllProblemWord();
    void LearnProblemWord();

    const OVGenericRange<int>& GetProblemRange() const { return mProblemRange; }
    void SetProblemRange(const OVGenericRange<int>& range) { mProblemRange = range; }

    // Appends the item unless one of the same title is there.
    static bool AddContextMenuItemUnique(Items& items,
                                         const std::shared_ptr<OVContextMenuItem>& item);
    // Appends at most count items (all when count is 0 or less) titled by
    // the strings, ids consecutive from firstId over the ones appended.
    static int AddContextMenuItemsFromList(Items& items, const std::vector<std::string>& strings,
                                           int firstId, int count, const std::string& kind);
    static int AddContextMenuItemsFromSet(Items& items, const std::set<std::string>& strings,
                                          int firstId, int count, const std::string& kind);
    static void AddContextMenuSeparator(Items& items);

private:
    OVGenericRange<int> mProblemRange{0, 0};
    std::shared_ptr<OVAutoSpellChecker> mAutoSpellChecker;
};
