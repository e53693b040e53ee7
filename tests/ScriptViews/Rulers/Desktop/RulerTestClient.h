/*
 * Lets the ruler run without a document or window behind it. The bench owns a client and a real
 * OMRulerView; SetUp() joins them, and events made by At() or Drag() go straight to the ruler,
 * whose answers land in the client's records. Changes also pass through OVUndoable, so a test can
 * ask the undo manager how many steps a gesture left. After a test changes the client's fields,
 * SetUp() or a notification has to follow before the ruler shows them.
 */
#pragma once

// A text for a ruler to serve: paragraph indents, tab stops and a page
// rect as the test sets them, every change and guide recorded, and an undo
// history whose steps keep the action they were opened with.

#include "OMGraphicsFactory.h"
#include "OMRuler.h"
#include "OMRulerView.h"
#include "OVGraphicsFactory.h"
#include "OVMouseEvent.h"
#include "OVParagraphDesc.h"
#include "OVRulerClient.h"
#include "OVTabstop.h"
#include "OVUndoMgr.h"
#include "OVUndoObject.h"
#include "OVUndoable.h"
#include "StTestNotificationCenter.h"

#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

// Carries only its action number and whether an edit arrived; it restores nothing in the client.
class RulerTestUndoStep : public OVUndoObject
{
public:
    explicit RulerTestUndoStep(int action) : mAction(action) {}
    // The counterpart step keeps the action but starts out empty, since mTracked is not copied.
    std::unique_ptr<OVUndoObject> Undo() override
    {
        return std::make_unique<RulerTestUndoStep>(mAction);
    }
    // What the edit was does not matter here; one call is enough to make the step count as not
    // empty.
    void TrackEdit(int, const OVKey*, const std::string*) override { mTracked = true; }
    bool IsEmpty() const override { return !mTracked; }
    int mAction;
    bool mTracked = false;
};

class RulerTestClient : public OVRulerClient, public OVUndoable
{
public:
    RulerTestClient() { SetIndents(0, 0, 468); }

    // Starts from a new description, so nothing of an earlier paragraph remains. It bypasses the
    // records and undo: it is the test's own hand, not the ruler's. The first indent is relative
    // to the left one, the right indent is measured from the text's left edge.
    void SetIndents(int left, int first, int right)
    {
        mSpec = OVParagraphDesc(OVParagraphSpec());
        mSpec.SetLeftIndent(left);
        mSpec.SetFirstIndent(first);
        mSpec.SetRightIndent(right);
    }

    std::int32_t GetScale() const override { return mScale; }
    OVParagraphDesc GetParagraphSpec(const OVRangeSpec&) const override { return mSpec; }
    void SetParagraphSpec(const OVParagraphSpec& spec, const OVRangeSpec&) override
    {
        // The validity flags are needed below; a spec of another class throws std::bad_cast.
        const auto& desc = dynamic_cast<const OVParagraphDesc&>(spec);
        mSetSpecs.push_back(desc);
        // Only indents flagged valid are taken over, so dragging one marker leaves the others as
        // they were.
        if (desc.IsLeftIndentValid())
            mSpec.SetLeftIndent(desc.GetLeftIndent());
        if (desc.IsFirstIndentValid())
            mSpec.SetFirstIndent(desc.GetFirstIndent());
        if (desc.IsRightIndentValid())
            mSpec.SetRightIndent(desc.GetRightIndent());
        // No key and no text go along: undo learns that something changed but gets nothing to
        // restore.
        OVUndoable::TrackEdit(this, 1, nullptr, nullptr);
    }
    OVGenericRect<int> GetPageRect() const override { return mPage; }
    std::vector<OVTabstop> GetTabstops(const OVRangeSpec&) const override { return mStops; }
    void SetTabstop(const OVTabstop& tab, const OVRangeSpec&) override
    {
        // Records the call as it came, clearing calls included, while mStops holds the outcome.
        mSetStops.push_back(tab);
        // Dropping the stop at that position first keeps positions unique and makes type 0 a plain
        // removal: with stops at 144 and 216, type 0 at 144 leaves 216.
        std::erase_if(mStops, [&tab](const OVTabstop& stop) {
            return stop.GetPosition() == tab.GetPosition();
        });
        if (tab.GetType() != 0)
            mStops.push_back(tab);
        // Keeps StopPositions() in ascending order, so tests can compare it with a plain list.
        std::sort(mStops.begin(), mStops.end(), [](const OVTabstop& a, const OVTabstop& b) {
            return a.GetPosition() < b.GetPosition();
        });
        OVUndoable::TrackEdit(this, 1, nullptr, nullptr);
    }
    double GetRulerSpacing(const OVRangeSpec&) const override { return mSpacing; }
    OVGenericPoint<int> GetDocumentScrollPosition() override { return {mScroll, 0}; }
    void ShowGuide(int x) override { mGuides.push_back(x); }
    void HideGuide() override { ++mHides; }
    void RulerDoubleClicked(int what) override { mDoubleClicks.push_back(what); }
    bool IsActive() const override { return true; }
    bool IsReadOnly() const override { return mReadOnly; }

