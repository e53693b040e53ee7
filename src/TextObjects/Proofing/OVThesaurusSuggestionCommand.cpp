#include "OVThesaurusSuggestionCommand.h"

#include "OVCommandUIObject.h"
#include "OVTextPane.h"
#include "OVThesaurusTextPane.h"

OVThesaurusSuggestionCommand::OVThesaurusSuggestionCommand(OVTextPane* pane, int index)
    : mPane(dynamic_cast<OVThesaurusTextPane*>(pane)),
      mText(pane ? pane->GetTextInterface() : nullptr), mIndex(index)
{}

OVThesaurusSuggestionCommand::~OVThesaurusSuggestionCommand() = default;

// The thesaurus belongs to the proofing tools, which are not built yet: the
// request goes on unhandled.
bool OVThesaurusSuggestionCommand::Execute()
{
    return false;
}

bool OVThesaurusSuggestionCommand::UpdateUI(OVCommandUIObject& item)
{
    item.SetEnabled(false);
    return true;
}
