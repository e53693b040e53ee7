/*
 * Paints a black bar and toggles it from a timer that exists only between StartCaretTimer and
 * StopCaretTimer. SetDisplayMode chooses between steady and blinking. SetShown records the state
 * apart from the widget's visibility, and a change of parent resets it.
 */
#include "OMQuireCaretView.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>

OMQuireCaretView::OMQuireCaretView(QWidget* parent) : QWidget(parent)
{
    // It only shows where a drop would go; the mouse belongs to the view.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

OMQuireCaretView::~OMQuireCaretView()
{
    StopCaretTimer();
}

void OMQuireCaretView::SetDisplayMode(int mode)
{
    if (mode == kShown || mode == kHidden) {
        SetShown(mode != kHidden);
        StopCaretTimer();
    } else if (mode == kBlinking) {
        SetShown(false);
        StartCaretTimer();
        // Needs the timer to exist already: it restarts it at 700 ms, and the first timeout sets
        // 500 ms again.
        DelayBlink();
    }
}

void OMQuireCaretView::StartCaretTimer()
{
    if (mTimer)
        return;
    mTimer = new QTimer(this);
    mTimer->setInterval(kBlinkMs);
    QObject::connect(mTimer, &QTimer::timeout, this, [this] {
        // After the delayed first toggle the caret keeps its pace.
        if (mTimer->interval() != kBlinkMs)
            mTimer->setInterval(kBlinkMs);
        Blink();
    });
    mTimer->start();
}

void OMQuireCaretView::StopCaretTimer()
{
    delete mTimer;
    // Null lets the next StartCaretTimer create a new timer and makes a repeated stop harmless.
    mTimer = nullptr;
}

void OMQuireCaretView::SetShown(bool shown)
{
    mShown = shown;
    if (!shown)
        hide();
    else if (parentWidget())
        show();
}

void OMQuireCaretView::Blink()
{
    SetShown(!mShown);
}

void OMQuireCaretView::DelayBlink()
{
    SetShown(true);
    if (mTimer)
        mTimer->start(kFirstBlinkMs);
}

bool OMQuireCaretView::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange) {
        // Without a parent this only records the state; with one, kHidden hides the caret again at
        // once.
        SetShown(true);
        if (parentWidget())
            SetDisplayMode(kHidden);
        else
            StopCaretTimer();
    }
    return QWidget::event(event);
}

void OMQuireCaretView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
}
