/*
 * Ties an engine document to the undo manager, listener, display and notifications around it.
 * Construction sets up a document that is not borrowed, then turns text events on through mReady.
 * Reading and writing are bracketed by Before and After calls that switch those events off and
 * drop pending ones; writing also lifts the spelling marks out of the styles and puts them back.
 * Two nested counters shape what others see: the lock level, which silences drawing, and the view
 * notice holds, which keep back two kinds of notification. Each Lock or HoldViewNotices needs its
 * matching release.
 */
#include "OVQuireText.h"

#include "OVApp.h"
#include "OVDocumentRangeSpec.h"
#include "OVDrawPrepMgr.h"
#include "OVEmbeddedMsgHandler.h"
#include "OVFontDesc.h"
#include "OVGraphics.h"
#include "OVIStream.h"
#include "OVMouseAction.h"
#include "OVMouseListener.h"
#include "OVNotificationCenter.h"
#include "OVNullParagraphDataMgr.h"
#include "OVOStream.h"
#include "OVQuireFactory.h"
#include "OVQuireGraphics.h"
#include "OVQuireParagraph.h"
#include "OVQuireParagraphIterator.h"
#include "OVQuireTextScroller.h"
#include "OVQuireUndo.h"
#include "OVRangeSpec.h"
#include "OVStyleSheetID.h"
#include "OVTextEvent.h"
#include "OVTextListener.h"
#include "OVTextNotifications.h"
#include "OVUndoMgr.h"
#include "QuireAttributes.h"
#include "QuireDeletion.h"
#include "QuireDocuments.h"
#include "QuireInsertion.h"
#include "QuireLineBuilding.h"
#include "QuireMemory.h"
#include "QuireRecords.h"
#include "QuireSelection.h"
#include "QuireShape.h"
#include "QuireTextBlocks.h"
#include "QuireTextHooks.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <string_view>

namespace {

constexpr std::uint32_t kTextObjectAttributes = 0x1100;
constexpr std::uint32_t kTextShowInvisiblesAttribute = 0x80;
constexpr std::uint32_t kTextSmartQuotesAttribute = 0x800;
constexpr std::uint32_t kTextPrintingAttribute = 0x200000;
constexpr std::int16_t kInsertPlainText = 2;

} // namespace

OVQuireText::OVQuireText(OVUndoMgr* undoManager, OVTextListener* listener)
    : OVQuireWrapper(), mUndoMgr(undoManager), mTextListener(listener), mExamine(this)
{
    Construct();
}

OVQuireText::OVQuireText(quire_document_ref document, OVUndoMgr* undoManager,
                         OVTextListener* listener)
    : OVQuireWrapper(document), mUndoMgr(undoManager), mTextListener(listener), mExamine(this)
{
    Construct();
}

OVQuireText::OVQuireText(quire_document_ref document, int borrowed, OVUndoMgr* undoManager,
                         OVTextListener* listener)
    : OVQuireWrapper(document, borrowed), mUndoMgr(undoManager), mTextListener(listener),
      mExamine(this)
{
    Construct();
}

// The new text has neither undo manager nor listener, whatever the other one has. The document is
// set up before the content is copied into it.
OVQuireText::OVQuireText(const OVQuireWrapper& other)
    : OVQuireWrapper(), mUndoMgr(nullptr), mTextListener(nullptr), mExamine(this)
{
    Construct();
    CopyFrom(other);
}
// Shared by all the constructors. A borrowed document keeps its hooks, attributes, areas and font
// as they are; it gets just the members around it. mReady stays false until the end, so text
// events count as off during the setup.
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
        InstallQuireTextHooks(GetQuireRef());
        SetEngineDefaults();
        const quire_rect wrap{0, 0, 100, 100};
        quire_shape page = quire_new_shape(quire_get_globals(GetQuireRef())->memory_globals, &wrap);
        quire_set_areas(GetQuireRef(), nullptr, page, nullptr);
        quire_dispose_shape(page);
        // An empty document starts in the application's default font. The lock makes GetDrawMode
        // answer kDrawNone here, and Unlock(false) ends it without a refresh.
        if (GetTextLength() == 0 && OVApp::GetApp()) {
            Lock();
            const std::string name = OVApp::GetApp()->GetDefaultFontName();
            quire_font_info font{};
            quire_font_info mask{};
            // The first byte holds the length and the characters follow without a terminator. The
            // length is capped at 63 bytes: a name of 70 bytes is stored as its first 63, with 63
            // in name[0].
            font.name[0] = static_cast<std::uint8_t>(std::min<std::size_t>(name.size(), 63));
            std::memcpy(font.name + 1, name.data(), font.name[0]);
            // The mask is filled over the name and zero elsewhere, so that the font name is the
            // one field offered for change.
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
    // The undo steps hold engine records in this text's document and point
    // at the text: an undo manager that outlives the text must not keep them.
    if (mUndoMgr)
        mUndoMgr->Clear();
    // The message handler and the scroller belong to this text; the display, the mouse listener
    // and the undo manager do not and are left alone.
    delete mMsgHandler;
    delete mScroller;
}

