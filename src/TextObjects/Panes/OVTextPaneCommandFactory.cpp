/*
 * Maps a menu command id to a new command object, in three stages. The two suggestion id ranges
 * are tested first, then the ids whose commands take the pane or, for Find and Go To, just the id,
 * and last the edit ids, which need the pane's text. CreateCommand wraps the result of
 * MakeCommandImp in an OVCommand, so both know the same ids.
 */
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
    // The release gives up ownership of the implementation, which passes to the OVCommand; an
    // unknown id passes null.
    return OVCommand(MakeCommandImp(commandId, pane).release());
}

std::unique_ptr<OVCommandImp> OVTextPaneCommandFactory::MakeCommandImp(int commandId,
                                                                       OVTextPane* pane)
{
    // The command gets a zero-based index into the suggestions, not the id: 1253 becomes 3, and
    // 1260, the first id past this range, becomes thesaurus index 0.
    if (commandId >= kFirstSpellingSuggestion && commandId <= kLastSpellingSuggestion)
        return std::make_unique<OVSpellingSuggestionCommand>(pane,
                                                             commandId - kFirstSpellingSuggestion);
    if (commandId >= kFirstThesaurusSuggestion && commandId <= kLastThesaurusSuggestion)
        return std::make_unique<OVThesaurusSuggestionCommand>(pane, commandId -
                                                                        kFirstThesaurusSuggestion);
    switch (commandId) {
    case kLearn:
        return std::make_unique<OVLearnCommand>(pane);
    case kIgnoreAll:
        return std::make_unique<OVIgnoreAllCommand>(pane);
    case kIgnoreWord:
        return std::make_unique<OVIgnoreWordCommand>(pane);
    case kDeleteRepeatedWord:
        return std::make_unique<OVDeleteRepeatedWordCommand>(pane);
    case kCapitalizeWord:
        return std::make_unique<OVCapitalizeWordCommand>(pane);
    case kFind:
    // One command class serves both ids and tells them apart by the id it is given.
    case kGoTo:
        return std::make_unique<OVFindReplaceCommand>(commandId);
    default:
        break;
    }

    // The edit commands work on the text itself, so a pane whose text is
    // gone gets none.
    OVTextInterface* text = pane ? pane->GetTextInterface() : nullptr;
    // A null pane also ends here, whatever the id, since the text is null then too.
    if (!text)
        return nullptr;
    switch (commandId) {
    case kCut:
        return std::make_unique<OVCutCommand>(text);
    case kCopy:
        return std::make_unique<OVCopyCommand>(text);
    case kPaste:
        return std::make_unique<OVPasteCommand>(text);
    case kClear:
        return std::make_unique<OVClearCommand>(text);
    case kSelectAll:
        return std::make_unique<OVSelectAllCommand>(text);
    default:
        return nullptr;
    }
}
