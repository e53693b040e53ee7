#include "OVQuireText.h"

#include "OVApp.h"
#include "OVDocumentRangeSpec.h"
#include "OVDrawPrepMgr.h"
#include "OVEmbeddedMsgHandler.h"
#include "OVFontDesc.h"
#include "OVGraphics.h"
#include "OVIStream.h"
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

OVQuireText::OVQuireText(OVUndoMgr* undoManager, OVTextListener* listener)
    : OVQuireWrapper(), mUndoMgr(undoManager), mTextListener(listener)
{
    Construct();
}

OVQuireText::OVQuireText(quire_document_ref document, OVUndoMgr* undoManager,
                         OVTextListener* listener)
    : OVQuireWrapper(document), mUndoMgr(undoManager), mTextListener(listener)
{
    Construct();
}

OVQuireText::OVQuireText(quire_document_ref document, int borrowed, OVUndoMgr* undoManager,
                         OVTextListener* listener)
    : OVQuireWrapper(document, borrowed), mUndoMgr(undoManager), mTextListener(listener)
{
    Construct();
}

OVQuireText::OVQuireText(const OVQuireWrapper& other)
    : OVQuireWrapper(), mUndoMgr(nullptr), mTextListener(nullptr)
{
    Construct();
    CopyFrom(other);
}

void OVQuireText::Construct()
{
    mDisplay = nullptr;
    mMsgHandler = nullptr;
    mMouseListener = nullptr;
    mLockLevel = 0;
    mReadOnly = false;
    mReady = false;
    mPendingFlags = 0;
    mPendingWindow = nullptr;
    mScroller = new OVQuireTextScroller(this);
    if (!IsBorrowed()) {
        // The program's own hook procedures go here once they exist; until
        // then the engine's defaults serve.
        SetEngineDefaults();
        const quire_rect wrap{0, 0, 100, 100};
        quire_shape page = quire_new_shape(quire_get_globals(GetQuireRef())->memory_globals, &wrap);
        quire_set_areas(GetQuireRef(), nullptr, page, nullptr);
        quire_dispose_shape(page);
        if (GetTextLength() == 0 && OVApp::GetApp()) {
            Lock();
            const std::string name = OVApp::GetApp()->GetDefaultFontName();
            quire_font_info font{};
            quire_font_info mask{};
            font.name[0] = static_cast<std::uint8_t>(std::min<std::size_t>(name.size(), 63));
            std::memcpy(font.name + 1, name.data(), font.name[0]);
            std::memset(mask.name, 0xFF, sizeof(mask.name));
            const std::int32_t all[2] = {0, 0};
            quire_set_font_info(GetQuireRef(), all, &font, &mask, GetDrawMode(kDrawBits));
            Unlock(false);
        }
    }
    mCreationClock = static_cast<unsigned>(std::clock());
    mMsgHandler = new OVEmbeddedMsgHandler;
    mReady = true;
    ClearPendingEvents();
}

OVQuireText::~OVQuireText()
{
    delete mMsgHandler;
    delete mScroller;
}

void OVQuireText::SetEngineDefaults()
{
    quire_document_ref document = GetQuireRef();
    quire_set_attributes(document, quire_get_attributes(document) | kTextObjectAttributes);
    quire_doc_info info{};
    quire_get_doc_info(document, &info);
    info.f4 = 1;
    quire_set_doc_info(document, &info, false, kDrawNone);
}

void OVQuireText::BeforeWrite()
{
    mReady = false;
    ClearPendingEvents();
}

void OVQuireText::AfterWrite()
{
    mReady = true;
    ClearPendingEvents();
}

void OVQuireText::BeforeRead()
{
    mReady = false;
    ClearPendingEvents();
    const OVGenericRange<int> all = GetDocumentRange();
    const std::int32_t range[2] = {all.mStart, all.mEnd};
    if (all.mEnd > all.mStart)
        quire_delete_text(GetQuireRef(), range, kDrawNone);
}

