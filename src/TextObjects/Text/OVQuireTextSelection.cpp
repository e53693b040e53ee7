#include "OVQuireText.h"

#include "OVApp.h"
#include "OVDocumentRangeSpec.h"
#include "OVDrawPrepMgr.h"
#include "OVEmbeddedMsgHandler.h"
#include "OVFontDesc.h"
#include "OVGraphics.h"
#include "OVIStream.h"
#include "OVKeyEvent.h"
#include "OVNotificationCenter.h"
#include "OVNullParagraphDataMgr.h"
#include "OVOStream.h"
#include "OVQuireTextScroller.h"
#include "OVQuireUndo.h"
#include "OVRangeSpec.h"
#include "OVStyleSheetID.h"
#include "OVTextEvent.h"
#include "OVTextListener.h"
#include "OVTextNotifications.h"
#include "QuireAttributes.h"
#include "QuireDeletion.h"
#include "QuireDocuments.h"
#include "QuireInsertion.h"
#include "QuireMemory.h"
#include "QuireRecords.h"
#include "QuireSelection.h"
#include "QuireShape.h"
#include "QuireTextBlocks.h"

#include <algorithm>
#include <cstring>
#include <ctime>

namespace {

constexpr std::uint32_t kTextObjectAttributes = 0x1100;
constexpr std::uint32_t kShowInvisiblesAttribute = 0x80;
constexpr std::uint32_t kSmartQuotesAttribute = 0x800;
constexpr std::uint32_t kPrintingAttribute = 0x200000;
constexpr std::int16_t kInsertPlainText = 2;

void Notify(OVTextInterface* text, const char* name)
{
    OVNotificationCenter::Instance()->Post(name, static_cast<const void*>(text));
}

} // namespace

void OVQuireText::SetSelection(const OVRangeSpec& range, bool show)
{
    const OVGenericRange<int> r = GetRange(range);
    quire_set_selection(GetQuireRef(), r.mStart, r.mEnd, 0, show && !IsLocked());
    PostTextEvent(OVTextEvent::kSelectionChanged, 0);
    Notify(this, kSelectionChangedNotification);
}

bool OVQuireText::MoveSelection(std::int32_t, bool, bool)
{
    return false;
}

void OVQuireText::ExtendSelectionBy(std::int32_t, bool) {}

void OVQuireText::SetActive(bool active)
{
    const std::int16_t state = active ? 1 : 2;
    quire_set_active_state(GetQuireRef(), state, state, !IsLocked());
}

bool OVQuireText::IsActive() const
{
    std::int16_t first = 0;
    std::int16_t second = 0;
    quire_get_active_state(GetQuireRef(), &first, &second);
    return first == 1;
}

void OVQuireText::KeyDown(const OVKey& key)
{
    OVKeyEvent event(key);
    KeyDown(event);
}

void OVQuireText::PostTextEvent(std::int32_t flags, std::int32_t flushNow)
{
    if (!mReady || !mTextListener)
        return;
    const OVNativeWindow window = mPaintSurface.GetWindow();
    if (mPendingWindow && mPendingWindow != window && mPendingFlags) {
        SendTextEvent(mPendingFlags);
        mPendingFlags = 0;
    }
    mPendingWindow = window;
    mPendingFlags |= flags;
    if (flushNow == 1) {
        SendTextEvent(mPendingFlags);
        mPendingFlags = 0;
    }
}

void OVQuireText::SendTextEvent(std::int32_t flags)
{
    mTextListener->HandleTextEvent(OVTextEvent(flags));
}

// unbuilt

void OVQuireText::Select(const OVRangeSpec& range, bool show)
{
    SetSelection(range, show);
}

void OVQuireText::SetSelectionRange(const OVRangeSpec& range, bool show)
{
    SetSelection(range, show);
}

void OVQuireText::SetSelectionRanges(const std::vector<OVRangeSpec*>&) {}

void OVQuireText::MoveSelectionBy(std::int32_t, bool) {}

bool OVQuireText::MoveSelectionByUnit(std::int32_t, bool, bool)
{
    return false;
}

void OVQuireText::ReselectInsertionPoint() {}

void OVQuireText::ClickAt(const OVGenericPoint<int>&) {}

std::int32_t OVQuireText::HitTest(const OVGenericPoint<int>&)
{
    return 3;
}

OVRegion* OVQuireText::GetSelectionRegion()
{
    return nullptr;
}

OVRegion* OVQuireText::GetVisibleSelectionRegion()
{
    return nullptr;
}

void OVQuireText::ShowCaret() {}

void OVQuireText::Idle() {}

void OVQuireText::KeyDown(OVKeyEvent&) {}

void OVQuireText::HandleNavigationKey(OVKeyEvent&) {}

void OVQuireText::DeleteWordBefore() {}

void OVQuireText::DeleteWordAfter() {}

void OVQuireText::DidInsertKey() {}

void OVQuireText::WillReplaceSelection() {}

void OVQuireText::DidReplaceSelection() {}

void OVQuireText::DidHandleKey(OVKeyEvent&) {}

void OVQuireText::DidMouseDown(const OVMouseEvent&) {}

bool OVQuireText::IsAutoCapitalizing()
{
    return false;
}

void OVQuireText::NotifyAboutToDraw() {}
