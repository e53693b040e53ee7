/*
 * Runs the pane's word look-up and menu building again on the current text, then swaps the word
 * for the item at the stored index. Title and range are both taken before the text changes, as the
 * replacement needs the old positions.
 */
#include "OVThesaurusSuggestionCommand.h"

#include "OVContextMenuItem.h"
#include "OVRangeSpec.h"
#include "OVTextInterface.h"
#include "OVTextPane.h"
#include "OVThesaurusTextPane.h"
#include "OVUndoable.h"
#include "OVUsageEvent.h"
#include "StUndoGroup.h"

namespace {

constexpr int kThesaurusSuggestionUndoKind = 16;

} // namespace

// A pane without the thesaurus role leaves mPane null, and Execute then only posts its usage
// event.
OVThesaurusSuggestionCommand::OVThesaurusSuggestionCommand(OVTextPane* pane, int index)
    : mTextPane(pane), mPane(dynamic_cast<OVThesaurusTextPane*>(pane)),
      mText(pane ? pane->GetTextInterface() : nullptr), mIndex(index)
{}

OVThesaurusSuggestionCommand::~OVThesaurusSuggestionCommand() = default;

bool OVThesaurusSuggestionCommand::Execute()
{
    PostUsageEvent("Thesaurus Synonym");
    if (!mPane || !mText || mIndex < 0)
        return true;
    std::string word;
    const OVGenericRange<int> range = mPane->GetWordAtSelection(mText, word);
    const OVThesaurusTextPane::Items items = mPane->GetSuggestionItems(mText);
    // The first item is the separator.
    const auto at = static_cast<std::size_t>(mIndex) + 1;
    if (at >= items.size())
        return true;
    const std::string replacement = items[at]->GetTitle();
    const StUndoGroup group(dynamic_cast<OVUndoable*>(mText), kThesaurusSuggestionUndoKind);
    mText->ReplaceText(replacement, OVRangeSpec(range), true, true);
    const int caret = range.mStart + static_cast<int>(replacement.size());
    if (mTextPane)
        mTextPane->SetSelection(OVRangeSpec(caret, caret), true);
    else
        mText->SetSelection(OVRangeSpec(caret, caret), true);
    return true;
}

bool OVThesaurusSuggestionCommand::UpdateUI(OVCommandUIObject& /*item*/)
{
    return true;
}