void OVQuireText::SetEngineDefaults()
{
    quire_document_ref document = GetQuireRef();
    // The bits are added to the attributes already set, so the others survive repeated calls.
    quire_set_attributes(document, quire_get_attributes(document) | kTextObjectAttributes);
    quire_doc_info info{};
    quire_get_doc_info(document, &info);
    info.f4 = 1;
    quire_set_doc_info(document, &info, false, kDrawNone);
}

// Must be followed by AfterWrite: until then text events are off and the document lacks its
// spelling marks.
void OVQuireText::BeforeWrite()
{
    mReady = false;
    ClearPendingEvents();
    LeaveOutSpellingMarks();
}

void OVQuireText::AfterWrite()
{
    PutBackSpellingMarks();
    mReady = true;
    ClearPendingEvents();
}

// Records each marked range with its value, then clears the marks. Neighbouring runs with the same
// mark become one entry: runs 0 to 4 and 4 to 9 with mark 1 are kept as 0 to 9, while a run 9 to
// 12 with mark 2 starts a new entry.
void OVQuireText::LeaveOutSpellingMarks()
{
    mMarksLeftOut.clear();
    {
        // The runs are gathered in a scope of their own, so the iterator is gone before the loop
        // below changes the style runs it walks.
        OVQuireParagraphIterator runs(*this, OVDocumentRangeSpec(), 0);
        while (quire_style_walker* record = runs.Next()) {
            const OVQuireParagraph run(record);
            const std::int32_t mark = run.GetAdornmentStyle();
            if (mark == 0 || run.GetEnd() <= run.GetStart())
                continue;
            if (!mMarksLeftOut.empty() && mMarksLeftOut.back().first.mEnd == run.GetStart() &&
                mMarksLeftOut.back().second == mark)
                mMarksLeftOut.back().first.mEnd = run.GetEnd();
            else
                mMarksLeftOut.emplace_back(run.GetRange(), mark);
        }
    }
    if (mMarksLeftOut.empty())
        return;
    for (const auto& [range, mark] : mMarksLeftOut)
        mExamine.SetAdornmentStyle(0, true, kDrawNone, OVRangeSpec(range));
    quire_build_lines_at(GetQuireRef(), mMarksLeftOut.back().first.mEnd, false);
}

// The recorded ranges are plain offsets, so the text must not be edited between the two calls.
// Clearing the list makes a second call do nothing.
void OVQuireText::PutBackSpellingMarks()
{
    for (const auto& [range, mark] : mMarksLeftOut)
        mExamine.SetAdornmentStyle(mark, true, kDrawNone, OVRangeSpec(range));
    mMarksLeftOut.clear();
}

// Empties the document so that what is read does not join the old text. The undo manager is told
// before the deletion, and neither happens when there is no text.
void OVQuireText::BeforeRead()
{
    mReady = false;
    ClearPendingEvents();
    const OVGenericRange<int> all = GetDocumentRange();
    const std::int32_t range[2] = {all.mStart, all.mEnd};
    if (all.mEnd > all.mStart) {
        WillChangeText();
        quire_delete_text(GetQuireRef(), range, kDrawNone);
    }
}

