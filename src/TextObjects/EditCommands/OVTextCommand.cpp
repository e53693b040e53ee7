/*
 * Gives the edit commands a shared clipboard copy and a selection test, both working on a text the
 * command does not own. Copying builds the scrap and the plain text first and touches the
 * clipboard last.
 */
#include "OVTextCommand.h"

#include "OVClipboard.h"
#include "OVDocumentRangeSpec.h"
#include "OVQuireScrapText.h"
#include "OVQuireText.h"
#include "OVSelectionRangeSpec.h"
#include "QuireScrapType.h"

#include <memory>
#include <string>

OVTextCommand::OVTextCommand(OVTextInterface* text) : mText(text) {}

OVTextCommand::~OVTextCommand() = default;

void OVTextCommand::CopyToClipboard(OVTextInterface& text, const OVRangeSpec& range)
{
    auto* quireText = dynamic_cast<OVQuireText*>(&text);
    if (!quireText)
        return;
    std::unique_ptr<OVQuireScrapText> scrap = quireText->CopyToNewScrap(range);
    if (!scrap)
        return;
    const auto* scrapText = dynamic_cast<const OVQuireText*>(scrap->GetText());
    const std::string plain =
        scrapText ? scrapText->GetText(OVDocumentRangeSpec(), true, true) : std::string();
    // Clearing comes only after the scrap exists, so the early returns above keep the old
    // clipboard contents.
    OVClipboard::Clear();
    OVClipboard::PutStreamObject(kQuireScrapType, *scrap);
    OVClipboard::PutText(plain);
}

bool OVTextCommand::HasSelection() const
{
    const OVGenericRange<int> selection = mText->GetRange(OVSelectionRangeSpec());
    // Equal ends mean a bare insertion point.
    return selection.mStart != selection.mEnd;
}
