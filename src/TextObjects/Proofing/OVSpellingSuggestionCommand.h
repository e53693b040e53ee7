#pragma once

#include "OVSpellingCommand.h"

// Replaces the problem word with one of the spelling engine's suggestions.
class OVSpellingSuggestionCommand : public OVSpellingCommand
{
public:
    // index counts the suggestions from 0.
    OVSpellingSuggestionCommand(OVTextPane* pane, int index);
    ~OVSpellingSuggestionCommand() override;

    // An index past the engine's current suggestions (the text changed
    // since the menu was built) changes nothing.
    bool Execute() override;

    int GetSuggestionIndex() const { return mIndex; }

private:
    int mIndex;
};