void OVQuireText::AfterRead()
{
    quire_doc_info info{};
    quire_get_doc_info(GetQuireRef(), &info);
    // Sets the same value as SetEngineDefaults, again after the read, and before the base class
    // finishes and events come back on.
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

OVGraphics OVQuireText::GetGraphics()
{
    if (OVQuireFactory* factory = OVQuireFactory::Instance())
        return OVQuireGraphics(factory->CreateGraphics(GetQuireRef()));
    return OVGraphics();
}

void OVQuireText::Lock()
{
    ++mLockLevel;
}

// Only the outermost unlock can refresh: after two Lock calls, the first Unlock(true) leaves the
// level at 1 and the second reaches 0 and refreshes, given a display. A surplus call stays at 0
// instead of going negative.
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

// Without a mouse listener the action is destroyed when this call returns.
void OVQuireText::SetMouseAction(std::unique_ptr<OVMouseAction> action)
{
    if (mMouseListener)
        mMouseListener->SetAction(std::move(action));
}

OVUndoMgr* OVQuireText::GetUndoMgr()
{
    return mUndoMgr;
}

// Call this before changing the text, not after, when the change is not part of an undo step.
void OVQuireText::WillChangeText()
{
    if (mUndoMgr)
        mUndoMgr->WillChangeOutsideAStep();
}

std::unique_ptr<OVUndoObject> OVQuireText::CreateUndoObject(int kind)
{
    return std::make_unique<OVQuireUndo>(kind, this);
}

void OVQuireText::ClearPendingEvents()
{
    mPendingFlags = 0;
    mPendingWindow = nullptr;
}

// While the text is locked the requested mode is overridden by kDrawNone, so callers can pass the
// mode they want without checking the lock.
std::int16_t OVQuireText::GetDrawMode(std::int16_t mode) const
{
    return IsLocked() ? kDrawNone : mode;
}

// Pending events are dropped in both directions, so none gathered before the switch is delivered
// after it.
void OVQuireText::SetTextEventsEnabled(bool enabled)
{
    mReady = enabled;
    ClearPendingEvents();
}

// Takes ownership of the handler and deletes the old one. Passing the current handler again must
// return early, or it would be deleted and then kept.
void OVQuireText::SetEmbeddedRefMsgHandler(OVEmbeddedRefMsgHandler* handler)
{
    if (handler == mMsgHandler)
        return;
    delete mMsgHandler;
    mMsgHandler = handler;
}

bool OVQuireText::IsPrinting() const
{
    return (quire_get_attributes(GetQuireRef()) & kTextPrintingAttribute) != 0;
}

// The value is the space the engine leaves between pages repeated
// downwards: the page view shows it as the gap between one page and the next.
std::int32_t OVQuireText::GetDocumentInfoValue() const
{
    quire_doc_info info{};
    quire_get_doc_info(GetQuireRef(), &info);
    return info.f10;
}

void OVQuireText::SetDocumentInfoValue(std::int32_t value)
{
    quire_doc_info info{};
    quire_get_doc_info(GetQuireRef(), &info);
    // An unchanged value returns before the engine is called, which spares a needless redraw.
    if (info.f10 == value)
        return;
    info.f10 = value;
    quire_set_doc_info(GetQuireRef(), &info, false, GetDrawMode(kDrawBits));
}

// Answers null both for a document without a wrapper and for a wrapper that is not a text of this
// class.
OVQuireText* OVQuireText::FromDocument(quire_document_ref document)
{
    OVQuireWrapper* wrapper = OVQuireWrapper::FromDocument(document);
    return wrapper ? wrapper->AsQuireText() : nullptr;
}

void OVQuireText::PrepareDisplay()
{
    if (mDisplay && !IsLocked())
        mDisplay->PrepareToDraw();
}

// During a hold, the two view notices are kept once each, in order of first arrival; others go out
// at once. Names are compared by content, but the list keeps the bare pointer, so the characters
// must outlive the hold.
void OVQuireText::PostNotification(const char* name)
{
    if (mViewNoticeHolds > 0) {
        const std::string_view notice(name);
        if (notice == kFontChangedNotification || notice == kCheckMaxScrollNotification) {
            const auto same = [notice](const char* held) { return notice == held; };
            if (std::none_of(mHeldViewNotices.begin(), mHeldViewNotices.end(), same))
                mHeldViewNotices.push_back(name);
            return;
        }
    }
    // The sender is the address of the OVTextInterface part, which can differ from this; observers
    // must match against that same pointer.
    OVNotificationCenter::Instance()->Post(
        name, static_cast<const void*>(static_cast<OVTextInterface*>(this)));
}

void OVQuireText::HoldViewNotices()
{
    ++mViewNoticeHolds;
}

// With two holds, the first release just lowers the count to 1 and its post argument is ignored;
// the second decides whether the kept notices are posted or dropped. A release without a hold does
// nothing.
void OVQuireText::ReleaseViewNotices(bool post)
{
    if (mViewNoticeHolds == 0 || --mViewNoticeHolds > 0)
        return;
    // The list is taken out and emptied before posting, so an observer that starts a new hold
    // cannot disturb this loop.
    const std::vector<const char*> held = std::move(mHeldViewNotices);
    mHeldViewNotices.clear();
    if (post)
        for (const char* name : held)
            PostNotification(name);
}
