#pragma once

#include "OMCommandValidator.h"
#include "OMResponder.h"

#include <QSplitter>

#include <functional>
#include <utility>

class OMSplitView;
class OVCommandUIObject;

// The splitter of a script window: it holds the widgets of the window's one
// or two panes and points back to the split view that drives it, which it
// asks to run and validate the split-view commands. In its window's chain
// it takes the split and panel commands that no text view took.
class OMSPSplitView : public QSplitter, public OMResponder, public OMCommandValidator
{
public:
    static constexpr const char* kSplitViewCommandAction = "processSplitViewCommand:";
    static constexpr const char* kFactoryCommandAction = "processCommandFactoryCommand:";
    // The property of an item sent for a segment of the split control: the
    // segment's index.
    static constexpr const char* kSegmentProperty = "orvaneSplitSegment";

    // Where the divider may stand: takes a proposed first-pane extent and
    // answers the one allowed.
    using DividerConstraint = std::function<int(int position)>;

    explicit OMSPSplitView(QWidget* parent = nullptr);
    ~OMSPSplitView() override;

    // Null until a split view takes the splitter, and after it is gone.
    OMSplitView* GetSplitView() const { return mSplitView; }
    void SetSplitView(OMSplitView* splitView) { mSplitView = splitView; }

    // Moves the divider so that the first widget gets the extent, the
    // second what remains: a position of 0 is half the splitter's width
    // (side by side) or height, a negative one counts back from the end.
    // A hidden splitter has no size of its own yet: the position waits
    // until it is first shown.
    void SetDividerPosition(int position);
    // The first widget's width (side by side) or height, or the position
    // that waits for the splitter to show; 0 with fewer than two widgets.
    int GetFirstExtent() const;

    // The window's limits on the divider, for drags and for positions set;
    // empty lets it stand anywhere.
    void SetDividerConstraint(DividerConstraint constraint) { mConstraint = std::move(constraint); }
    int ConstrainDividerPosition(int position) const;

    // A split command chosen from the segmented split control: segment 0
    // unsplits, 1 splits side by side, 2 one above the other. No usage
    // event is reported.
    bool ProcessSegmentCommand(int segment);
    // A split or panel command chosen from a menu: the panel and split
    // commands report their usage event first.
    bool ProcessSplitViewCommand(int commandID);
    // A command of the split view's factory, with no usage event.
    bool ProcessCommandFactoryCommand(int commandID);
    // Fills the item with the state of its command; false when the split
    // view has none for its tag.
    bool UpdateCommand(OVCommandUIObject& item) override;

    // processSplitViewCommand: (an item from the split control runs its
    // segment's command) and processCommandFactoryCommand:.
    bool RespondsToAction(const std::string& action) const override;
    bool PerformAction(const std::string& action, QAction* item) override;
    // validateMenuItem: an item of the factory action is enabled only when
    // the split view's factory knows its id and enables it.
    bool ValidateItem(QAction* item);

protected:
    void showEvent(QShowEvent* event) override;
    // The divider is a handle that asks the constraint during drags.
    QSplitterHandle* createHandle() override;

private:
    int GetLength() const;
    // The extent of the first widget that the position stands for.
    int Resolve(int position) const;
    void ApplyDividerPosition(int position);

    OMSplitView* mSplitView = nullptr;
    DividerConstraint mConstraint;
    bool mPositionWaits = false;
    int mWaitingPosition = 0;
};
