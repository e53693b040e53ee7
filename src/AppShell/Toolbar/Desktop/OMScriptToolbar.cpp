#include "OMScriptToolbar.h"

#include "OMAlignmentToolbarItem.h"
#include "OMBookmarkCtrlToolbarItem.h"
#include "OMBookmarkToolbarItem.h"
#include "OMHighLighterToolbarItemSub.h"
#include "OMHighlighterToolbarItem.h"
#include "OMHighlighterToolbarItemSplitView.h"
#include "OMRevisionsCtrlToolbarItem.h"
#include "OMSegmentedControl.h"
#include "OMSegmentedControlStyleItem.h"
#include "OMStringConversion.h"
#include "OVString.h"
#include "OVXMLStringKey.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFont>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

namespace {

constexpr const char* kScriptToolbarName = "OrvaneScriptToolbar";

QString ScriptToolbarText(const char* key)
{
    return StdStringToQString(OVString(OVXMLStringKey(key)).mString);
}

// A segment: the glyph it shows, the key of its tool tip, its command id.
struct ScriptToolbarSegment
{
    const char* mGlyph;
    const char* mToolTipKey;
    int mCommand;
};

OMSegmentedControl* MakeSegmentedControl(QToolBar& bar, const char* name,
                                         std::initializer_list<ScriptToolbarSegment> segments)
{
    auto* control = new OMSegmentedControl(&bar);
    control->setObjectName(QString::fromLatin1(name));
    for (const ScriptToolbarSegment& segment : segments)
        control->AddSegment(QString::fromUtf8(segment.mGlyph),
                            ScriptToolbarText(segment.mToolTipKey), segment.mCommand);
    control->setEnabled(false);
    return control;
}

void PlaceScriptToolbar(QWidget& window, QToolBar& bar)
{
    if (auto* column = qobject_cast<QBoxLayout*>(window.layout())) {
        column->insertWidget(0, &bar);
        return;
    }
    if (!window.layout()) {
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(&bar);
    }
}

} // namespace

OMScriptToolbar* OMScriptToolbar::InstallFor(QWidget* window)
{
    if (!window)
        return nullptr;
    window = window->window();
    if (OMScriptToolbar* existing = FindIn(window))
        return existing;
    return new OMScriptToolbar(*window);
}

OMScriptToolbar* OMScriptToolbar::FindIn(const QWidget* window)
{
    if (!window)
        return nullptr;
    return window->findChild<OMScriptToolbar*>(QString::fromLatin1(kScriptToolbarName),
                                               Qt::FindDirectChildrenOnly);
}

OMScriptToolbar::OMScriptToolbar(QWidget& window) : QObject(&window)
{
    setObjectName(QString::fromLatin1(kScriptToolbarName));
    mToolBar = new QToolBar(&window);
    mToolBar->setObjectName(QStringLiteral("scriptToolbar"));
    mToolBar->setMovable(false);
    mToolBar->setFloatable(false);
    mToolBar->setFocusPolicy(Qt::NoFocus);

    OMSegmentedControl* style = MakeSegmentedControl(*mToolBar, "styleControl",
                                                     {{"B", "kToolbarBold", 402},
                                                      {"I", "kToolbarItalic", 403},
                                                      {"U", "kToolbarUnderline", 404},
                                                      {"AA", "kToolbarUpperCase", 1906},
                                                      {"S", "kToolbarStrikethrough", 1903}});
    QFont bold = style->GetSegment(0)->font();
    bold.setBold(true);
    style->GetSegment(0)->setFont(bold);
    QFont italic = style->GetSegment(1)->font();
    italic.setItalic(true);
    style->GetSegment(1)->setFont(italic);
    QFont underline = style->GetSegment(2)->font();
    underline.setUnderline(true);
    style->GetSegment(2)->setFont(underline);
    QFont strike = style->GetSegment(4)->font();
    strike.setStrikeOut(true);
    style->GetSegment(4)->setFont(strike);
    mStyle = new OMSegmentedControlStyleItem(style);
    mToolBar->addWidget(style);
    mToolBar->addSeparator();

    OMSegmentedControl* alignment =
        MakeSegmentedControl(*mToolBar, "alignmentControl",
                             {{"\u2590\u258C\u2591", "kToolbarAlignLeft", 412},
                              {"\u2591\u2588\u2591", "kToolbarAlignCenter", 413},
                              {"\u2591\u2590\u258C", "kToolbarAlignRight", 414},
                              {"\u2588\u2588\u2588", "kToolbarJustify", 415}});
    mAlignment = new OMAlignmentToolbarItem(alignment);
    mToolBar->addWidget(alignment);
    mToolBar->addSeparator();

    OMSegmentedControl* revisions =
        MakeSegmentedControl(*mToolBar, "revisionsControl",
                             {{"\u25C0", "kToolbarPreviousRevision", 2206},
                              {"*", "kToolbarMarkRevised", 2200},
                              {"\u2715", "kToolbarClearRevision", 2201},
                              {"\u25B6", "kToolbarNextRevision", 2205}});
    mRevisions = new OMRevisionsCtrlToolbarItem(revisions);
    mToolBar->addWidget(revisions);
    mToolBar->addSeparator();

    OMSegmentedControl* bookmarkCtrl =
        MakeSegmentedControl(*mToolBar, "bookmarkControl",
                             {{"\u25C0", "kToolbarPreviousBookmark", 2303},
                              {"+", "kToolbarAddBookmark", 2300},
                              {"\u25B6", "kToolbarNextBookmark", 2302}});
    mBookmarkCtrl = new OMBookmarkCtrlToolbarItem(bookmarkCtrl);
    mToolBar->addWidget(bookmarkCtrl);

    mBookmarks = new OMBookmarkToolbarItem(mToolBar);
    mToolBar->addWidget(mBookmarks->GetPopUpButton());
    mToolBar->addSeparator();

    mHighlighter = new OMHighlighterToolbarItem(mToolBar);
    mHighlighterItem = new OMHighLighterToolbarItemSub(*mHighlighter);
    mToolBar->addWidget(mHighlighter->GetSplitView());

    PlaceScriptToolbar(window, *mToolBar);
    mHighlighter->Setup();

    auto* timer = new QTimer(this);
    timer->setInterval(kValidationInterval);
    QObject::connect(timer, &QTimer::timeout, this, [this] {
        if (mToolBar && mToolBar->isVisible())
            Validate();
    });
    timer->start();
    QObject::connect(qApp, &QApplication::focusChanged, this, [this] {
        if (mToolBar && mToolBar->isVisible())
            Validate();
    });
    Validate();
}

OMScriptToolbar::~OMScriptToolbar()
{
    if (mHighlighter)
        mHighlighter->Shutdown();
}

void OMScriptToolbar::Validate()
{
    mStyle->Validate();
    mAlignment->Validate();
    mRevisions->Validate();
    mBookmarkCtrl->Validate();
    mBookmarks->Validate();
    mHighlighterItem->Validate();
}

QToolBar* OMScriptToolbar::GetToolBar() const
{
    return mToolBar;
}

OMHighlighterToolbarItem* OMScriptToolbar::GetHighlighter() const
{
    return mHighlighter;
}
