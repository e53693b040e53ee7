#pragma once

#include "OVObserver.h"

#include <QObject>
#include <QPointer>

class OMHighlighterToolbarItemSplitView;
class QAction;
class QImage;
class QMenu;
class QToolButton;

// The highlighter controls of a document window's toolbar: a button that
// highlights the selection with the current highlighter colour and shows a
// marker tinted with it, and a pop-up of colours beside it. Set up when the
// window is built, taken down with it; while set up the button follows
// "Highlighter Color Changed".
class OMHighlighterToolbarItem : public QObject, public OVObserver
{
public:
    // The button's side, in points.
    static constexpr int kButtonSize = 50;
    // What the button sends along the window's chain.
    static constexpr const char* kHighlightAction = "highlightText:";

    explicit OMHighlighterToolbarItem(QWidget* parent);
    ~OMHighlighterToolbarItem() override;

    OMHighlighterToolbarItemSplitView* GetSplitView() const;
    QToolButton* GetHighlightAction() const;
    QToolButton* GetHighlightColorOptions() const;
    QMenu* GetHighlighterMenu() const;
    QAction* GetHighlighterOverflowMenuItem() const;

    // The overflow item gets the colour menu, the controls go into the split
    // view, the button shows the current colour and starts following it.
    void Setup();
    void Shutdown();
    // The marker tinted with the current highlighter colour, at the screen's
    // scale, on the button.
    void UpdateHighlightButtonColor();
    // The picture the button shows at that scale: the marker over the colour,
    // cut out by the mask; 50 points square at the scale. Null when the
    // pictures are missing.
    static QImage TintedHighlighterImage(double scale);

    void Notify(const OVNotification& notification) override;

private:
    QPointer<OMHighlighterToolbarItemSplitView> mSplitView;
    QPointer<QToolButton> mHighlightAction;
    QPointer<QToolButton> mHighlightColorOptions;
    QPointer<QMenu> mHighlighterMenu;
    QPointer<QAction> mHighlighterOverflowMenuItem;
    bool mObserving = false;
};
