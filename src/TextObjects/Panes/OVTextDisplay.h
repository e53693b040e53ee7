#pragma once

#include "OVDisplayPane.h"
#include "OVDrawPrepMgr.h"
#include "OVFontDesc.h"
#include "OVGenericPoint.h"
#include "OVGenericRange.h"
#include "OVGenericRect.h"
#include "OVObserver.h"
#include "OVPaintSurface.h"
#include "OVTextPane.h"
#include "OVUndoable.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class OVCommandUIObject;
class OVKeyListener;
class OVMemObject;
class OVTextPaneCommandFactory;

// The cross-platform half of one pane of a text. A text may show in several
// panes at once (the halves of a split window): each pane keeps its own
// selection, typing font and paint surface and gives them to the text
// before the text draws in it. Keys go to key handlers, menu commands to the
// pane's command factory; only the focused pane follows the text's
// notifications, but for a change of the text, which every pane redraws.
// The platform pane supplies the view: bounds, focus, redrawing and the
// paint surface.
class OVTextDisplay : public OVDrawPrepMgr,
                      public OVDisplayPane,
                      public OVObserver,
                      public OVUndoable,
                      public OVTextPane
{
public:
    // The undo kinds of a drop and of a replacement by a dialog.
    static constexpr int kUndoDrop = 14;
    static constexpr int kUndoReplaceSelection = 18;

    OVTextDisplay();
    // Posts "Text Pane Destroyed" and takes back every registration.
    ~OVTextDisplay() override;

    // ---- Drawing ----

    OVPaintSurface GetPaintSurface() override = 0;
    // Saves the text's surface and binds this pane's; outside tracking the
    // text also takes this pane's selection and active state.
    void PrepareToDraw() override;
    // Gives the text the surface it had before PrepareToDraw.
    void FinishDrawing() override;
    // The outermost draw session; nothing here.
    void BeginDrawPass() override;
    void EndDrawPass() override;

    // ---- Selection and scrolling ----

    // Gives the text the range and caches it, announced.
    void SetSelection(const OVRangeSpec& range, bool show) override;
    virtual OVGenericPoint<int> GetScrollPosition() = 0;
    virtual void ScrollPositionDidChange() = 0;
    void ScrollToSelection() override;
    void ScrollByUnits(std::int32_t h, std::int32_t v) override;
    // The caret's character rectangle lies wholly inside the view.
    virtual bool IsCaretVisible();
    // Before the scroll position follows the text's; nothing here.
    virtual void ScrollPositionChanging();
    // Takes the text's selection into the cache, announces a change and
    // redraws when it shrank. 0 without a text, else 1.
    virtual int SyncSelection();
    // The text's scroll position to SetScrollPosition.
    virtual void SyncScrollPosition();
    // Redraws the whole view.
    virtual void Invalidate() = 0;
    bool IsFocused() override = 0;
    void Notify(const OVNotification& notification) override;
    // Makes this pane the one the text draws in, with its selection and
    // typing font; posts "Pane Activated".
    void Activate() override;
    // To the text's key listener; answers whether it took the key.
    bool KeyDown(const OVKeyEvent& event) override;
    OVUndoMgr* GetUndoMgr() override;
    std::unique_ptr<OVUndoObject> CreateUndoObject(int commandId) override;
    OVScrollable* GetScrollable() override = 0;
    // The caret's top less the view's top.
    virtual std::int32_t GetCaretTop();
    // Gives the text this pane's surface.
    virtual void BindPaintSurface() = 0;
    virtual OVUndoable* GetUndoable() = 0;
    virtual OVKeyListener* GetKeyListener() = 0;
    // Hooks: after an announced selection change, after "Text Changed".
    virtual void SelectionDidChange(const OVGenericRange<int>& oldRange);
    virtual void TextDidChange();
    // The one cached selection.
    std::vector<OVGenericRange<int>> GetSelectedRanges() override;
    // Selects the first range and scrolls it into view; an empty list does
    // nothing.
    void SelectRanges(const std::vector<OVGenericRange<int>>& ranges) override;

    // ---- Mouse ----

    // To the mouse listener, then the selection is synchronised; tracking
    // lasts from the button down to the button up.
    OVMouseListener* MouseDown(const OVMouseEvent& event) override;
    void MouseDragged(const OVMouseEvent& event) override;
    void MouseUp(const OVMouseEvent& event) override;

    // ---- The rest ----

    // The pane's own selection; one that does not hold the text's has moved
    // with the edits made through another pane since.
    const OVGenericRange<int>& GetSelection() const;
    // Takes the factory; the previous one is deleted.
    void SetCommandFactory(OVTextPaneCommandFactory* factory);
    OVTextPaneCommandFactory* GetCommandFactory() const { return mCommandFactory.get(); }
    // The typing font kept for this pane.
    void SetFontDesc(const OVFontDesc& desc);
    const OVFontDesc& GetFontDesc() const { return mFontDesc; }
    // The command for the item's tag: its UpdateUI, false for none.
    bool UpdateCommand(OVCommandUIObject& item);
    // The command for the id: its Execute, false for none.
    bool ExecuteCommand(int commandId);
    // The key through a handler from the key-handler factory; answers
    // whether the handler took it.
    bool HandleKeyEvent(const OVKeyEvent& event);
    // Follows the text's notifications; the view calls it once it has
    // plugged the text in.
    void StartObserving();
    // Replaces the cached selection keeping its font, as one undo step.
    void ReplaceSelection(const std::string& text, bool show);
    // The drop of a drag at the offset: the scrap in data, else the plain
    // text. A move within the same view (fromSameView, not keepSource)
    // takes the dragged selection away first; a drop inside the dragged
    // selection does nothing.
    void ReceiveDrop(int offset, bool fromSameView, bool keepSource, OVMemObject* data,
                     const std::string* text);
    void ScrollToShow(int mode, const OVRangeSpec& range);
    void ScrollRectIntoView(const OVGenericRect<int>& rect, const OVRangeSpec& range);
    void ScrollBy(std::int32_t dx, std::int32_t dy);
    void UpdateAll();
    bool IsTracking() const { return mTracking; }
    void SetTracking(bool tracking) { mTracking = tracking; }
    bool IsOpening() const { return mOpening; }

protected:
    // For the platform pane's destructor, while the text still lives: the
    // text stops drawing through this pane and using its mouse listener.
    void DetachFromText();
    // Caches the text's range as the selection without any announcement.
    void CacheSelection(const OVGenericRange<int>& range) { mSelection = range; }

private:
    // The outermost PrepareToDraw.
    void Prepare();
    // Caches the range; announces a change and redraws after a shrink.
    void TakeSelection(const OVGenericRange<int>& range);
    // A pane that does not hold the text's selection moves its own with the
    // edits made through another pane since it took it.
    void FollowEdits();
    void ReportScrollPosition();
    // No other pane of the text is the one it draws in.
    bool HoldsTheTextsSelection();
    const void* PaneSender() const;

    OVGenericRange<int> mSelection;
    // The text's edit journal's mark when the selection was taken or last
    // followed.
    std::uint64_t mSelectionMark = 0;
    // The selection when a document began opening, to announce a change at its end.
    OVGenericRange<int> mSelectionBeforeOpening;
    bool mTracking;
    std::unique_ptr<OVTextPaneCommandFactory> mCommandFactory;
    // Empty until the first PrepareToDraw.
    std::optional<OVPaintSurface> mSavedSurface;
    // The text's selection that this pane, drawing without the focus,
    // replaced by its own until FinishDrawing.
    std::optional<OVGenericRange<int>> mDisplacedSelection;
    OVFontDesc mFontDesc;
    bool mOpening;
    // The text asks for preparation again from inside the preparation (its
    // selection and activation draw); only the outermost pair counts.
    int mPrepareDepth = 0;
};