void OVQuireText::AfterRead()
{
    quire_doc_info info{};
    quire_get_doc_info(GetQuireRef(), &info);
    info.f4 = 1;
    quire_set_doc_info(GetQuireRef(), &info, false, kDrawNone);
    OVQuireWrapper::AfterRead();
    mReady = true;
    ClearPendingEvents();
}

void OVQuireText::ReadExtraData(OVIStream& stream)
{
    stream.ReadObject(mData);
    SetEngineDefaults();
}

void OVQuireText::WriteExtraData(OVOStream& stream)
{
    stream.WriteObject(mData);
}

OVAbstractParagraphDataMgr* OVQuireText::GetParagraphDataMgr()
{
    return OVNullParagraphDataMgr::Instance();
}

char OVQuireText::GetCharAt(std::int32_t offset) const
{
    return OVQuireWrapper::GetCharAt(offset);
}

OVGenericRange<int> OVQuireText::GetRange(const OVRangeSpec& range) const
{
    return OVQuireWrapper::GetRange(range);
}

std::int32_t OVQuireText::GetOffset(const OVTextPosition& position) const
{
    return OVQuireWrapper::GetOffset(position);
}

bool OVQuireText::IsSecure() const
{
    return mReadOnly;
}

std::int32_t OVQuireText::GetTextLength() const
{
    return OVQuireWrapper::GetTextLength();
}

std::string OVQuireText::GetText(const OVRangeSpec& range, bool, bool) const
{
    const OVGenericRange<int> r = GetRange(range);
    std::string text;
    std::int32_t at = std::max(r.mStart, 0);
    const std::int32_t end = std::min(r.mEnd, GetTextLength());
    while (at < end) {
        quire_memory_ref block = nullptr;
        std::int32_t count = 0;
        const std::uint8_t* bytes = quire_get_text_ptr(GetQuireRef(), at, &block, &count);
        if (!bytes)
            break;
        const std::int32_t take = std::min(count, end - at);
        text.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(take));
        quire_unlock_memory(block);
        at += take;
    }
    return text;
}

void OVQuireText::ReplaceText(const std::string& text, const OVRangeSpec& range, bool, bool)
{
    const OVGenericRange<int> r = GetRange(range);
    const std::int32_t pair[2] = {r.mStart, r.mEnd};
    if (r.mEnd > r.mStart)
        quire_delete_text(GetQuireRef(), pair, GetDrawMode(kDrawBits));
    if (!text.empty())
        quire_insert_text(GetQuireRef(), text.data(), static_cast<std::int32_t>(text.size()),
                          r.mStart, kInsertPlainText, 0, GetDrawMode(kDrawBits));
    PostTextEvent(OVTextEvent::kTextChanged, 0);
    Notify(this, kTextChangedNotification);
}

void OVQuireText::DeleteText(const OVRangeSpec& range)
{
    const OVGenericRange<int> r = GetRange(range);
    if (r.mEnd <= r.mStart)
        return;
    const std::int32_t pair[2] = {r.mStart, r.mEnd};
    quire_delete_text(GetQuireRef(), pair, GetDrawMode(kDrawBits));
    PostTextEvent(OVTextEvent::kTextChanged, 0);
    Notify(this, kTextChangedNotification);
}

OVGenericRange<int> OVQuireText::InsertTextObject(OVTextInterface& source, const OVRangeSpec& range)
{
    const OVGenericRange<int> r = GetRange(range);
    const std::string text = source.GetText(OVDocumentRangeSpec(), false, false);
    ReplaceText(text, range, false, false);
    return {r.mStart, r.mStart + static_cast<int>(text.size())};
}

OVFontDesc OVQuireText::GetFontDesc(const OVRangeSpec&) const
{
    return OVFontDesc();
}

bool OVQuireText::ApplyFontDesc(const OVFontDesc&, const OVRangeSpec&, std::int32_t)
{
    return false;
}

