#include "OMTextScrollBar.h"

#include <QStyle>
#include <QStyleOptionSlider>

OMTextScrollBar::OMTextScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent)
{}

OMTextScrollBar::Shown OMTextScrollBar::ShownNow() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    Shown shown;
    shown.knob =
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    shown.atMinimum = option.sliderValue <= option.minimum;
    shown.atMaximum = option.sliderValue >= option.maximum;
    shown.enabled = isEnabled();
    return shown;
}

void OMTextScrollBar::sliderChange(SliderChange change)
{
    // A value, range or step that leaves the knob where it is painted and
    // the arrows as they are shows nothing new.
    if (change != SliderOrientationChange && mHasPainted && ShownNow() == mPainted)
        return;
    QScrollBar::sliderChange(change);
}

void OMTextScrollBar::paintEvent(QPaintEvent* event)
{
    mPainted = ShownNow();
    mHasPainted = true;
    QScrollBar::paintEvent(event);
}
