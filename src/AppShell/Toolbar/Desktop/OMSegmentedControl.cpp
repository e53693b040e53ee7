/*
 * Lays checkable buttons in a row and keeps them by position, with the command id stored on each
 * button as a property. A click leaves the selection as it was and just reports the id; the
 * selection changes through the setters, which ignore an index out of range.
 */
#include "OMSegmentedControl.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVariant>

namespace {

constexpr const char* kSegmentTagProperty = "orvaneSegmentTag";

} // namespace

OMSegmentedControl::OMSegmentedControl(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
}

void OMSegmentedControl::AddSegment(const QString& text, const QString& toolTip, int tag,
                                    const QIcon& icon)
{
    auto* segment = new QToolButton(this);
    segment->setText(text);
    if (!icon.isNull()) {
        segment->setIcon(icon);
        segment->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    segment->setToolTip(toolTip);
    segment->setCheckable(true);
    segment->setAutoRaise(false);
    // The toolbar's segments never take the focus from the text.
    segment->setFocusPolicy(Qt::NoFocus);
    segment->setProperty(kSegmentTagProperty, tag);
    layout()->addWidget(segment);
    mSegments.push_back(segment);
    // A checkable button has already flipped itself when clicked arrives, so flipping again
    // restores it: a segment that was off goes on by the click and off here, before the handler
    // runs.
    QObject::connect(segment, &QToolButton::clicked, this, [this, segment] {
        // The validation that follows sets the selection.
        segment->setChecked(!segment->isChecked());
        if (mClickHandler)
            mClickHandler(segment->property(kSegmentTagProperty).toInt());
    });
}

// An index out of range gives 0, which looks the same as a segment tagged 0.
int OMSegmentedControl::GetSegmentTag(int index) const
{
    QToolButton* segment = GetSegment(index);
    return segment ? segment->property(kSegmentTagProperty).toInt() : 0;
}

QToolButton* OMSegmentedControl::GetSegment(int index) const
{
    if (index < 0 || index >= GetSegmentCount())
        return nullptr;
    return mSegments[static_cast<std::size_t>(index)];
}

void OMSegmentedControl::SetSegmentEnabled(int index, bool enabled)
{
    if (QToolButton* segment = GetSegment(index))
        segment->setEnabled(enabled);
}

bool OMSegmentedControl::IsSegmentSelected(int index) const
{
    QToolButton* segment = GetSegment(index);
    return segment && segment->isChecked();
}

// Ignores an index out of range, so the -1 of a failed IndexOfTag can be passed straight in.
void OMSegmentedControl::SetSegmentSelected(int index, bool selected)
{
    if (QToolButton* segment = GetSegment(index))
        segment->setChecked(selected);
}

int OMSegmentedControl::IndexOfTag(int tag) const
{
    for (int index = 0; index < GetSegmentCount(); ++index)
        if (GetSegmentTag(index) == tag)
            return index;
    return -1;
}

void OMSegmentedControl::SetSelectedSegment(int index)
{
    // An index no segment has, not just -1, matches nothing and leaves the whole row deselected.
    for (int each = 0; each < GetSegmentCount(); ++each)
        SetSegmentSelected(each, each == index);
}

int OMSegmentedControl::GetSelectedSegment() const
{
    for (int index = 0; index < GetSegmentCount(); ++index)
        if (IsSegmentSelected(index))
            return index;
    return -1;
}
