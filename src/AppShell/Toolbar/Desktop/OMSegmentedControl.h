#pragma once

#include <QIcon>
#include <QWidget>

#include <functional>
#include <vector>

class QToolButton;

// A row of segments, each a button with a tag (its command id) that may be
// selected, any number at once. Clicking a segment hands its tag to the
// click handler; the selection follows the validation, not the click.
class OMSegmentedControl : public QWidget
{
public:
    explicit OMSegmentedControl(QWidget* parent = nullptr);

    // Adds a segment showing the text (or, when given, the icon), with a
    // tool tip.
    void AddSegment(const QString& text, const QString& toolTip, int tag,
                    const QIcon& icon = QIcon());
    int GetSegmentCount() const { return static_cast<int>(mSegments.size()); }
    int GetSegmentTag(int index) const;
    QToolButton* GetSegment(int index) const;

    void SetSegmentEnabled(int index, bool enabled);
    bool IsSegmentSelected(int index) const;
    void SetSegmentSelected(int index, bool selected);
    // The first segment with the tag; -1 when none has it.
    int IndexOfTag(int tag) const;
    // -1 deselects every segment; another index selects that one alone.
    void SetSelectedSegment(int index);
    // The first selected segment, or -1.
    int GetSelectedSegment() const;

    using ClickHandler = std::function<void(int tag)>;
    void SetClickHandler(ClickHandler handler) { mClickHandler = std::move(handler); }

private:
    std::vector<QToolButton*> mSegments;
    ClickHandler mClickHandler;
};
