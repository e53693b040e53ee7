#pragma once

#include "OVGenericRange.h"

#include <cstdint>
#include <string>

class OVColor;
class OVCommandUIObject;
class OVQuireText;
class OVQuireWrapper;

// The Format menu, the font and size menus and the style toolbar acting on
// one text's selection. Views build one on the stack per action or menu
// validation. Each change reports its usage event before it touches the
// text and is one undo step of its own kind.
class OVQuireCmdHandler
{
public:
    // Style bits of the font descriptions.
    static constexpr std::int32_t kPlain = 0;
    static constexpr std::int32_t kBold = 1;
    static constexpr std::int32_t kItalic = 2;
    static constexpr std::int32_t kUnderline = 4;
    static constexpr std::int32_t kAllCaps = 0x8000;

    // Paragraph values.
    static constexpr std::int32_t kAlignLeft = 0;
    static constexpr std::int32_t kAlignCenter = 1;
    static constexpr std::int32_t kAlignRight = 2;
    static constexpr std::int32_t kAlignFull = 3;
    static constexpr std::int32_t kSpacingSingle = 0;
    static constexpr std::int32_t kSpacingOneAndHalf = 0x18000;
    static constexpr std::int32_t kSpacingDouble = 0x20000;
    static constexpr std::int32_t kLeadingVeryTight = -2;
    static constexpr std::int32_t kLeadingTight = -1;
    static constexpr std::int32_t kLeadingRegular = 0;
    static constexpr std::int32_t kLeadingLoose = 1;

    // The undo kinds of the changes.
    static constexpr int kUndoFont = 5;
    static constexpr int kUndoSize = 6;
    static constexpr int kUndoStyle = 7;
    static constexpr int kUndoAlignment = 8;
    static constexpr int kUndoSpacing = 9;
    static constexpr int kUndoLeading = 10;
    static constexpr int kUndoColor = 15;
    static constexpr int kUndoPageBreak = 19;
    static constexpr int kUndoToggleCase = 21;
    static constexpr int kUndoSpaceBefore = 22;

    // Menu item tags the handler validates itself.
    static constexpr int kSelectionTag = 1405;
    static constexpr int kBoldTag = 402;
    static constexpr int kEditableSelectionTag = 5012;
    static constexpr int kAlwaysEnabledTag = 1451;

    // Check marks and style toggles read at most this many characters.
    static constexpr std::int32_t kExamineLimit = 10000;

    // The text must be an OVQuireText; anything else throws OVException.
    explicit OVQuireCmdHandler(OVQuireWrapper* text);
    virtual ~OVQuireCmdHandler();

    OVQuireCmdHandler(const OVQuireCmdHandler&) = delete;
    OVQuireCmdHandler& operator=(const OVQuireCmdHandler&) = delete;

    // ---- Changes ----

    // 0 makes the selection plain; other bits are removed when the
    // selection's common styles hold any of them, else added.
    void SetStyle(std::int32_t bits);
    void SetBold() { SetStyle(kBold); }
    void SetItalic() { SetStyle(kItalic); }
    void SetUnderline() { SetStyle(kUnderline); }
    void SetAllCaps() { SetStyle(kAllCaps); }
    // The size as decimal text.
    void SetFontSize(const std::string& size);
    // Asks for a size from 1 to 200.
    void SetOtherFontSize();
    void ShowFontDialog();
    void ToggleCase();
    void ToggleInvisibles();
    // Turns the new-page flag of the selection's first paragraph around.
    void InsertPageBreak();
    void SetSpaceBefore(std::int32_t lines);
    // Asks for a count of lines from 0 to 30.
    void SetOtherSpaceBefore();
    void SetLeading(std::int32_t leading);
    void SetLeadingLoose() { SetLeading(kLeadingLoose); }
    void SetLeadingRegular() { SetLeading(kLeadingRegular); }
    void SetLeadingTight() { SetLeading(kLeadingTight); }
    void SetLeadingVeryTight() { SetLeading(kLeadingVeryTight); }
    void SetSpacing(std::int32_t spacing);
    void SetSpacingDouble() { SetSpacing(kSpacingDouble); }
    void SetSpacingOneAndHalf() { SetSpacing(kSpacingOneAndHalf); }
    void SetSpacingSingle() { SetSpacing(kSpacingSingle); }
    void SetAlignment(std::int32_t alignment);
    void SetAlignLeft() { SetAlignment(kAlignLeft); }
    void SetAlignCenter() { SetAlignment(kAlignCenter); }
    void SetAlignRight() { SetAlignment(kAlignRight); }
    void SetAlignFull() { SetAlignment(kAlignFull); }
    // The clipboard's plain text over the selection.
    void PasteText();

    // ---- Validation ----

    void UpdateStyle(OVCommandUIObject& item, std::int32_t bits) const;
    void UpdateFont(OVCommandUIObject& item, const std::string& name) const;
    void UpdateFontSize(OVCommandUIObject& item, std::int32_t size) const;
    void UpdateTextColor(OVCommandUIObject& item, const OVColor& color) const;
    void UpdateHighlightColor(OVCommandUIObject& item, const OVColor& color) const;
    // Marks rather than checks the item.
    void UpdateSpaceBefore(OVCommandUIObject& item, std::int32_t lines) const;
    // The caller decides whether the item is enabled.
    void UpdateOtherSpaceBefore(OVCommandUIObject& item) const;
    void UpdatePageBreak(OVCommandUIObject& item) const;
    void UpdateLeading(OVCommandUIObject& item, std::int32_t leading) const;
    void UpdateSpacing(OVCommandUIObject& item, std::int32_t spacing) const;
    void UpdateAlignment(OVCommandUIObject& item, std::int32_t alignment) const;
    void UpdateInvisibles(OVCommandUIObject& item) const;
    void UpdateHasSelection(OVCommandUIObject& item) const;
    void UpdateEditableSelection(OVCommandUIObject& item) const;
    void UpdateEditable(OVCommandUIObject& item) const;
    // The items the handler knows by tag; false leaves the item to the
    // caller.
    bool UpdateCommand(OVCommandUIObject& item) const;

    // The usage-event name of a style change; empty for bits with none.
    static std::string StyleEventName(std::int32_t bits);

protected:
    OVQuireText& GetText() const { return *mText; }

private:
    // The selection, cut to its first kExamineLimit characters.
    OVGenericRange<int> GetExaminedRange() const;
    std::int32_t GetSelectionSpaceBeforeLines() const;
    // Posts "Text Changed" with the text as sender.
    void PostTextChanged() const;

    OVQuireText* mText;
};
