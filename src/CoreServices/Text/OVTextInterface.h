#pragma once

#include "OVGenericRange.h"
#include "OVGenericRect.h"
#include "OVParagraphIterator.h"
#include "OVRangeSpec.h"
#include "OVSubject.h"
#include "OVTextPosition.h"

#include <cstdint>
#include <string>

class OVDrawPrepMgr;
class OVFontDesc;
class OVFontSpec;
class OVGraphics;
class OVKey;
class OVMemObject;
class OVMouseListener;
class OVPaintSurface;
class OVParagraphDesc;
class OVParagraphSpec;
class OVStyleSheetID;

// The text that panes, commands, processors and dialogs work on, whatever
// object holds it. Ranges are range specifications resolved against this
// text; offsets count bytes (Mac OS Roman) from 0 and ranges are half-open.
// The text is the sender of the notifications it posts.
class OVTextInterface : public OVSubject
{
public:
    // Units of MoveSelection.
    static constexpr std::int32_t kMoveByCharacter = 0;
    static constexpr std::int32_t kMoveByLine = 1;
    static constexpr std::int32_t kMoveByWord = 2;
    static constexpr std::int32_t kMoveToLineBoundary = 3;
    static constexpr std::int32_t kMoveToTextBoundary = 6;

    // The scale GetScale answers for actual size.
    static constexpr std::int32_t kActualSizeScale = 1000;

    OVTextInterface() = default;
    ~OVTextInterface() override;

