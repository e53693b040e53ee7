#pragma once

#include "OVCommandImp.h"

class OVTextInterface;
class OVTextPane;
class OVThesaurusTextPane;

// Replaces the word at the selection with one of the thesaurus's words, the
// one its context menu offered at the command's index.
class OVThesaurusSuggestionCommand : public OVCommandImp
{
public:
    // The pane is not owned; index counts the words from 0.
    OVThesaurusSuggestionCommand(OVTextPane* pane, int index);
    ~OVThesaurusSuggestionCommand() override;

    // The items are built again for the text as it is now: an index with no
    // item any more changes nothing. Otherwise the word alone is replaced,
    // the caret goes after the new word, and one undo step restores it.
    bool Execute() override;
    // Always available.
    bool UpdateUI(OVCommandUIObject& item) override;

    OVThesaurusTextPane* GetThesaurusPane() const { return mPane; }
    OVTextInterface* GetText() const { return mText; }
    int GetSuggestionIndex() const { return mIndex; }

private:
    OVTextPane* mTextPane;
    OVThesaurusTextPane* mPane;
    OVTextInterface* mText;
    int mIndex;
};
