#include "OVSpellingSuggestionCommand.h"

OVSpellingSuggestionCommand::OVSpellingSuggestionCommand(OVTextPane* pane, int index)
    : OVSpellingCommand(pane), mIndex(index)
{}

OVSpellingSuggestionCommand::~OVSpellingSuggestionCommand() = default;
