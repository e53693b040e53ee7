/*
 * Provides a toolbar button that applies the current highlighter colour, next to a pop-up of
 * colours, and paints the button's icon in that colour. The constructor makes the controls but
 * puts placeholders in the split view; Setup swaps the controls in, draws the icon and starts
 * observing colour changes. Each change arrives in Notify and redraws the icon. Shutdown ends the
 * observing and is also run by the destructor.
 */
#include "OMHighlighterToolbarItem.h"

#include "ColorMenuColors.h"
#include "HighlighterColor.h"
#include "OMCommandRouting.h"
#include "OMHighlighterToolbarItemSplitView.h"
#include "OVColor.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "ToolbarImages.h"

#include <QAction>
#include <QColor>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QToolButton>
#include <QVariant>
#include <QWidget>

#include <cmath>
#include <string>

namespace {

// Uses the widget's own screen, then the primary one, and 1.0 when there is no screen.
double HighlighterScreenScale(const QWidget* widget)
{
    const QScreen* screen =
        widget && widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

} // namespace

OMHighlighterToolbarItem::OMHighlighterToolbarItem(QWidget* parent)
    : QObject(parent), mSplitView(new OMHighlighterToolbarItemSplitView(parent)),
      mHighlightAction(new QToolButton), mHighlightColorOptions(new QToolButton),
      mHighlighterMenu(new QMenu(parent)), mHighlighterOverflowMenuItem(new QAction(this))
{
    mSplitView->setObjectName(QStringLiteral("highlighterSplitView"));
    mHighlightAction->setObjectName(QStringLiteral("highlightAction"));
    mHighlightAction->setFocusPolicy(Qt::NoFocus);
    mHighlightAction->setAutoRaise(true);
    mHighlightAction->setEnabled(false);
    mHighlightColorOptions->setObjectName(QStringLiteral("highlightColorOptions"));
    mHighlightColorOptions->setFocusPolicy(Qt::NoFocus);
    mHighlightColorOptions->setPopupMode(QToolButton::InstantPopup);
    mHighlightColorOptions->setArrowType(Qt::DownArrow);
    // QToolButton::setMenu does not take ownership; the menu belongs to the parent widget, so
    // Setup can give the same menu to the overflow item.
    mHighlightColorOptions->setMenu(mHighlighterMenu);
    // Two placeholders stand where the controls go at set-up.
    mSplitView->addWidget(new QWidget);
    mSplitView->addWidget(new QWidget);

    QPointer<QToolButton> button(mHighlightAction);
    QObject::connect(mHighlightAction, &QToolButton::clicked, this, [button] {
        if (!button)
            return;
        // The action lives on the stack for this one click and serves to carry the command and
        // action name into the menu routing.
        QAction highlight;
        // The current highlighter colour's id.
        highlight.setData(kHighlightCurrentCommand);
        SetMenuItemAction(highlight, kHighlightAction);
        PerformMenuItem(highlight, button->window());
    });
}

OMHighlighterToolbarItem::~OMHighlighterToolbarItem()
{
    // Without this the notification centre would keep a pointer to a destroyed observer.
    Shutdown();
}

void OMHighlighterToolbarItem::Setup()
{
    mHighlighterOverflowMenuItem->setMenu(mHighlighterMenu);
    QWidget* first = mSplitView->widget(0);
    QWidget* second = mSplitView->widget(1);
    // False on a repeated Setup, when the button is already in place. replaceWidget returns the
    // placeholder without a parent, so it is deleted here, while the split view takes ownership of
    // the control.
    if (first != mHighlightAction.data()) {
        delete mSplitView->replaceWidget(0, mHighlightAction);
        delete mSplitView->replaceWidget(1, mHighlightColorOptions);
    }
    (void)second;
    mSplitView->LockDividers();
    UpdateHighlightButtonColor();
    // The flag keeps a repeated Setup from registering twice. It stays false when there is no
    // notification centre, so a later Setup can try again.
    if (!mObserving) {
        if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance()) {
            centre->AddObserver(this, kHighlighterColorChangedNotification);
            mObserving = true;
        }
    }
}

