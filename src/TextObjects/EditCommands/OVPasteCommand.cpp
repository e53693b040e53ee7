#include "OVPasteCommand.h"

#include "OVClipboard.h"
#include "OVCommandUIObject.h"
#include "OVException.h"
#include "OVMemObject.h"
#include "OVNotificationCenter.h"
#include "OVRangeSpec.h"
#include "OVSelectionRangeSpec.h"
#include "OVTextInterface.h"
#include "OVTextNotifications.h"
#include "OVTextScrapType.h"
#include "OVUndoable.h"
#include "OVUserLiason.h"
#include "QuireScrapType.h"
#include "StUndoGroup.h"

#include <cstdint>
#include <memory>
#include <string>

OVPasteCommand::OVPasteCommand(OVTextInterface* text) : OVTextCommand(text) {}

OVPasteCommand::~OVPasteCommand() = default;

bool OVPasteCommand::Execute()
{
    StUndoGroup group(dynamic_cast<OVUndoable*>(mText), kUndoPaste);
    bool scrapFailed = false;
    if (OVClipboard::HasData(kQuireScrapType)) {
        std::unique_ptr<OVMemObject> scrap = OVClipboard::GetData(kQuireScrapType);
        try {
            const std::int32_t before = mText->GetTextLength();
            const OVGenericRange<int> pasted = mText->PasteMemory(*scrap, OVSelectionRangeSpec());
            // The engine keeps a caret that sat where the text went in before
            // it; the writer types on after what was pasted, as with plain text.
            if (mText->GetTextLength() != before) {
                mText->SetSelection(OVRangeSpec(pasted.mEnd), true);
                // The pane keeps its own copy of the selection and puts it
                // back on the text before the next key unless told.
                OVNotificationCenter::Instance()->Post(kSelectionChangedNotification,
                                                       static_cast<const void*>(mText));
            }
            return true;
        } catch (const OVException&) {
            // The scrap is read whole before the text changes, so nothing
            // is left to undo.
            scrapFailed = true;
        }
    }
    if (OVClipboard::HasData(kTextScrapType)) {
        std::unique_ptr<OVMemObject> plain = OVClipboard::GetData(kTextScrapType);
        const std::string text(plain->GetData(), static_cast<std::size_t>(plain->GetLength()));
        mText->InsertString(text, OVSelectionRangeSpec());
    } else if (scrapFailed) {
        if (OVUserLiason* liaison = OVUserLiason::Instance())
            liaison->Beep(0);
    }
    return true;
}

bool OVPasteCommand::UpdateUI(OVCommandUIObject& item)
{
    item.SetEnabled(OVClipboard::HasData(kTextScrapType) || OVClipboard::HasData(kQuireScrapType));
    return true;
}
