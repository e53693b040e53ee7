/*
 * Shows the Scribefill rows in a Qt tool-tip window that is built on demand. The base class holds
 * the rows and the selection, and the two change hooks copy them into the list widget once it
 * exists. Show and MoveTo both position the window through Place, which ends by pulling it onto a
 * screen. A window hidden because its line scrolled away still counts as visible, so that MoveTo
 * can bring it back.
 */
#include "OMScribefillWindow.h"

#include "OVGraphics.h"
#include "OVMacRoman.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QListWidget>
#include <QPointer>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

QString ScribefillRowQString(const std::string& roman)
{
    return QString::fromStdString(OVMacRoman::ToUtf8(roman));
}

} // namespace

OMScribefillWindow::OMScribefillWindow() = default;

OMScribefillWindow::~OMScribefillWindow() = default;

void OMScribefillWindow::MakePanel()
{
    if (mPanel)
        return;
    mPanel = std::make_unique<QWidget>(nullptr, Qt::ToolTip | Qt::WindowDoesNotAcceptFocus);
    mPanel->setAttribute(Qt::WA_ShowWithoutActivating);
    mPanel->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(mPanel.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // The panel owns the list as its parent, so the plain pointer is valid as long as the panel
    // is.
    mList = new QListWidget(mPanel.get());
    mList->setFocusPolicy(Qt::NoFocus);
    mList->setSelectionMode(QAbstractItemView::SingleSelection);
    QFont font = mList->font();
    font.setPointSize(13);
    mList->setFont(font);
    layout->addWidget(mList);
    // A platform that activates every window it shows gets the keyboard
    // handed back to the window that had it.
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, mPanel.get(),
                     [this](QWindow* now) {
                         // Acts only when the focus lands on the panel itself; the guarded pointer
                         // turns null if the earlier window has been destroyed.
                         if (now == nullptr || now != mPanel->windowHandle() || !mKeyWindow)
                             return;
                         QApplication::setActiveWindow(mKeyWindow);
                         mKeyWindow->activateWindow();
                     });
    // One click picks the row and takes it.
    QObject::connect(mList, &QListWidget::itemClicked, mList, [this](QListWidgetItem* item) {
        // The row is selected before Accept, so that the clicked row is the one taken.
        OVScribefillWindow::SelectItem(mList->row(item));
        Accept();
    });
    // Rows and selection set before the list existed were skipped by these hooks, so they are
    // copied now, rows first because the selection refers to them.
    RowsChanged();
    SelectionChanged();
}

QWidget* OMScribefillWindow::GetWidget()
{
    MakePanel();
    return mPanel.get();
}

QListWidget* OMScribefillWindow::GetList()
{
    MakePanel();
    return mList;
}

bool OMScribefillWindow::IsVisible() const
{
    return mPanel && (mPanel->isVisible() || mOutOfSight);
}

void OMScribefillWindow::RowsChanged()
{
    if (!mList)
        return;
    const QSignalBlocker blocker(mList);
    mList->clear();
    for (const OVScribefillListItem& item : GetItems())
        mList->addItem(ScribefillRowQString(item.GetRowText()));
}

void OMScribefillWindow::SelectionChanged()
{
    if (!mList)
        return;
    const QSignalBlocker blocker(mList);
    const int row = GetSelectedRow();
    // Clearing first leaves no row highlighted when the selected row is negative.
    mList->clearSelection();
    if (row < 0)
        return;
    mList->setCurrentRow(row);
    mList->scrollToItem(mList->item(row));
}

