/*
 * Stands in for the platform side of the card and outline panes, so that their shared logic can
 * run over a real script without a window. FakeScenePane answers the base class's questions about
 * selection, cells and scrolling from public fields, which a test may set or read directly. Its
 * two subclasses fit those fields to cards and to outline rows. Scrolling to an item is only
 * recorded, while the plain scroll calls move the offset. Text editing goes through one
 * FakePaneEdit owned by the pane.
 */
#pragma once

// Scene panes over a real script whose platform half is a plain model: an
// ordered selection with an anchor, a grid of fixed cells, a scroll offset,
// and an engine-based edit of its own that the editable areas drive.

#include "OVIndexCardPane.h"
#include "OVOutlinePane.h"
#include "OVQuireTextEdit.h"
#include "QuireImageSurface.h"

#include <algorithm>
#include <vector>

// The edit a pane lays over a field: a surface of its own and the bounds it
// is given.
class FakePaneEdit : public OVQuireTextEdit
{
public:
    // Members are set up in the order they are declared, so mBounds and mImage already have their
    // values when Make() fills in mImage. Declared after mSurface, mImage would be reset to null.
    FakePaneEdit() : OVQuireTextEdit(7), mSurface(QuireImageSurface::Make(mBounds, &mImage)) {}

    void UpdateBounds(const OVGenericRect<int>& bounds) override
    {
        // Kept here as well for GetViewBounds(); the surface stays the one made at construction.
        mBounds = bounds;
        SetBounds(bounds);
    }
    bool IsReady() const override { return true; }
    OVPaintSurface GetPaintSurface() override { return mSurface; }
    void PrepareToDraw() override {}
    void FinishDrawing() override {}
    OVGenericRect<int> GetViewBounds() override { return mBounds; }
    OVGenericRect<int> ConvertRect(const OVGenericRect<int>& rect) override { return rect; }

    OVGenericRect<int> mBounds{0, 0, 400, 60};
    QuireImageSurface* mImage = nullptr;
    OVPaintSurface mSurface;
};

template <class Base> class FakeScenePane : public Base
{
public:
    // The script is observed only once Base is built. The "this->" is needed because Base is a
    // template parameter, whose members are not looked up by bare name.
    template <class... Args> explicit FakeScenePane(Args&&... args) : Base(args...)
    {
        this->ObserveScript(this->GetScript());
    }

    // ---- selection ----
    int GetCurrentScene() const override { return mSelection.empty() ? -1 : mSelection.back(); }
    std::vector<int> GetSelectedSceneIndexes() const override { return mSelection; }
    // An index already selected keeps its place but still becomes the anchor: adding 0 to {0, 2}
    // leaves scene 2 current and moves the anchor to 0.
    void AddToSelection(int index) override
    {
        if (std::find(mSelection.begin(), mSelection.end(), index) == mSelection.end())
            mSelection.push_back(index);
        mAnchor = index;
    }
    // The anchor stays, even when its own scene is the one removed.
    void RemoveFromSelection(int index) override
    {
        mSelection.erase(std::remove(mSelection.begin(), mSelection.end(), index),
                         mSelection.end());
    }
    void SelectScene(int index) override
    {
        mSelection = {index};
        mAnchor = index;
    }
    // From the anchor toward the index, in that order.
    void ExtendSelection(int index) override
    {
        if (mAnchor < 0) {
            SelectScene(index);
            return;
        }
        mSelection.clear();
        // Anchor 5 and index 3 give step -1 and the selection 5, 4, 3, so scene 3 is current. The
        // anchor does not move, so a later extension starts from 5 again.
        const int step = index >= mAnchor ? 1 : -1;
        for (int each = mAnchor; each != index + step; each += step)
            mSelection.push_back(each);
    }
    void SelectSceneRange(int first, int last) override
    {
        // A range whose first is past its last selects nothing, yet still sets the anchor.
        mSelection.clear();
        for (int each = first; each <= last; ++each)
            mSelection.push_back(each);
        mAnchor = first;
    }
    void DeselectAll() override
    {
        mSelection.clear();
        mAnchor = -1;
    }
    void RefreshItems() override {}
    void ViewModeChanged() override {}

    // ---- geometry: cells of mCellWidth × mCellHeight in mColumns ----
    OVGenericRect<int> GetVisibleRect() const override
    {
        return {0, mScrollY, mColumns * mCellWidth, mVisibleHeight};
    }
    OVGenericRect<int> GetItemRect(int index) const override
    {
        // Places are in content coordinates, before scrolling: with 4 columns, item 5 is in column
        // 1 of row 1, at (200, 150).
        return {(index % mColumns) * mCellWidth, (index / mColumns) * mCellHeight, mCellWidth,
                mCellHeight};
    }
    // Offsets are taken as given, with no clamping to the content.
    void ScrollTo(int y) override { mScrollY = y; }
    void ScrollBy(int dy) override { mScrollY += dy; }
    void ScrollToItem(int index) override { mScrolledTo.push_back(index); }
    void ScrollItemToTop(int index) override { mScrolledToTop.push_back(index); }
    int GetColumnCount() const override { return mColumns; }
    OVEdit* GetPaneEdit() const override { return &mEdit; }

    void EditNextField(int /*fieldKind*/, int /*index*/) override {}
    void EditPreviousField(int /*fieldKind*/, int /*index*/) override {}

    std::vector<int> mSelection;
    int mAnchor = -1;
    int mColumns = 4;
    int mCellWidth = 200;
    int mCellHeight = 150;
    int mVisibleHeight = 450;
    int mScrollY = 0;
    std::vector<int> mScrolledTo;
    std::vector<int> mScrolledToTop;
    // Mutable because the const GetPaneEdit() hands out a pointer through which the edit can be
    // changed.
    mutable FakePaneEdit mEdit;
};

// The column count of the grid serves as the number of cards across, so changing one moves the
// cells at once.
class FakeCardPane : public FakeScenePane<OVIndexCardPane>
{
public:
    explicit FakeCardPane(OVScript* script) : FakeScenePane<OVIndexCardPane>(script) {}
    void SetCardsAcross(int across) override { mColumns = across; }
    int GetCardsAcross() const override { return mColumns; }
};

class FakeOutlinePane : public FakeScenePane<OVOutlinePane>
{
public:
    explicit FakeOutlinePane(OVScript* script)
        : FakeScenePane<OVOutlinePane>(script, true, true, true)
    {
        mColumns = 1;
        mCellWidth = 400;
        // The row height depends on which fields are shown, so it is worked out here and again in
        // FieldsVisibilityChanged(); otherwise the item rectangles would go stale.
        mCellHeight = ComputeRowHeight();
    }
    using OVOutlinePane::EditTitle;
    // This override would hide the base class's two-argument EditTitle(), which it calls; the
    // using declaration keeps that one in reach.
    void EditTitle(int index) override { EditTitle(index, OVGenericPoint<int>(0, 0)); }

protected:
    void FieldsVisibilityChanged() override { mCellHeight = ComputeRowHeight(); }
};
