/*
 * Builds a script window's toolbar once per window and keeps its controls in step with the
 * selection. InstallFor finds or makes the toolbar, whose constructor creates the controls with
 * their items, puts the bar into the window's layout and sets the highlighter up. From then on
 * Validate passes over the items, driven by a focus change or by a timer that an application-wide
 * event filter keeps awake after input.
 */
#include "OMScriptToolbar.h"

#include "FormatMenu.h"
#include "OMAlignmentToolbarItem.h"
#include "OMBookmarkCtrlToolbarItem.h"
#include "OMBookmarkToolbarItem.h"
#include "OMHighLighterToolbarItemSub.h"
#include "OMHighlighterToolbarItem.h"
#include "OMHighlighterToolbarItemSplitView.h"
#include "OMRevisionsCtrlToolbarItem.h"
#include "OMSegmentedControl.h"
#include "OMSegmentedControlStyleItem.h"
#include "OMSplitSegmentToolbarItem.h"
#include "OMStringConversion.h"
#include "OVString.h"
#include "OVXMLStringKey.h"

#include <QApplication>
#include <QBoxLayout>
#include <QColor>
#include <QEvent>
#include <QFont>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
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

// A segment: the glyph it shows, the key of its tool tip, its command id,
// and for the alignments the lines' alignment its picture shows.
struct ScriptToolbarSegment
{
    const char* mGlyph;
    const char* mToolTipKey;
    int mCommand;
    // With -1 the segment shows its glyph; 0 to 3 are passed to AlignmentLines and the drawn
    // picture is shown instead.
    int mAlignment = -1;
};

// Four lines of text set as the alignment sets them: 0 left, 1 centred,
// 2 right, 3 justified. Drawn rather than shipped: they follow the palette.
QPixmap AlignmentLines(int alignment, const QColor& ink)
{
    // Each line is 2 pixels high and starts 4 below the last, at 2, 6, 10 and 14, so the fourth
    // ends exactly at the picture's edge of 16.
    constexpr int kSide = 16;
    QPixmap picture(kSide, kSide);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const int lengths[] = {14, 9, 14, 11};
    for (int line = 0; line < 4; ++line) {
        // Justified lines are all 14 long. For the 9-pixel line, centring gives a left edge of (16
        // - 9) / 2 = 3 and right alignment gives 16 - 1 - 9 = 6, which keeps one pixel free on the
        // right.
        const int length = alignment == 3 ? 14 : lengths[line];
        int left = 1;
        if (alignment == 1)
            left = (kSide - length) / 2;
        else if (alignment == 2)
            left = kSide - 1 - length;
        painter.fillRect(left, 2 + line * 4, length, 2, ink);
    }
    return picture;
}

// The lines in the palette's text colour, greyed while disabled.
QIcon AlignmentPicture(int alignment, const QPalette& palette)
{
    QIcon icon(AlignmentLines(alignment, palette.color(QPalette::Active, QPalette::ButtonText)));
    // An explicit disabled picture keeps the palette's own disabled colour; without it the style
    // would derive one from the normal picture.
    icon.addPixmap(
        AlignmentLines(alignment, palette.color(QPalette::Disabled, QPalette::ButtonText)),
        QIcon::Disabled);
    return icon;
}

OMSegmentedControl* MakeSegmentedControl(QToolBar& bar, const char* name,
                                         std::initializer_list<ScriptToolbarSegment> segments)
{
    auto* control = new OMSegmentedControl(&bar);
    control->setObjectName(QString::fromLatin1(name));
    for (const ScriptToolbarSegment& segment : segments)
        control->AddSegment(QString::fromUtf8(segment.mGlyph),
                            ScriptToolbarText(segment.mToolTipKey), segment.mCommand,
                            segment.mAlignment < 0
                                ? QIcon()
                                : AlignmentPicture(segment.mAlignment, control->palette()));
    control->setEnabled(false);
    return control;
}

// A box layout gets the bar as its first entry, and a window without a layout gets a new column
// for it. With a layout of another kind nothing is inserted, and the bar stays a plain child of
// the window.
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
    // Any widget of a window may be passed: the search and the new toolbar both use its top-level
    // window, so two widgets of one window share a toolbar.
    window = window->window();
    if (OMScriptToolbar* existing = FindIn(window))
        return existing;
    return new OMScriptToolbar(*window);
}