void OVQuireText::SetParagraphSpec(const OVParagraphSpec&, const OVRangeSpec&) {}

OVStyleSheetID OVQuireText::GetStyleSheetID(const OVRangeSpec&) const
{
    return OVStyleSheetID();
}

void OVQuireText::DefineStyleSheet(const OVFontSpec&, OVParagraphSpec&, bool) {}

void OVQuireText::ApplyStyleSheetToParagraph(const OVStyleSheetID&, const OVTextPosition&, bool) {}

OVGraphics OVQuireText::GetGraphics()
{
    return OVGraphics();
}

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

OVGenericRect<int> OVQuireText::GetViewBounds() const
{
    return mPaintSurface.GetBounds();
}

void OVQuireText::InvalidateView()
{
    mPaintSurface.Invalidate(mPaintSurface.GetBounds());
}

void OVQuireText::Lock()
{
    ++mLockLevel;
}

void OVQuireText::Unlock(bool refresh)
{
    mLockLevel = std::max(mLockLevel - 1, 0);
    if (mLockLevel == 0 && refresh && mDisplay)
        Refresh();
}

bool OVQuireText::IsLocked() const
{
    return mLockLevel > 0;
}

OVPaintSurface OVQuireText::GetPaintSurface() const
{
    return mPaintSurface;
}

void OVQuireText::SetPaintSurface(const OVPaintSurface& surface, std::int32_t)
{
    mPaintSurface = surface;
}

OVDrawPrepMgr* OVQuireText::GetDisplay() const
{
    return mDisplay;
}

void OVQuireText::SetDisplay(OVDrawPrepMgr* display)
{
    mDisplay = display;
}

void OVQuireText::SetMouseListener(OVMouseListener* listener)
{
    mMouseListener = listener;
}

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

OVGenericRange<int> OVQuireText::PasteMemory(OVMemObject&, const OVRangeSpec& range)
{
    const OVGenericRange<int> r = GetRange(range);
    return {r.mStart, r.mStart};
}

OVGenericRange<int> OVQuireText::InsertString(const std::string& text, const OVRangeSpec& range)
{
    const OVGenericRange<int> r = GetRange(range);
    ReplaceText(text, range, false, true);
    const std::int32_t end = r.mStart + static_cast<std::int32_t>(text.size());
    quire_set_selection(GetQuireRef(), end, end, 0, !IsLocked());
    return {r.mStart, end};
}

bool OVQuireText::GetShowInvisibles() const
{
    return (quire_get_attributes(GetQuireRef()) & kShowInvisiblesAttribute) != 0;
}

void OVQuireText::SetShowInvisibles(bool show)
{
    std::uint32_t attributes = quire_get_attributes(GetQuireRef());
    attributes =
        show ? attributes | kShowInvisiblesAttribute : attributes & ~kShowInvisiblesAttribute;
    quire_set_attributes(GetQuireRef(), attributes);
    PostTextEvent(OVTextEvent::kAppearanceChanged, 0);
}

void OVQuireText::KeyDown(const OVKey&) {}

std::int32_t OVQuireText::GetScale() const
{
    return kActualSizeScale;
}

void OVQuireText::SetScale(std::int32_t) {}

bool OVQuireText::GetUsesSmartQuotes() const
{
    return (quire_get_attributes(GetQuireRef()) & kSmartQuotesAttribute) != 0;
}

void OVQuireText::SetUsesSmartQuotes(bool uses)
{
    std::uint32_t attributes = quire_get_attributes(GetQuireRef());
    attributes = uses ? attributes | kSmartQuotesAttribute : attributes & ~kSmartQuotesAttribute;
    quire_set_attributes(GetQuireRef(), attributes);
}

void OVQuireText::InvalidateRange(const OVRangeSpec& range)
{
    const OVGenericRange<int> r = GetRange(range);
    quire_invalidate_range(GetQuireRef(), r.mStart, r.mEnd);
}

OVUndoMgr* OVQuireText::GetUndoMgr()
{
    return mUndoMgr;
}