void OMScribefillWindow::Show(const std::string& title, const OVGenericPoint<int>& anchor,
                              const OVGenericRect<int>& saved)
{
    MakePanel();
    mOutOfSight = false;
    // Size, place and keyboard window are settled only on opening; on a panel already showing,
    // Show just refreshes the title.
    if (!mPanel->isVisible()) {
        std::vector<int> widths;
        const QFontMetrics metrics(mList->font());
        for (const OVScribefillListItem& item : GetItems())
            widths.push_back(metrics.horizontalAdvance(ScribefillRowQString(item.GetRowText())));
        int width = WidthForRows(widths);
        const OVGenericRect<int> desktop = OVGraphics::GetDesktopBounds(true);
        // Rows as wide as the desktop fall back to the saved width, unless the panel is already
        // wider than they need. The layout's minimum still applies afterwards.
        if (width >= mPanel->width() && width >= desktop.mWidth)
            width = saved.mWidth;
        const int minimum = mPanel->minimumSizeHint().width();
        width = std::max(width, minimum);
        // Saved heights count 16 more than the panel's own: a saved 216 gives 200 here, and Hide
        // adds the 16 back.
        mPanel->resize(width, std::max(saved.mHeight - 16, 1));
        mPanel->move(anchor.mX, anchor.mY);
        // Read before the panel is shown, since showing it may make it the active window.
        mKeyWindow = QApplication::activeWindow();
        mPanel->show();
        // Placed again after showing, when the frame's real size is known.
        Place(anchor, saved.mHeight);
    }
    SetVisibleFlag(true);
    const QString caption = ScribefillRowQString(title);
    if (mPanel->windowTitle() != caption)
        mPanel->setWindowTitle(caption);
}

void OMScribefillWindow::Place(const OVGenericPoint<int>& anchor, int height)
{
    const OVGenericRect<int> desktop = OVGraphics::GetDesktopBounds(true);
    mPanel->move(anchor.mX, anchor.mY);
    // Past the screen's bottom it opens above the caret line instead,
    // clear of the line however tall the zoom makes it, at the height
    // the list took as it showed.
    if (anchor.mY + height > desktop.mY + desktop.mHeight) {
        // With the anchor at 900, a height of 216, a desktop ending at 1000 and a frame of 200, a
        // line of 20 gives min(660, 675) = 660. A line of 60 gives min(660, 635) = 635, which
        // clears the taller line.
        const int lineTop = anchor.mY - 5 - GetLineHeight();
        mPanel->move(anchor.mX,
                     std::min(anchor.mY - height - 24, lineTop - mPanel->frameGeometry().height()));
    }
    KeepOnScreen(QPoint(anchor.mX, anchor.mY));
}

void OMScribefillWindow::MoveTo(const OVGenericPoint<int>& anchor, bool inSight)
{
    // A closed list stays closed: only one that is open, in sight or not, is moved.
    if (!mPanel || !IsVisible())
        return;
    mOutOfSight = !inSight;
    if (!inSight) {
        mPanel->hide();
        return;
    }
    if (!mPanel->isVisible())
        mPanel->show();
    Place(anchor, mPanel->height() + 16);
}

void OMScribefillWindow::KeepOnScreen(const QPoint& anchor)
{
    // The screen the caret is on; a list the writer cannot see must not be
    // one a key takes from.
    QScreen* screen = QGuiApplication::screenAt(anchor);
    // An anchor outside every screen falls back to the keyboard window's screen, then to the
    // primary one.
    if (!screen && mKeyWindow)
        screen = mKeyWindow->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = mPanel->frameGeometry();
    // Carries over any difference between the widget's position and its frame's corner, so that
    // the frame lands where it was computed.
    const QPoint shift = mPanel->pos() - frame.topLeft();
    // QRect's right and bottom are the last pixels inside, hence the + 1: in an area from 0 to
    // 1439, a frame 300 wide at 1300 moves to 1140. The outer max lets a frame larger than the
    // area keep its left and top edges in view.
    const int x = std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width()));
    const int y = std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height()));
    if (x != frame.left() || y != frame.top())
        mPanel->move(QPoint(x, y) + shift);
}

void OMScribefillWindow::Hide()
{
    // Without a panel there is no frame to keep, only the flag to clear.
    if (!mPanel) {
        SetVisibleFlag(false);
        return;
    }
    mOutOfSight = false;
    // The frame's corner, where move() puts it back; the content's size.
    const QPoint corner = mPanel->pos();
    KeepFrame({corner.x(), corner.y(), mPanel->width(), mPanel->height() + 16});
    SetVisibleFlag(false);
    mPanel->hide();
}

void OMScribefillWindow::Install()
{
    OVScribefillWindow::SetMaker([] { return std::make_unique<OMScribefillWindow>(); });
}
