#pragma once

#include "OVGenericPoint.h"
#include "OVGenericRect.h"
#include "OVRulerClient.h"
#include "OVSocket.h"
#include "OVSpellCheckedTextPane.h"
#include "OVTextDisplay.h"
#include "OVThesaurusTextPane.h"

#include <memory>

class OMQuireTextView;
class OVKey;
class OVKeyEvent;
class OVQuireText;
class QPainter;

// The Qt half of one pane of a text: the object behind one OMQuireTextView.
// It binds the view's back buffer to the text while the text draws, keeps
// the view's drawing focus while the engine works, answers focus and bounds
// questions, blinks the caret in the focused view of the active window,
// serves the ruler and turns the view's key calls into key events. The text
// is held weakly: once it is gone every operation does nothing.
class OMQuireTextPP : public OVSocket<OVQuireText>,
                      public OVRulerClient,
                      public OVTextDisplay,
                      public OVSpellCheckedTextPane,
                      public OVThesaurusTextPane
{
public:
    // Function keys 1 to 4 and the commands they run.
    static constexpr int kUndoCommand = 11;
    static constexpr int kCutCommand = 12;
    static constexpr int kCopyCommand = 13;
    static constexpr int kPasteCommand = 14;

    // Caret states around typed text.
    static constexpr int kCaretStateBeforeTyping = 3;
    static constexpr int kCaretStateAfterTyping = 6;

    // The view is not owned; it owns the pane.
    explicit OMQuireTextPP(OMQuireTextView* view);
    // A pane without a view: it draws nowhere and is never focused.
    OMQuireTextPP();
    ~OMQuireTextPP() override;

    // Plugs the text (or unplugs the pane for an empty pointer) and gives
    // the pane an engine mouse listener for it.
    void Plug(const std::weak_ptr<OVQuireText>& text) override;
    // The text object a text interface belongs to; nothing for another kind
    // of text.
    void Plug(const std::weak_ptr<OVTextInterface>& text);
    virtual void RegisterNotifications();

    // "Appearance Changed" synchronises the selection; the rest as any
    // text display.
    void Notify(const OVNotification& notification) override;
    // The view has its window's keyboard focus.
    bool IsFocused() override;
    using OVTextDisplay::MouseDown;
    using OVTextDisplay::MouseUp;
    void MouseDragged(const OVMouseEvent& event) override;
    OVTextInterface* GetTextInterface() override;
    OVGenericRect<int> GetViewBounds() override;
    void Invalidate() override;
    OVGenericPoint<int> GetScrollPosition() override;
    void SetScrollPosition(const OVGenericPoint<int>& point) override;
    void ScrollPositionDidChange() override;
    // The view's frame on the screen.
    OVGenericRect<int> GetScreenFrame() const;

    // ---- Ruler client ----

    std::int32_t GetScale() const override;
    OVParagraphDesc GetParagraphSpec(const OVRangeSpec& range) const override;
    // Posts "Text Changed" and lets the engine draw.
    void SetParagraphSpec(const OVParagraphSpec& spec, const OVRangeSpec& range) override;
    OVGenericRect<int> GetPageRect() const override;
    std::vector<OVTabstop> GetTabstops(const OVRangeSpec& range) const override;
    void SetTabstop(const OVTabstop& tab, const OVRangeSpec& range) override;
    double GetRulerSpacing(const OVRangeSpec& range) const override;
    // The scroll position, the extents set from the text as laid out (a
    // reader that needs them whole lays the text out to its end first).
    OVGenericPoint<int> GetDocumentScrollPosition() override;
    void ShowGuide(int x) override;
    void HideGuide() override;
    void RulerDoubleClicked(int what) override;
    bool IsActive() const override;
    bool IsReadOnly() const override;
    // The pane and its text.
    std::vector<const void*> GetRulerSenders() const override;

    // ---- Scrolling ----

    void ScrollAlongAxis(int amount, bool vertical);
    void ScrollToCoordinate(bool vertical, int value);

    // ---- Drawing ----

    OVPaintSurface GetPaintSurface() override;
    // The caret blink, only in the focused view of the active window.
    void DoPeriodicAction() override;
    // Raises the view's window and gives the view the keyboard focus.
    void Focus() override;
    void BindPaintSurface() override;
    OVGenericRect<int> ConvertRect(const OVGenericRect<int>& rect) override;
    OVScrollable* GetScrollable() override;
    OVUndoable* GetUndoable() override;
    OVKeyListener* GetKeyListener() override;
    void PrepareToDraw() override;
    void FinishDrawing() override;
    void BeginDrawPass() override;
    void EndDrawPass() override;

    // ---- What the view calls ----

    // A named key, or one byte of typed text as a character key; answers
    // whether it was handled. Refuses control characters and every key
    // without a text.
    bool KeyDown(const OVKey& key);
    // An editing action that came with modifiers (the view's flags).
    bool KeyDownWithModifiers(const OVKey& key, unsigned modifierFlags);
    using OVTextDisplay::KeyDown;
    // The engine's caret state of the text, with the view's focus locked.
    void SetCursorState(int mode);
    // Lets the engine draw what it has pending.
    void FlushDrawing();
    // Only while the application is active; a context click asks the view
    // for its context menu at the window point and leaves the selection.
    void MouseDown(const OVMouseEvent& event, const OVGenericPoint<int>& windowPoint);
    void MouseUp(const OVMouseEvent& event) override;
    // Draws the text into the view's buffer with this pane's selection,
    // only what meets the area (in the view's coordinates).
    void DrawText(const OVGenericRect<int>& area);
    // The ruler's guide over the view, when one is shown.
    void DrawGuide(QPainter& painter) const;
    int GetGuidePosition() const { return mGuidePosition; }
    // Makes the text take this pane's state again.
    void Resync();
    void ScrollToSelectionLocked();
    // The text's selection as this pane's, without any notification.
    void CacheSelection();

    // The plugged text while it lives; null otherwise.
    OVQuireText* GetQuireText() const;
    bool HasText() const;
    OMQuireTextView* GetView() const { return mView; }

private:
    bool RunKey(OVKeyEvent& event);
    bool HandleFunctionKey(const OVKeyEvent& event);
    bool RunUndoIfEnabled();
    static bool IsApplicationActive();
    const void* PaneSender() const;

    OMQuireTextView* mView;
    int mGuidePosition;
    OVGenericPoint<int> mScrollPosition;
    // Nesting of PrepareToDraw and FinishDrawing.
    int mDrawDepth = 0;
};
