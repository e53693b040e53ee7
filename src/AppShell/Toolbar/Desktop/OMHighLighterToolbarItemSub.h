#pragma once

#include <QObject>
#include <QPointer>

class OMHighlighterToolbarItem;

// The toolbar item that holds the highlighter controls: it enables their
// button exactly when the window's active pane shows the script text, and
// their colour pop-up while it has colours; in a hidden window it leaves
// them alone.
class OMHighLighterToolbarItemSub : public QObject
{
public:
    explicit OMHighLighterToolbarItemSub(OMHighlighterToolbarItem& highlighter);

    void Validate();

private:
    QPointer<OMHighlighterToolbarItem> mHighlighter;
};
