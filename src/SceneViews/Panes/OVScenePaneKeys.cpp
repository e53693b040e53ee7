// The scene pane's keys: one small handler per navigation key, made for one
// key press, and the pane's entry that runs it.

#include "OVCorePreferenceKeys.h"
#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVKeyHandler.h"
#include "OVNullKeyHandler.h"
#include "OVPreference.h"
#include "OVScenePane.h"
#include "ScenePaneNavigators.h"

#include <algorithm>

// Named around the unnamed one: these handlers keep apart from any other
// class of the same name in the library's combined sources.
namespace ScenePaneKeyNavigators {
namespace {

constexpr int kUpArrow = 0x20000;
constexpr int kDownArrow = 0x20001;
constexpr int kLeftArrow = 0x20002;
constexpr int kRightArrow = 0x20003;
constexpr int kEnter = 0x20004;
constexpr int kDelete = 0x20005;
constexpr int kForwardDelete = 0x20006;
constexpr int kHome = 0x20009;
constexpr int kEnd = 0x2000A;
constexpr int kPageUp = 0x2000B;
constexpr int kPageDown = 0x2000C;
constexpr int kClearCommand = 15;

// The pane is asked afresh on each call, so a value read after MoveTo counts from the newly
// selected scene. The event is copied but the pane only referenced, so a navigator must not
// outlive its pane.
class OVScenePaneNavigator : public OVKeyHandler
{
public:
    OVScenePaneNavigator(OVScenePane& pane, const OVKeyEvent& event) : mPane(pane), mEvent(event) {}

protected:
    int Last() const { return mPane.GetLastSelectedScene(); }
    int Count() const { return mPane.GetSceneCount(); }
    // At least 1, because Row divides by it.
    int Columns() const { return std::max(mPane.GetColumnCount(), 1); }
    int Row() const { return Last() < 0 ? -1 : Last() / Columns(); }
    // Whole rows that fit the visible height, a partly shown one not counted: 500 high with rows
    // of 120 gives 4. A pane lower than one row still gives 1, so a page key keeps a distance to
    // move.
    int RowsPerPage() const
    {
        const int rowHeight = mPane.GetRowHeight();
        return rowHeight > 0 ? std::max(mPane.GetVisibleRect().mHeight / rowHeight, 1) : 1;
    }
    int RowStart() const { return Row() * Columns(); }
    // Clamped for a short last row: with 3 columns and 8 scenes, scene 7 lies in row 2, which
    // starts at 6 and ends at min(8, 7) = 7.
    int RowEnd() const { return std::min(RowStart() + Columns() - 1, Count() - 1); }
    bool Command() const { return mEvent.IsCommandDown(); }
    bool Shift() const { return mEvent.IsShiftDown(); }
    // Shift extends the selection to the scene; without it the scene is
    // selected alone.
    void MoveTo(int index)
    {
        if (Shift())
            mPane.ExtendSelection(index);
        else
            mPane.SelectScene(index);
    }

    OVScenePane& mPane;
    OVKeyEvent mEvent;
};

class OVScenePaneRowNavigator : public OVScenePaneNavigator
{
public:
    using OVScenePaneNavigator::OVScenePaneNavigator;

    // Command jumps to the first or last scene, whether or not Shift is down, unless the keys
    // mimic a word processor. The key is taken even when nothing moves.
    bool HandleKey() override
    {
        if (!ScenePaneKeysMimicWord() && Command()) {
            mPane.SelectScene(GetEdge());
            mPane.ScrollToItem(GetEdge());
        } else if (CanMove()) {
            // Scrolled before the move, since GetTarget counts from the last selected scene: with
            // 3 columns, Down from scene 1 selects 4, and a target read after that would be 7.
            mPane.ScrollToItem(GetTarget());
            MoveTo(GetTarget());
        } else if (Shift()) {
            // No move by a full row is left in this direction, so Shift takes in the rest up to
            // the edge; without Shift the selection stays.
            mPane.ExtendSelection(GetEdge());
        }
        return true;
    }

protected:
    virtual int GetTarget() const = 0;
    virtual bool CanMove() const = 0;
    virtual int GetEdge() const = 0;
};

class OVScenePaneRowUpNavigator : public OVScenePaneRowNavigator
{
public:
    using OVScenePaneRowNavigator::OVScenePaneRowNavigator;

protected:
    int GetTarget() const override { return Last() - Columns(); }
    bool CanMove() const override { return Last() >= Columns(); }
    int GetEdge() const override { return 0; }
};

class OVScenePaneRowDownNavigator : public OVScenePaneRowNavigator
{
public:
    using OVScenePaneRowNavigator::OVScenePaneRowNavigator;

protected:
    int GetTarget() const override { return Last() + Columns(); }
    // A scene must exist straight below: with 8 scenes in 3 columns, scene 4 moves to 7, but scene
    // 5 does not move although the row beneath it has scenes.
    bool CanMove() const override { return Last() < Count() - Columns(); }
    int GetEdge() const override { return Count() - 1; }
};

// Left and Right walk the scene list by index, so they cross from the end of one row to the start
// of the next.
class OVScenePaneSceneNavigator : public OVScenePaneNavigator
{
public:
    using OVScenePaneNavigator::OVScenePaneNavigator;

