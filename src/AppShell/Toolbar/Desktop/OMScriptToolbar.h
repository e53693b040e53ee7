#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class OMBookmarkCtrlToolbarItem;
class OMBookmarkToolbarItem;
class OMHighLighterToolbarItemSub;
class OMHighlighterToolbarItem;
class OMAlignmentToolbarItem;
class OMRevisionsCtrlToolbarItem;
class OMSegmentedControlStyleItem;
class OMSplitSegmentToolbarItem;
class QTimer;
class QToolBar;
class QWidget;

// The toolbar of a script window, at the top of the window under its menu
// bar: the style, alignment, revisions and bookmark controls, the bookmarks
// pop-up, the highlighter and the split control, in that order. Its items validate themselves
// while the window shows: when the focus moves, and a few times a second for
// a while after each key or click, as the selection's styles change with the
// caret.
class OMScriptToolbar : public QObject
{
public:
    // How often the items validate while the window shows.
    static constexpr int kValidationInterval = 250;
    // How long after the program's last input the items keep validating.
    static constexpr int kValidationAwakeMs = 5000;

    // Builds the toolbar into the window (a second call answers the one
    // there) and sets its highlighter up. Null for a null window. The
    // toolbar belongs to the window.
    static OMScriptToolbar* InstallFor(QWidget* window);
    // The toolbar installed in the window, or null.
    static OMScriptToolbar* FindIn(const QWidget* window);

    ~OMScriptToolbar() override;

    QToolBar* GetToolBar() const;
    OMSegmentedControlStyleItem* GetStyleItem() const { return mStyle; }
    OMAlignmentToolbarItem* GetAlignmentItem() const { return mAlignment; }
    OMRevisionsCtrlToolbarItem* GetRevisionsItem() const { return mRevisions; }
    OMBookmarkCtrlToolbarItem* GetBookmarkCtrlItem() const { return mBookmarkCtrl; }
    OMBookmarkToolbarItem* GetBookmarkItem() const { return mBookmarks; }
    OMHighlighterToolbarItem* GetHighlighter() const;
    OMHighLighterToolbarItemSub* GetHighlighterItem() const { return mHighlighterItem; }
    OMSplitSegmentToolbarItem* GetSplitItem() const { return mSplit; }

    // Every item validates once.
    void Validate();

protected:
    // Any key, click or window activation in the program.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit OMScriptToolbar(QWidget& window);
    // Validation runs for kValidationAwakeMs from now.
    void NoteInput();

    QPointer<QToolBar> mToolBar;
    OMSegmentedControlStyleItem* mStyle = nullptr;
    OMAlignmentToolbarItem* mAlignment = nullptr;
    OMRevisionsCtrlToolbarItem* mRevisions = nullptr;
    OMBookmarkCtrlToolbarItem* mBookmarkCtrl = nullptr;
    OMBookmarkToolbarItem* mBookmarks = nullptr;
    QPointer<OMHighlighterToolbarItem> mHighlighter;
    OMHighLighterToolbarItemSub* mHighlighterItem = nullptr;
    OMSplitSegmentToolbarItem* mSplit = nullptr;
    QTimer* mTimer = nullptr;
    QElapsedTimer mSinceInput;
};
