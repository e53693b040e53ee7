#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <string>
#include <vector>

class OMCommandValidator;
class QAction;
class OMSegmentedControl;

// A segmented control of a document window's toolbar that validates itself
// against the window's text view. While the text view is not the window's
// first responder the control is disabled (and, unless the kind keeps it,
// its selection cleared). Otherwise the control is enabled and each of the
// kind's commands, in order, goes to the kind's destination as a segment
// state object: the last command's enabled state is the control's, a
// checked command selects its segment. A destination that does not know a
// command answers nothing for it, which leaves that command disabled.
// Clicking a segment sends the kind's action (performCommand: unless the
// kind says otherwise) with the segment's command id along the window's
// chain.
class OMSegmentedControlToolbarItem : public QObject
{
public:
    struct Command
    {
        int mId;
        // The segment an uncheck clears; -1 for none.
        int mIndex;
    };

    // What revisions and bookmark controls validate against; null for none.
    using Validator = std::function<OMCommandValidator*()>;

    OMSegmentedControlToolbarItem(OMSegmentedControl* control, std::vector<Command> commands);

    OMSegmentedControl* GetSegmentedControl() const;
    const std::vector<Command>& GetCommands() const { return mCommands; }
    // Replaces the default validator: the first link above the text view
    // that validates commands.
    void SetValidator(Validator validator) { mValidator = std::move(validator); }

    ~OMSegmentedControlToolbarItem() override = default;

    virtual void Validate();

    // The window's text view when it is the first responder; else null.
    static QObject* FrontTextViewOf(QWidget* control);
    // The first link above the object, up to its window, that validates
    // commands; null when there is none.
    static OMCommandValidator* ValidatorAbove(QObject* link);

protected:
    // Style and alignment: the text view must validate commands itself, and
    // the commands go to it.
    virtual bool SendsToTextView() const;
    // The revisions control keeps its selection while inactive.
    virtual bool ClearsSelectionWhenInactive() const;
    // What a click sends; the item's data is the segment's command id.
    virtual std::string SegmentAction() const;
    // What the item a click sends carries beyond its command id.
    virtual void PrepareSegmentItem(QAction& item, int commandId) const;

private:
    OMCommandValidator* DestinationFor(QObject* textView) const;
    void PerformSegment(int commandId);

    QPointer<OMSegmentedControl> mControl;
    std::vector<Command> mCommands;
    Validator mValidator;
};
