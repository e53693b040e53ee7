#pragma once

#include <QRect>
#include <QScrollBar>

// A text view's scroll bar that paints again only when what it shows
// changes. The bar counts in fine steps over a long text: a key that moves
// the view by a line changes its value without moving the knob by a pixel,
// and the plain bar would paint itself whole for it.
class OMTextScrollBar : public QScrollBar
{
public:
    explicit OMTextScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void sliderChange(SliderChange change) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // What the bar's picture depends on of its value and range.
    struct Shown
    {
        QRect knob;
        bool atMinimum = false;
        bool atMaximum = false;
        bool enabled = false;
        bool operator==(const Shown&) const = default;
    };
    Shown ShownNow() const;

    // What the last paint showed; none before the first.
    Shown mPainted;
    bool mHasPainted = false;
};