    bool HandleKey() override
    {
        if (!ScenePaneKeysMimicWord() && Command())
            mPane.SelectScene(GetRowEdge());
        else if (CanMove())
            MoveTo(GetTarget());
        // Runs in every case and reads the selection after the move, so a press at the first or
        // last scene still brings the selected one into view.
        mPane.ScrollToItem(mPane.GetLastSelectedScene());
        return true;
    }

protected:
    virtual int GetTarget() const = 0;
    virtual int GetRowEdge() const = 0;
    virtual bool CanMove() const = 0;
};

class OVScenePaneSceneLeftNavigator : public OVScenePaneSceneNavigator
{
public:
    using OVScenePaneSceneNavigator::OVScenePaneSceneNavigator;

protected:
    int GetTarget() const override { return Last() - 1; }
    int GetRowEdge() const override { return RowStart(); }
    bool CanMove() const override { return Last() > 0; }
};

class OVScenePaneSceneRightNavigator : public OVScenePaneSceneNavigator
{
public:
    using OVScenePaneSceneNavigator::OVScenePaneSceneNavigator;

protected:
    int GetTarget() const override { return Last() + 1; }
    int GetRowEdge() const override { return RowEnd(); }
    bool CanMove() const override { return Last() < Count() - 1; }
};

class OVScenePanePageNavigator : public OVScenePaneNavigator
{
public:
    using OVScenePaneNavigator::OVScenePaneNavigator;

    // Without word processor keys only the view scrolls and the selection stays. A row height of 0
    // or less leaves no distance to scroll by, so the key is not taken and the pane goes on to its
    // other keys.
    bool HandleKey() override
    {
        if (mPane.GetRowHeight() <= 0)
            return false;
        if (ScenePaneKeysMimicWord())
            MoveTo(GetTarget());
        mPane.ScrollBy(GetScrollDelta());
        return true;
    }

protected:
    virtual int GetTarget() const = 0;
    virtual int GetScrollDelta() const = 0;
};

class OVScenePanePageUpNavigator : public OVScenePanePageNavigator
{
public:
    using OVScenePanePageNavigator::OVScenePanePageNavigator;

protected:
    // Keeps the column while it can: 4 rows of 3 columns take scene 14 to 2, while scene 7 would
    // land on -5 and stops at 0.
    int GetTarget() const override { return std::max(Last() - RowsPerPage() * Columns(), 0); }
    int GetScrollDelta() const override { return -(RowsPerPage() * mPane.GetRowHeight()); }
};

class OVScenePanePageDownNavigator : public OVScenePanePageNavigator
{
public:
    using OVScenePanePageNavigator::OVScenePanePageNavigator;

protected:
    int GetTarget() const override
    {
        return std::min(Last() + RowsPerPage() * Columns(), Count() - 1);
    }
    int GetScrollDelta() const override { return RowsPerPage() * mPane.GetRowHeight(); }
};

class OVScenePaneHomeEndNavigator : public OVScenePaneNavigator
{
public:
    using OVScenePaneNavigator::OVScenePaneNavigator;

