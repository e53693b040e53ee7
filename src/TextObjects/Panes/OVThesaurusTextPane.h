#pragma once

#include "OVGenericRange.h"

#include <memory>
#include <string>
#include <vector>

class OVContextMenuItem;
class OVTextInterface;

// The thesaurus role of a text pane: the word at the text's selection and
// the thesaurus words its context menu offers for it. Neither look-up uses
// the pane's state; both work on the text given.
class OVThesaurusTextPane
{
public:
    using Items = std::vector<std::shared_ptr<OVContextMenuItem>>;

    // The thesaurus words' commands, and how many the menu offers.
    static constexpr int kFirstSuggestionId = 1260;
    static constexpr int kMaxSuggestionItems = 10;

    OVThesaurusTextPane() = default;
    virtual ~OVThesaurusTextPane();

    OVThesaurusTextPane(const OVThesaurusTextPane&) = delete;
    OVThesaurusTextPane& operator=(const OVThesaurusTextPane&) = delete;

    // From the start of the word at the selection's start to the end of the
    // word at its end, read with case applied; trailing characters that are
    // not ASCII letters are cut from the word and the range, so "quickly,"
    // gives "quickly" and "42" an empty word.
    OVGenericRange<int> GetWordAtSelection(OVTextInterface* text, std::string& word) const;
    // Nothing when the thesaurus has no meaning for the word; else a
    // separator, then the words of each meaning's first list in order, ids
    // from kFirstSuggestionId, a repeated word skipped without using an id,
    // at most kMaxSuggestionItems words.
    Items GetSuggestionItems(OVTextInterface* text) const;
};