void OMHighlighterToolbarItem::Shutdown()
{
    // Makes a second call do nothing, as when Shutdown is called before the destructor runs.
    if (!mObserving)
        return;
    mObserving = false;
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
        centre->RemoveObserver(this, std::string());
}

QImage OMHighlighterToolbarItem::TintedHighlighterImage(double scale)
{
    // A fractional scale such as 1.25 also takes the @2x pictures, so they are scaled down rather
    // than the small ones up.
    const bool doubled = scale > 1.0;
    const QImage picture = LoadToolbarImage(doubled ? "hilighter@2x" : "hilighter");
    const QImage mask = LoadToolbarImage(doubled ? "hilighterMask@2x" : "hilighterMask");
    // Either picture missing gives a null image, which UpdateHighlightButtonColor turns into an
    // empty icon.
    if (picture.isNull() || mask.isNull())
        return QImage();
    const OVColor color = GetCurrentHighlightColor();
    // The whole square starts out in the highlighter colour, and the picture drawn over it lets
    // that colour show through its transparent parts.
    QImage tinted(picture.size(), QImage::Format_ARGB32_Premultiplied);
    tinted.fill(QColor::fromRgbF(OVColor::ToFloatComponent(color.GetRed()),
                                 OVColor::ToFloatComponent(color.GetGreen()),
                                 OVColor::ToFloatComponent(color.GetBlue())));
    {
        // The inner block ends the painter before the finished image is scaled.
        QPainter painter(&tinted);
        painter.drawImage(0, 0, picture);
        // The mask's coverage cuts the marker out of the square.
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        // Stretched to the full square, so the mask need not have the picture's size.
        painter.drawImage(tinted.rect(), mask);
    }
    // The side is in device pixels: at scale 2 it is twice kButtonSize, and a fractional product
    // is rounded to the nearest whole pixel.
    const int side = static_cast<int>(std::lround(kButtonSize * scale));
    return tinted.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void OMHighlighterToolbarItem::UpdateHighlightButtonColor()
{
    if (!mHighlightAction)
        return;
    const double scale = HighlighterScreenScale(mHighlightAction);
    QImage image = TintedHighlighterImage(scale);
    if (image.isNull()) {
        // Clears the icon so that the button does not go on showing an earlier colour.
        mHighlightAction->setIcon(QIcon());
        return;
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    // Marks the pixmap as holding scale device pixels for each logical one, so it is shown at
    // kButtonSize and stays sharp.
    pixmap.setDevicePixelRatio(scale);
    mHighlightAction->setIconSize(QSize(kButtonSize, kButtonSize));
    mHighlightAction->setIcon(QIcon(pixmap));
}

void OMHighlighterToolbarItem::Notify(const OVNotification& notification)
{
    // Notifications with another name are ignored.
    if (notification.GetName() == kHighlighterColorChangedNotification)
        UpdateHighlightButtonColor();
}

OMHighlighterToolbarItemSplitView* OMHighlighterToolbarItem::GetSplitView() const
{
    return mSplitView;
}

QToolButton* OMHighlighterToolbarItem::GetHighlightAction() const
{
    return mHighlightAction;
}

QToolButton* OMHighlighterToolbarItem::GetHighlightColorOptions() const
{
    return mHighlightColorOptions;
}

QMenu* OMHighlighterToolbarItem::GetHighlighterMenu() const
{
    // The pop-up and the overflow item share this menu; OMHighLighterToolbarItemSub enables the
    // pop-up only while the menu has actions.
    return mHighlighterMenu;
}

QAction* OMHighlighterToolbarItem::GetHighlighterOverflowMenuItem() const
{
    return mHighlighterOverflowMenuItem;
}
