#include "OVTextPaneCommandFactory.h"

#include "OVCapitalizeWordCommand.h"
#include "OVClearCommand.h"
#include "OVCopyCommand.h"
#include "OVCutCommand.h"
#include "OVDeleteRepeatedWordCommand.h"
#include "OVFindReplaceCommand.h"
#include "OVIgnoreAllCommand.h"
#include "OVIgnoreWordCommand.h"
#include "OVLearnCommand.h"
#include "OVPasteCommand.h"
#include "OVSelectAllCommand.h"
#include "OVSpellingSuggestionCommand.h"
#include "OVTextPane.h"
#include "OVThesaurusSuggestionCommand.h"

OVTextPaneCommandFactory::~OVTextPaneCommandFactory() = default;

OVCommand OVTextPaneCommandFactory::CreateCommand(int commandId, OVTextPane* pane)
{
    if (commandId >= kFirstSpellingSuggestion && commandId <= kLastSpellingSuggestion)
        return OVCommand(
            new OVSpellingSuggestionCommand(pane, commandId - kFirstSpellingSuggestion));
    if (commandId >= kFirstThesaurusSuggestion && commandId <= kLastThesaurusSuggestion)
        return OVCommand(
            new OVThesaurusSuggestionCommand(pane, commandId - kFirstThesaurusSuggestion));
    switch (commandId) {
    case kLearn:
        return OVCommand(new OVLearnCommand(pane));
    case kIgnoreAll:
        return OVCommand(new OVIgnoreAllCommand(pane));
    case kIgnoreWord:
        return OVCommand(new OVIgnoreWordCommand(pane));
    case kDeleteRepeatedWord:
        return OVCommand(new OVDeleteRepeatedWordCommand(pane));
    case kCapitalizeWord:
        return OVCommand(new OVCapitalizeWordCommand(pane));
    case kFind:
    case kGoTo:
        return OVCommand(new OVFindReplaceCommand(commandId));
    default:
        break;
    }

    // The edit commands work on the text itself, so a pane whose text is
    // gone gets none.
    OVTextInterface* text = pane ? pane->GetTextInterface() : nullptr;
    if (!text)
        return OVCommand();
    switch (commandId) {
    case kCut:
        return OVCommand(new OVCutCommand(text));
    case kCopy:
        return OVCommand(new OVCopyCommand(text));
    case kPaste:
        return OVCommand(new OVPasteCommand(text));
    case kClear:
        return OVCommand(new OVClearCommand(text));
    case kSelectAll:
        return OVCommand(new OVSelectAllCommand(text));
    default:
        return OVCommand();
    }
}