    // The text belongs to a secure document.
    virtual bool IsSecure() const = 0;
    virtual std::int32_t GetTextLength() const = 0;
    // applyCase applies each paragraph's upper- or lower-case attribute;
    // expandEmbedded replaces embedded objects by their text.
    virtual std::string GetText(const OVRangeSpec& range, bool applyCase,
                                bool expandEmbedded) const = 0;
    // Replaces the range with the bytes, with undo, and posts a text event.
    virtual void ReplaceText(const std::string& text, const OVRangeSpec& range, bool keepFont,
                             bool show) = 0;
    // The byte at the offset with the case attribute applied; a blank at the
    // end of the text or where there is nothing.
    virtual char GetCharAt(std::int32_t offset) const = 0;
    // Deletes with undo; posts "Selection Changed" when the selection
    // overlapped the range, then "Text Changed".
    virtual void DeleteText(const OVRangeSpec& range) = 0;
    // Replaces the range with the whole content, text and formats, of another
    // text; answers the inserted range.
    virtual OVGenericRange<int> InsertTextObject(OVTextInterface& source,
                                                 const OVRangeSpec& range) = 0;
    // A field is valid only where it is the same over the whole range.
    virtual OVFontDesc GetFontDesc(const OVRangeSpec& range) const = 0;
    // Applies each valid field; recordUndo 0 applies without undo. Answers
    // whether anything changed.
    virtual bool ApplyFontDesc(const OVFontDesc& desc, const OVRangeSpec& range,
                               std::int32_t recordUndo) = 0;
    // Valid flags where the format is uniform; the base answers a
    // description with every flag cleared.
    virtual OVParagraphDesc GetParagraphDesc(const OVRangeSpec& range) const;
    // Applies only what differs from the current format.
    virtual void SetParagraphSpec(const OVParagraphSpec& spec, const OVRangeSpec& range) = 0;
    virtual OVStyleSheetID GetStyleSheetID(const OVRangeSpec& range) const = 0;
    // A null style-sheet id in the paragraph spec adds new styles and stores
    // their ids back into it; otherwise the existing paragraph style is
    // updated, and its character style too when updateExisting is set.
    virtual void DefineStyleSheet(const OVFontSpec& font, OVParagraphSpec& paragraph,
                                  bool updateExisting) = 0;
    // Applies the style sheet to the whole paragraph holding the position,
    // its closing return included.
    virtual void ApplyStyleSheetToParagraph(const OVStyleSheetID& styleSheet,
                                            const OVTextPosition& position,
                                            bool keepLineBreaks) = 0;
    // A graphics object bound to the text.
    virtual OVGraphics GetGraphics() = 0;
    virtual OVGenericRange<int> GetRange(const OVRangeSpec& range) const = 0;
    virtual std::int32_t GetOffset(const OVTextPosition& position) const = 0;
    // With show and an empty range the caret is made visible.
    virtual void SetSelection(const OVRangeSpec& range, bool show) = 0;
    // Moves or extends the selection by a unit (the kMove... constants).
    virtual bool MoveSelection(std::int32_t unit, bool forward, bool extend) = 0;
    // Negative distances extend backwards.
    virtual void ExtendSelectionBy(std::int32_t distance, bool useTracking) = 0;
    // Bounds of the paint surface; the base answers the empty rectangle.
    virtual OVGenericRect<int> GetViewBounds() const;
    virtual void InvalidateView() = 0;
    // The display line holding the position; scrolled subtracts the scroll
    // position, scaled applies the scale. The base answers the empty
    // rectangle.
    virtual OVGenericRect<int> GetLineRect(bool scrolled, bool scaled,
                                           const OVTextPosition& position) const;
    // The character rectangle, scrolled and scaled.
    virtual OVGenericRect<int> GetCharRect(const OVTextPosition& position) const;
    // The base answers the empty rectangle.
    virtual OVGenericRect<int> GetCharRect(bool scrolled, bool scaled,
                                           const OVTextPosition& position) const;
    // While the lock level is above 0 the text does not draw.
    virtual void Lock() = 0;
    // Redraws when the level reaches 0 and refresh is set.
    virtual void Unlock(bool refresh) = 0;
    virtual bool IsLocked() const = 0;
    virtual OVPaintSurface GetPaintSurface() const = 0;
    virtual void SetPaintSurface(const OVPaintSurface& surface, std::int32_t flags) = 0;
    virtual OVDrawPrepMgr* GetDisplay() const = 0;
    virtual void SetDisplay(OVDrawPrepMgr* display) = 0;
    // The base ignores the listener.
    virtual void SetMouseListener(OVMouseListener* listener);
    // Switches the selection highlight on or off.
    virtual void SetActive(bool active) = 0;
    virtual bool IsActive() const = 0;
    // Pastes clipboard data held in memory; answers the pasted range.
    virtual OVGenericRange<int> PasteMemory(OVMemObject& memory, const OVRangeSpec& range) = 0;
    // Replaces the range, leaves the caret after the new text and scrolls
    // it into view; answers the inserted range.
    virtual OVGenericRange<int> InsertString(const std::string& text, const OVRangeSpec& range) = 0;
    virtual bool GetShowInvisibles() const = 0;
    virtual void SetShowInvisibles(bool show) = 0;
    // One idle step (caret blinking) while active; the base does nothing.
    virtual void Idle();
    // Typing entry point; the base does nothing.
    virtual void KeyDown(const OVKey& key);
    // Thousandths of actual size (kActualSizeScale).
    virtual std::int32_t GetScale() const = 0;
    virtual void SetScale(std::int32_t scale) = 0;
    virtual bool GetUsesSmartQuotes() const = 0;
    virtual void SetUsesSmartQuotes(bool uses) = 0;
    // Marks the text blocks of the range for new line layout.
    virtual void InvalidateRange(const OVRangeSpec& range) = 0;
    // Lays out the whole text and answers the extent of its last block; the
    // base answers 0.
    virtual std::int32_t MeasureLayoutExtent();

    // The paragraph holding the position.
    OVParagraphIterator ParagraphAt(const OVTextPosition& position);
    // The end of a walk over the paragraphs.
    OVParagraphIterator ParagraphsEnd();
    // The paragraph with index n counted from 0, or {0x7FFFFFFF, 0} when
    // the text has fewer paragraphs.
    OVGenericRange<int> GetParagraphRangeByIndex(std::int32_t n);

protected:
    OVTextInterface(const OVTextInterface&) = default;
    OVTextInterface& operator=(const OVTextInterface&) = default;
};
