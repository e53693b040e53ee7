#pragma once

#include "OVCommandImp.h"

class OVTextInterface;
class OVTextPane;
class OVThesaurusTextPane;

// Replaces the word at the selection with one of the thesaurus's words.
// What it does comes with the proofing tools: until then it does not handle
// the request and its item stays disabled.
class OVThesaurusSuggestionCommand : public OVCommandImp
{
public:
    // The pane is not owned; index counts the words from 0.
    OVThesaurusSuggestionCommand(OVTextPane* pane, int index);
    ~OVThesaurusSuggestionCommand() override;

    bool Execute() override;
    bool UpdateUI(OVCommandUIObject& item) override;

    OVThesaurusTextPane* GetThesaurusPane() const { return mPane; }
    OVTextInterface* GetText() const { return mText; }
    int GetSuggestionIndex() const { return mIndex; }

private:
    OVThesaurusTextPane* mPane;
    OVTextInterface* mText;
    int mIndex;
};
