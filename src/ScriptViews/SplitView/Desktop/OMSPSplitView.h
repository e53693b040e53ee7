#pragma once

#include <QSplitter>

class OMSplitView;
class OVCommandUIObject;

// The splitter of a script window: it holds the widgets of the window's one
// or two panes and points back to the split view that drives it, which it
// asks to run and validate the split-view commands.
class OMSPSplitView : public QSplitter
{
public:
    explicit OMSPSplitView(QWidget* parent = nullptr);
    ~OMSPSplitView() override;

    // Null until a split view takes the splitter, and after it is gone.
    OMSplitView* GetSplitView() const { return mSplitView; }
    void SetSplitView(OMSplitView* splitView) { mSplitView = splitView; }

    // Moves the divider so that the first widget gets the extent; the
    // second takes what remains.
    void SetDividerPosition(int position);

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
    bool UpdateCommand(OVCommandUIObject& item);

private:
    OMSplitView* mSplitView = nullptr;
};
