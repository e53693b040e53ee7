#pragma once

#include "OVDrawPrepMgr.h"
#include "OVEdit.h"
#include "OVGenericPoint.h"
#include "OVGenericRange.h"
#include "OVGenericRect.h"
#include "OVGraphics.h"
#include "OVTextPane.h"
#include "QuireLink.h"

#include <cstdint>
#include <memory>
#include <string>

class OVCommandUIObject;
class OVFontSpec;
class OVKey;
class OVKeyEvent;
class OVQuireCmdHandler;
class OVQuireText;
class OVRangeSpec;
class OVScrollable;
class OVTextInterface;

// A small framed field that edits a little rich text of its own: a scene
// summary, a navigator field. It keeps its font uniform, turns web and mail
// addresses into links that open when clicked, and a single-line field
// grows sideways with its text instead of wrapping. What happens is told to
// the host through the field's own dispatcher: "Edit Modified" after each
// typed key, "Edit Escape Key Pressed", "Edit Lose Focus" and the Tab
// message. The host view class lays the field out (UpdateBounds) and gives
// it its surface.
class OVQuireTextEdit : public OVEdit, public OVDrawPrepMgr, public OVTextPane
{
public:
    static constexpr const char* kEditModifiedMessage = "Edit Modified";
    static constexpr const char* kEscapeKeyMessage = "Edit Escape Key Pressed";
    static constexpr const char* kLoseFocusMessage = "Edit Lose Focus";

    // A single-line field never wraps narrower than this.
    static constexpr int kMinimumSingleLineWidth = 1000;

    // Owns a new text (no undo manager, no listener), a mouse listener for
    // it and a command handler over it; the field is multi-line until Setup
    // says otherwise.
    explicit OVQuireTextEdit(int tag);
    ~OVQuireTextEdit() override;

    OVQuireTextEdit(const OVQuireTextEdit&) = delete;
    OVQuireTextEdit& operator=(const OVQuireTextEdit&) = delete;

    // The whole text, embedded objects left out.
    std::string GetText() const override;
    // Replaces the text; every web or mail address in it becomes a link,
    // the caret goes to the start.
    void SetText(const std::string& text) override;
    OVTextInterface* GetTextInterface() override;
    OVScrollable* GetScrollable() override;
    void ScrollToSelection() override;
    // An engine click at the view point.
    virtual void ClickAt(const OVGenericPoint<int>& point);
    // Lays the field out for the host view (through SetBounds).
    virtual void UpdateBounds(const OVGenericRect<int>& bounds) = 0;
    virtual bool IsMultiLine() const;
    virtual OVQuireText* GetQuireText() const;

    // Stores the line mode, sets the text (links included), then lays the
    // field out in the bounds.
    void Setup(const OVGenericRect<int>& bounds, const std::string& text, bool multiLine);

    int GetTag() const { return mTag; }
    OVGenericRange<int> GetSelection() const;
    void Select(const OVRangeSpec& range, bool show);

    // The text becomes active and draws through this field.
    void Activate();
    // The display goes, then the text is inactive.
    void Deactivate() override;

    void SendLoseFocus();
    void SendEscape();
    void SendTabKey(bool shift);

    // Arrow and page keys, through the pane's key-handler factory.
    void HandleNavigationKey(const OVKeyEvent& event);
    // Any other key but Tab and Escape. Enter does nothing in a single-line
    // field. The key keeps the text's font uniform, widens a single-line
    // field's wrap to fit, and is reported as "Edit Modified".
    void TypeKey(const OVKey& key);
    // Selects and shows the word under the view point.
    void SelectWordAtPoint(const OVGenericPoint<int>& point);
    // With the caret hidden: an active field is filled white and its text
    // drawn; then the bevelled frame.
    void Draw(OVGraphics& graphics, bool active);
    // The clipboard's plain text over the selection, in the field's font.
    void Paste();
    // Paste is the field's own; any other id is a text pane command.
    bool ExecuteCommand(int commandId);
    // A field has no undo: Undo and Redo are disabled (with their "nothing
    // to undo" titles unless the application keeps command titles).
    bool ValidateCommand(OVCommandUIObject& item);
    // The whole text in this font.
    void SetFont(const OVFontSpec& spec);
    // Inside a text lock: the bounds go to the host, the text is laid out
    // for them and scrolled to the selection.
    void SetBounds(const OVGenericRect<int>& bounds);

    OVQuireCmdHandler* GetCmdHandler() const { return mCmdHandler.get(); }

protected:
    // The bounds handed to the host; host views that own their frame leave
    // it empty.
    virtual void SetFrame(const OVGenericRect<int>& bounds);
    // The graphics text is measured on; the text's own by default.
    virtual OVGraphics CreateGraphics();

private:
    // Wrap rectangle and surface for the bounds.
    void LayOutForBounds(const OVGenericRect<int>& bounds);
    // The width of the whole text in the font, on the field's graphics.
    int MeasureTextWidth(const OVFontSpec& spec);

    // A click that leaves the caret strictly inside a link opens its target.
    static void LinkProc(quire_document_ref document, quire_link* link, std::int16_t verb,
                         std::int32_t offset, const char* name);

    std::unique_ptr<OVQuireText> mText;
    bool mMultiLine;
    std::unique_ptr<OVQuireCmdHandler> mCmdHandler;
    int mTag;
};
