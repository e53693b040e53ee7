#pragma once

#include "OVKeyListener.h"
#include "OVPaintSurface.h"
#include "OVPlug.h"
#include "OVQuireData.h"
#include "OVQuireWrapper.h"
#include "OVScrollable.h"
#include "OVTextInterface.h"
#include "OVUndoable.h"

#include <cstdint>
#include <memory>
#include <string>

class OVAbstractParagraphDataMgr;
class OVEmbeddedRefMsgHandler;
class OVMouseListener;
class OVTextListener;
class OVUndoMgr;

// The editable text object: one engine document with the text interface,
// undo recording, keys, scrolling through its own scroller, a paint
// surface, a lock level that suspends drawing, text events to one listener
// and named notifications (sent from its OVTextInterface view).
class OVQuireText : public OVQuireWrapper,
                    public OVPlug<OVQuireText>,
                    public OVScrollable,
                    public OVTextInterface,
                    public OVUndoable,
                    public OVKeyListener
{
public:
    // Engine draw modes: drawing is switched off while the text is locked.
    static constexpr std::int16_t kDrawNone = 0;
    static constexpr std::int16_t kDrawBits = 1;

    OVQuireText(OVUndoMgr* undoManager, OVTextListener* listener);
    // A copy of the engine document.
    OVQuireText(quire_document_ref document, OVUndoMgr* undoManager, OVTextListener* listener);
    // Wraps the document; owned unless borrowed is non-zero. A borrowed
    // document keeps its hooks and fonts.
    OVQuireText(quire_document_ref document, int borrowed, OVUndoMgr* undoManager,
                OVTextListener* listener);
    // A copy of another text with its extra data; no undo, no listener.
    explicit OVQuireText(const OVQuireWrapper& other);
    ~OVQuireText() override;

    // Read and write hooks: events are suppressed while streaming, and the
    // settings bundle travels as the extra data.
    void BeforeWrite() override;
    void AfterWrite() override;
    void BeforeRead() override;
    void AfterRead() override;
    void ReadExtraData(OVIStream& stream) override;
    void WriteExtraData(OVOStream& stream) override;

    virtual OVAbstractParagraphDataMgr* GetParagraphDataMgr();

    // The offsets of both views of the text.
    char GetCharAt(std::int32_t offset) const override;
    OVGenericRange<int> GetRange(const OVRangeSpec& range) const override;
    std::int32_t GetOffset(const OVTextPosition& position) const override;

    // OVTextInterface.
    bool IsSecure() const override;
    std::int32_t GetTextLength() const override;
    std::string GetText(const OVRangeSpec& range, bool applyCase,
                        bool expandEmbedded) const override;
    void ReplaceText(const std::string& text, const OVRangeSpec& range, bool keepFont,
                     bool show) override;
    void DeleteText(const OVRangeSpec& range) override;
    OVGenericRange<int> InsertTextObject(OVTextInterface& source,
                                         const OVRangeSpec& range) override;
    OVFontDesc GetFontDesc(const OVRangeSpec& range) const override;
    bool ApplyFontDesc(const OVFontDesc& desc, const OVRangeSpec& range,
                       std::int32_t recordUndo) override;
    void SetParagraphSpec(const OVParagraphSpec& spec, const OVRangeSpec& range) override;
    OVStyleSheetID GetStyleSheetID(const OVRangeSpec& range) const override;
    void DefineStyleSheet(const OVFontSpec& font, OVParagraphSpec& paragraph,
                          bool updateExisting) override;
    void ApplyStyleSheetToParagraph(const OVStyleSheetID& styleSheet,
                                    const OVTextPosition& position, bool keepLineBreaks) override;
    OVGraphics GetGraphics() override;
    void SetSelection(const OVRangeSpec& range, bool show) override;
    bool MoveSelection(std::int32_t unit, bool forward, bool extend) override;
    void ExtendSelectionBy(std::int32_t distance, bool useTracking) override;
    OVGenericRect<int> GetViewBounds() const override;
    void InvalidateView() override;
    void Lock() override;
    // Never below 0; the last unlock with refresh redraws when shown.
    void Unlock(bool refresh) override;
    bool IsLocked() const override;
    OVPaintSurface GetPaintSurface() const override;
    void SetPaintSurface(const OVPaintSurface& surface, std::int32_t flags) override;
    OVDrawPrepMgr* GetDisplay() const override;
    void SetDisplay(OVDrawPrepMgr* display) override;
    void SetMouseListener(OVMouseListener* listener) override;
    void SetActive(bool active) override;
    bool IsActive() const override;
    OVGenericRange<int> PasteMemory(OVMemObject& memory, const OVRangeSpec& range) override;
    OVGenericRange<int> InsertString(const std::string& text, const OVRangeSpec& range) override;
    bool GetShowInvisibles() const override;
    void SetShowInvisibles(bool show) override;
    void KeyDown(const OVKey& key) override;
    std::int32_t GetScale() const override;
    void SetScale(std::int32_t scale) override;
    bool GetUsesSmartQuotes() const override;
    void SetUsesSmartQuotes(bool uses) override;
    void InvalidateRange(const OVRangeSpec& range) override;

    // OVUndoable.
    OVUndoMgr* GetUndoMgr() override;
    std::unique_ptr<OVUndoObject> CreateUndoObject(int kind) override;

    // OVScrollable: forwarded to the scroller.
    void ScrollToSelection() override;
    void ScrollToCaret() override;
    bool CanScroll() const override;
    void SetCanScroll(bool canScroll) override;
    bool CanAutoScroll() const override;
    void SetCanAutoScroll(bool canAutoScroll) override;
    void ScrollRangeIntoView(int mode, const OVRangeSpec& range) override;
    void ScrollByUnits(std::int32_t h, std::int32_t v) override;
    void ScrollBy(std::int32_t dx, std::int32_t dy) override;
    void ScrollRectIntoView(const OVGenericRect<int>& rect, const OVRangeSpec& range) override;
    OVGenericPoint<int> GetScrollPosition() const override;
    void ScrollTo(const OVGenericPoint<int>& point) override;
    void SetScrollPosition(const OVGenericPoint<int>& point) override;
    OVGenericPoint<int> GetScrollMax() const override;
    std::int32_t GetVerticalScrollStep() const override;
    std::int32_t GetHorizontalScrollStep() const override;

    // Redraws now: the whole paint surface is invalidated.
    virtual void Refresh();
    // Where an auto-scroll started; multi-page texts move on from there.
    virtual void AutoScrollToPoint(const OVGenericPoint<int>& point);
    // Collects the flags while the surface stays in one window and sends
    // them to the listener when a post comes from another window or
    // flushNow is 1.
    virtual void PostTextEvent(std::int32_t flags, std::int32_t flushNow);

    // The requested mode while unlocked, kDrawNone while locked.
    std::int16_t GetDrawMode(std::int16_t mode) const;
    void SetTextEventsEnabled(bool enabled);
    void SetReadOnly(bool readOnly) { mReadOnly = readOnly; }

    OVTextListener* GetTextListener() const { return mTextListener; }
    OVColor GetTextColor() const { return mData.mTextColor; }
    OVColor GetInvisiblesColor() const { return mData.mInvisiblesColor; }
    OVSpellCheckDocData* GetSpellCheckData() { return &mData.mSpellCheckData; }
    OVQuireData& GetQuireData() { return mData; }
    OVEmbeddedRefMsgHandler* GetEmbeddedRefMsgHandler() const { return mMsgHandler; }
    // Takes the handler; the previous one is deleted.
    void SetEmbeddedRefMsgHandler(OVEmbeddedRefMsgHandler* handler);
    bool IsPrinting() const;
    std::int32_t GetDocumentInfoValue() const;
    void SetDocumentInfoValue(std::int32_t value);
    unsigned GetCreationClock() const { return mCreationClock; }

    // The text that owns the engine document; null for none.
    static OVQuireText* FromDocument(quire_document_ref document);

private:
    void Construct();
    void SendTextEvent(std::int32_t flags);
    void ClearPendingEvents();
    // Engine attribute bits 0x1100 and the fourth doc-info word, set at
    // construction and after reading.
    void SetEngineDefaults();

    OVUndoMgr* mUndoMgr;
    OVDrawPrepMgr* mDisplay;
    OVEmbeddedRefMsgHandler* mMsgHandler;
    OVPaintSurface mPaintSurface;
    OVScrollable* mScroller;
    OVTextListener* mTextListener;
    OVQuireData mData;
    std::int32_t mLockLevel;
    std::int32_t mPendingFlags;
    OVNativeWindow mPendingWindow;
    unsigned mCreationClock;
    bool mReady;
    bool mReadOnly;
    OVMouseListener* mMouseListener;
};