    // As in a word processor, Home and End stay within the row and Command widens them to the
    // whole list; Shift extends only the Command form. Otherwise the list scrolls and the
    // selection is left alone.
    bool HandleKey() override
    {
        if (ScenePaneKeysMimicWord()) {
            if (Command())
                MoveTo(GetEdge());
            else
                mPane.SelectScene(GetRowEdge());
            mPane.ScrollToItem(mPane.GetLastSelectedScene());
        } else {
            mPane.ScrollItemToTop(GetEdge());
        }
        return true;
    }

protected:
    virtual int GetRowEdge() const = 0;
    virtual int GetEdge() const = 0;
};

class OVScenePaneHomeNavigator : public OVScenePaneHomeEndNavigator
{
public:
    using OVScenePaneHomeEndNavigator::OVScenePaneHomeEndNavigator;

protected:
    int GetRowEdge() const override { return RowStart(); }
    int GetEdge() const override { return 0; }
};

class OVScenePaneEndNavigator : public OVScenePaneHomeEndNavigator
{
public:
    using OVScenePaneHomeEndNavigator::OVScenePaneHomeEndNavigator;

protected:
    int GetRowEdge() const override { return RowEnd(); }
    int GetEdge() const override { return Count() - 1; }
};

template <class Navigator>
std::unique_ptr<OVKeyHandler> MakeNavigator(OVScenePane& pane, const OVKeyEvent& event)
{
    return std::make_unique<Navigator>(pane, event);
}

} // namespace

std::unique_ptr<OVKeyHandler> MakeFor(OVScenePane& pane, const OVKeyEvent& event)
{
    using Maker = std::unique_ptr<OVKeyHandler> (*)(OVScenePane&, const OVKeyEvent&);
    struct Entry
    {
        int mKeyId;
        Maker mMake;
    };
    static constexpr Entry kNavigators[] = {
        {kUpArrow, &MakeNavigator<OVScenePaneRowUpNavigator>},
        {kDownArrow, &MakeNavigator<OVScenePaneRowDownNavigator>},
        {kLeftArrow, &MakeNavigator<OVScenePaneSceneLeftNavigator>},
        {kRightArrow, &MakeNavigator<OVScenePaneSceneRightNavigator>},
        {kPageUp, &MakeNavigator<OVScenePanePageUpNavigator>},
        {kPageDown, &MakeNavigator<OVScenePanePageDownNavigator>},
        {kHome, &MakeNavigator<OVScenePaneHomeNavigator>},
        {kEnd, &MakeNavigator<OVScenePaneEndNavigator>},
    };
    for (const Entry& entry : kNavigators)
        if (event.GetKey().IsEqual(OVKey(entry.mKeyId)))
            return entry.mMake(pane, event);
    // Never null, so the caller can run the result without a check.
    return std::make_unique<OVNullKeyHandler>();
}

} // namespace ScenePaneKeyNavigators

bool ScenePaneKeysMimicWord()
{
    // Read on every call, so a changed preference takes effect with the next key press.
    bool mimic = kNavigationKeysMimicWordDefault;
    OVPreference().GetBool(kNavigationKeysMimicWordPrefKey, mimic);
    return mimic;
}

std::unique_ptr<OVKeyHandler> CreateScenePaneNavigator(OVScenePane& pane, const OVKeyEvent& event)
{
    return ScenePaneKeyNavigators::MakeFor(pane, event);
}

bool OVScenePane::HandleKey(const OVKeyEvent& event)
{
    // The navigators count from the last selected scene, which would be -1 here: Right, for one,
    // would then select scene 0.
    if (GetSelectedSceneIndexes().empty())
        return false;
    // Navigation keys come first; a key with no navigator, or a page key that was not taken, falls
    // through to the tests below.
    if (CreateScenePaneNavigator(*this, event)->HandleKey())
        return true;
    const OVKey key = event.GetKey();
    using namespace ScenePaneKeyNavigators;
    if (key.IsEqual(OVKey(kDelete)) || key.IsEqual(OVKey(kForwardDelete))) {
        // Through the pane's factory, so that a secure script refuses it.
        ExecuteCommand(kClearCommand);
        // The command's answer is ignored: the key counts as taken even when the command did not
        // run.
        return true;
    }
    if (key.IsEqual(OVKey(kEnter))) {
        EditHeading(GetLastSelectedScene(), OVGenericPoint<int>(0, 0));
        return true;
    }
    return false;
}