// Looks by object name among direct children alone, so it needs the top-level window itself; it
// does not climb from an inner widget as InstallFor does.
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

    // The order here is relied on twice: the font changes below and the command table in
    // OMSegmentedControlStyleItem address the segments by position.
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

    OMSegmentedControl* alignment = MakeSegmentedControl(*mToolBar, "alignmentControl",
                                                         {{"L", "kToolbarAlignLeft", 412, 0},
                                                          {"C", "kToolbarAlignCenter", 413, 1},
                                                          {"R", "kToolbarAlignRight", 414, 2},
                                                          {"J", "kToolbarJustify", 415, 3}});
    mAlignment = new OMAlignmentToolbarItem(alignment);
    mToolBar->addWidget(alignment);
    mToolBar->addSeparator();

    // These ids become the segments' tags, and OMRevisionsCtrlToolbarItem names the same four in
    // its own table, so a change must be made in both.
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
    // The pop-up beside the button offers the highlighter's colours.
    if (QMenu* colors = mHighlighter->GetHighlighterMenu())
        FillHighlighterMenu(*colors, window);
    mToolBar->addSeparator();

    OMSegmentedControl* split = MakeSegmentedControl(
        *mToolBar, "splitControl",
        {{"\u25AD", "kToolbarUnsplit", OMSplitSegmentToolbarItem::kUnsplitCommand},
         {"\u25EB", "kToolbarSplitVertically", OMSplitSegmentToolbarItem::kSplitVerticallyCommand},
         {"\u229F", "kToolbarSplitHorizontally",
          OMSplitSegmentToolbarItem::kSplitHorizontallyCommand}});
    mSplit = new OMSplitSegmentToolbarItem(split);
    mToolBar->addWidget(split);

    PlaceScriptToolbar(window, *mToolBar);
    mHighlighter->Setup();

    // Made before the event filter goes in, since NoteInput uses the timer as soon as an event
    // arrives.
    mTimer = new QTimer(this);
    mTimer->setInterval(kValidationInterval);
    QObject::connect(mTimer, &QTimer::timeout, this, [this] {
        if (mToolBar && mToolBar->isVisible())
            Validate();
        // Kept apart from the visibility test, so a hidden bar's timer goes to sleep too. At 250
        // ms a tick, 5000 ms without input means about 20 rounds.
        if (mSinceInput.elapsed() >= kValidationAwakeMs)
            mTimer->stop();
    });
    // The program's input keeps the validation running; without any it
    // stops, as nothing then changes the selection's styles.
    qApp->installEventFilter(this);
    // Gives mSinceInput its start, which the timer's elapsed() needs, and lets a new toolbar
    // validate for its first seconds without any input.
    NoteInput();
    QObject::connect(qApp, &QApplication::focusChanged, this, [this] {
        if (mToolBar && mToolBar->isVisible())
            Validate();
    });
    Validate();
}

// The highlighter is given the bar as its parent and may be gone first; the pointer is then null
// and there is nothing to shut down.
OMScriptToolbar::~OMScriptToolbar()
{
    if (mHighlighter)
        mHighlighter->Shutdown();
}

void OMScriptToolbar::NoteInput()
{
    mSinceInput.start();
    // A running timer is left alone, because start() would begin its interval anew: keys arriving
    // every 100 ms would then put off the 250 ms tick for as long as the typing lasts.
    if (!mTimer->isActive())
        mTimer->start();
}

// Sits on the application, so input to another window counts as well. It just notes the input and
// returns the base class's answer, so no event is held back.
bool OMScriptToolbar::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
    case QEvent::WindowActivate:
        NoteInput();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// Calls the items without null checks, so it may run only once the constructor has made them all;
// the timer and focus handlers also check first that the bar still exists.
void OMScriptToolbar::Validate()
{
    mStyle->Validate();
    mAlignment->Validate();
    mRevisions->Validate();
    mBookmarkCtrl->Validate();
    mBookmarks->Validate();
    mHighlighterItem->Validate();
    mSplit->Validate();
}

QToolBar* OMScriptToolbar::GetToolBar() const
{
    return mToolBar;
}

OMHighlighterToolbarItem* OMScriptToolbar::GetHighlighter() const
{
    return mHighlighter;
}