std::unique_ptr<OVUndoObject> OVQuireText::CreateUndoObject(int kind)
{
    return std::make_unique<OVQuireUndo>(kind, this);
}

void OVQuireText::ScrollToSelection()
{
    mScroller->ScrollToSelection();
}

void OVQuireText::ScrollToCaret()
{
    mScroller->ScrollToCaret();
}

bool OVQuireText::CanScroll() const
{
    return mScroller->CanScroll();
}

void OVQuireText::SetCanScroll(bool canScroll)
{
    mScroller->SetCanScroll(canScroll);
}

bool OVQuireText::CanAutoScroll() const
{
    return mScroller->CanAutoScroll();
}

void OVQuireText::SetCanAutoScroll(bool canAutoScroll)
{
    mScroller->SetCanAutoScroll(canAutoScroll);
}

void OVQuireText::ScrollRangeIntoView(int mode, const OVRangeSpec& range)
{
    mScroller->ScrollRangeIntoView(mode, range);
}

void OVQuireText::ScrollByUnits(std::int32_t h, std::int32_t v)
{
    mScroller->ScrollByUnits(h, v);
}

void OVQuireText::ScrollBy(std::int32_t dx, std::int32_t dy)
{
    mScroller->ScrollBy(dx, dy);
}

void OVQuireText::ScrollRectIntoView(const OVGenericRect<int>& rect, const OVRangeSpec& range)
{
    mScroller->ScrollRectIntoView(rect, range);
}

OVGenericPoint<int> OVQuireText::GetScrollPosition() const
{
    return mScroller->GetScrollPosition();
}

void OVQuireText::ScrollTo(const OVGenericPoint<int>& point)
{
    mScroller->ScrollTo(point);
}

void OVQuireText::SetScrollPosition(const OVGenericPoint<int>& point)
{
    mScroller->SetScrollPosition(point);
}

OVGenericPoint<int> OVQuireText::GetScrollMax() const
{
    return mScroller->GetScrollMax();
}

std::int32_t OVQuireText::GetVerticalScrollStep() const
{
    return mScroller->GetVerticalScrollStep();
}

std::int32_t OVQuireText::GetHorizontalScrollStep() const
{
    return mScroller->GetHorizontalScrollStep();
}

void OVQuireText::Refresh()
{
    InvalidateView();
}

void OVQuireText::AutoScrollToPoint(const OVGenericPoint<int>&) {}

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

void OVQuireText::ClearPendingEvents()
{
    mPendingFlags = 0;
    mPendingWindow = nullptr;
}

std::int16_t OVQuireText::GetDrawMode(std::int16_t mode) const
{
    return IsLocked() ? kDrawNone : mode;
}

void OVQuireText::SetTextEventsEnabled(bool enabled)
{
    mReady = enabled;
    ClearPendingEvents();
}

void OVQuireText::SetEmbeddedRefMsgHandler(OVEmbeddedRefMsgHandler* handler)
{
    if (handler == mMsgHandler)
        return;
    delete mMsgHandler;
    mMsgHandler = handler;
}

bool OVQuireText::IsPrinting() const
{
    return (quire_get_attributes(GetQuireRef()) & kPrintingAttribute) != 0;
}

std::int32_t OVQuireText::GetDocumentInfoValue() const
{
    quire_doc_info info{};
    quire_get_doc_info(GetQuireRef(), &info);
    return info.f7;
}

void OVQuireText::SetDocumentInfoValue(std::int32_t value)
{
    quire_doc_info info{};
    quire_get_doc_info(GetQuireRef(), &info);
    if (info.f7 == value)
        return;
    info.f7 = value;
    quire_set_doc_info(GetQuireRef(), &info, false, GetDrawMode(kDrawBits));
}

OVQuireText* OVQuireText::FromDocument(quire_document_ref document)
{
    return dynamic_cast<OVQuireText*>(OVQuireWrapper::FromDocument(document));
}