    OVUndoMgr* GetUndoMgr() override { return &mUndo; }
    std::unique_ptr<OVUndoObject> CreateUndoObject(int commandId) override
    {
        return std::make_unique<RulerTestUndoStep>(commandId);
    }
    // The action of the one step recorded; -1 for none or several.
    int OnlyUndoAction() const
    {
        // With an empty history the cast yields null, and the result is -1.
        const auto* step = dynamic_cast<const RulerTestUndoStep*>(mUndo.GetUndoTop());
        return step && mUndo.GetUndoCount() == 1 ? step->mAction : -1;
    }
    std::vector<int> StopPositions() const
    {
        std::vector<int> positions;
        for (const OVTabstop& stop : mStops)
            positions.push_back(stop.GetPosition());
        return positions;
    }

    // In thousandths: 1000 is 100 %, or 72 pixels an inch.
    int mScale = 1000;
    // 6.5 inches wide, half an inch from the view's left edge.
    OVGenericRect<int> mPage{36, 0, 468, 700};
    OVParagraphDesc mSpec;
    std::vector<OVTabstop> mStops;
    double mSpacing = 0.5;
    int mScroll = 0;
    bool mReadOnly = false;
    std::vector<OVParagraphDesc> mSetSpecs;
    std::vector<OVTabstop> mSetStops;
    std::vector<int> mGuides;
    int mHides = 0;
    std::vector<int> mDoubleClicks;
    OVUndoMgr mUndo;
};

// A ruler view over a test client, in a host widget, with a notification
// centre and the Qt graphics for its drawing.
class RulerTestBench
{
public:
    RulerTestBench()
    {
        // A factory that is already installed is left alone; only one made here is deleted in the
        // destructor.
        if (!OVGraphicsFactory::Instance()) {
            OVGraphicsFactory::SetInstance(new OMGraphicsFactory);
            mOwnsGraphics = true;
        }
        mHost.resize(600, 80);
        mView = new OMRulerView(&mHost);
        mView->setGeometry(0, 0, 600, OMRulerView::kRulerHeight);
    }
    ~RulerTestBench()
    {
        // Deleted by hand, ahead of its parent mHost, so that the view is gone before the graphics
        // factory is.
        delete mView;
        if (mOwnsGraphics)
            OVGraphicsFactory::DeleteInstance();
    }
    RulerTestBench(const RulerTestBench&) = delete;
    RulerTestBench& operator=(const RulerTestBench&) = delete;

    void SetUp(bool tabsEnabled) { mView->SetupWithClient(&mClient, tabsEnabled); }
    OMRuler& Ruler() const { return *mView->GetRuler(); }
    OMRulerView& View() const { return *mView; }
    RulerTestClient& Client() { return mClient; }
    // The view pixel of a ruler pixel.
    int ViewX(int rulerX) { return rulerX + Ruler().GetOrigin().mX; }
    // The ruler takes view pixels, so x is shifted by its origin as it stands now: with the
    // default page, ruler pixel 150 becomes 186. y needs no shift.
    OVMouseEvent At(int rulerX, int y, int clicks = 1)
    {
        return OVMouseEvent(false, false, false, 0, clicks, OVGenericPoint<int>(ViewX(rulerX), y),
                            false);
    }
    // A press, one movement and a release, in ruler pixels.
    void Drag(int fromX, int fromY, int toX, int toY)
    {
        Ruler().MouseDown(At(fromX, fromY));
        Ruler().MouseDragged(At(toX, toY));
        Ruler().MouseUp(At(toX, toY));
    }

private:
    // Declared first, so the centre exists before the client and the view and is destroyed after
    // them.
    StTestNotificationCenter mCentre;
    RulerTestClient mClient;
    QWidget mHost;
    OMRulerView* mView;
    bool mOwnsGraphics = false;
};
