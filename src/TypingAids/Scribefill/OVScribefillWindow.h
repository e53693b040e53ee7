#pragma once

#include "OVGenericPoint.h"
#include "OVGenericRect.h"
#include "OVScribefillListItem.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The pop-up list of Scribefill: its rows and selection live here; a
// platform window shows them. Without one installed the list is kept but
// never seen, which is how the portable tests drive the manager.
class OVScribefillWindow
{
public:
    OVScribefillWindow() = default;
    OVScribefillWindow(const OVScribefillWindow&) = delete;
    OVScribefillWindow& operator=(const OVScribefillWindow&) = delete;
    virtual ~OVScribefillWindow() = default;

    // Up and Down walk the rows, wrapping; Return accepts through the
    // accept action. Always taken.
    bool HandleKey(int keyId);
    const std::vector<OVScribefillListItem>& GetItems() const { return mItems; }
    // Rows equal to the shown ones, names ignoring case but read as shown,
    // change nothing.
    void SetItems(const std::vector<OVScribefillListItem>& items);
    virtual bool IsVisible() const { return mVisible; }
    void SelectItem(int row);
    int GetSelectedRow() const { return mSelected; }
    // An empty row when none is selected.
    OVScribefillListItem GetSelectedItem() const;
    // The first row of exactly that name; row 0 when none has it.
    void SelectByName(const std::string& name);
    void SelectFirst() { SelectItem(0); }

    // Shows the rows with their top-left corner at anchor (screen
    // coordinates), as tall as the saved frame; a shown window only takes
    // the new title.
    virtual void Show(const std::string& title, const OVGenericPoint<int>& anchor,
                      const OVGenericRect<int>& saved);
    // Hands its frame to the frame keeper, to reopen there.
    virtual void Hide();

    // Show and Hide, with the idle text processing paused while it shows.
    // The caret's line, lineHeight tall, ends 5 above the anchor (0: no
    // caret line is known): a window that opens above it stays clear of it.
    void Open(const std::string& title, const OVGenericPoint<int>& anchor,
              const OVGenericRect<int>& saved, int lineHeight = 0);
    void Close();
    // A shown list follows its caret (the view scrolled): its corner to the
    // anchor, as Open places it, or out of sight while the caret's line is
    // scrolled out of the view. The list stays open either way.
    void Follow(const OVGenericPoint<int>& anchor, int lineHeight, bool caretShown);
    OVGenericPoint<int> GetAnchor() const { return mAnchor; }

    // The width for rows measuring widths: 119, or the widest plus a margin
    // when one is wider.
    static int WidthForRows(const std::vector<int>& widths);

    // Run for Return and for a click on a row.
    void SetAcceptAction(std::function<void()> accept) { mAccept = std::move(accept); }
    void Accept();
    void SetFrameKeeper(std::function<void(const OVGenericRect<int>&)> keeper)
    {
        mFrameKeeper = std::move(keeper);
    }

    // The platform's window; null gives this bare list.
    static void SetMaker(std::function<std::unique_ptr<OVScribefillWindow>()> maker);
    static std::unique_ptr<OVScribefillWindow> Make();

protected:
    // The platform reloads its rows or moves its selection.
    virtual void RowsChanged() {}
    virtual void SelectionChanged() {}
    void KeepFrame(const OVGenericRect<int>& frame)
    {
        if (mFrameKeeper)
            mFrameKeeper(frame);
    }
    void SetVisibleFlag(bool visible) { mVisible = visible; }
    // The caret line's height given to the last Open.
    int GetLineHeight() const { return mLineHeight; }
    // The platform moves its shown window to the anchor, or keeps it out of
    // sight.
    virtual void MoveTo(const OVGenericPoint<int>&, bool /*inSight*/) {}

private:
    std::vector<OVScribefillListItem> mItems;
    int mSelected = -1;
    bool mVisible = false;
    int mLineHeight = 0;
    OVGenericPoint<int> mAnchor;
    bool mCaretShown = true;
    std::function<void()> mAccept;
    std::function<void(const OVGenericRect<int>&)> mFrameKeeper;
};
