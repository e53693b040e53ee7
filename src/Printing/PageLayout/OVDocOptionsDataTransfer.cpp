/*
 * Moves a text's options out to a plain value and back again. FromText fills the value and keeps
 * the text's pointer in it; Apply writes the value into that same text, which must therefore live
 * until then.
 */
#include "OVDocOptionsDataTransfer.h"

#include "OVQuireText.h"
#include "OVSPText.h"

OVDocOptionsDataTransfer OVDocOptionsDataTransfer::FromText(OVQuireText* text)
{
    OVDocOptionsDataTransfer options;
    options.mText = text;
    if (!text)
        return options;
    options.mSmartQuotes = text->UsesSmartQuotes();
    // Leadings of -1 to 2 become indexes 0 to 3, so a leading of 0 shows index 1; Apply subtracts
    // the 1 again.
    options.mLineSpacingIndex = text->GetQuireData().mDocumentLeading + 1;
    if (auto* script = dynamic_cast<OVSPText*>(text)) {
        options.mDialogueBreakAvailable = true;
        options.mBreakAtSentences = script->GetBreakPagesAtSentenceEnd();
    }
    return options;
}

void OVDocOptionsDataTransfer::Apply() const
{
    if (!mText)
        return;
    mText->SetUsesSmartQuotes(mSmartQuotes);
    auto* script = dynamic_cast<OVSPText*>(mText);
    // An unchanged spacing skips the rebuilding of the dual dialogues.
    if (mLineSpacingIndex != mText->GetQuireData().mDocumentLeading + 1) {
        mText->GetQuireData().mDocumentLeading = mLineSpacingIndex - 1;
        if (script) {
            // Dual dialogues are laid side by side at the spacing they were
            // made with: made again, they take the new one.
            script->Lock();
            script->ExpandAllDualDialogues();
            script->CollapseAllDualDialogues();
            script->Unlock(true);
        }
    }
    if (script)
        script->SetBreakPagesAtSentenceEnd(mBreakAtSentences);
}
