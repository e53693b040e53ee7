/*
 * Shows one scene as an index card whose heading and summary can be edited in place. SetScene
 * fills the fields, UpdateFieldAccess decides which of them take clicks and the focus,
 * LayoutFields places them, and paintEvent draws the colour, frame, rule and selection. The fields
 * report focus changes and Tab back to the card, which writes their text to the script and passes
 * the event on to the controller.
 */
#include "OMIndexCardCellView.h"

#include "OMColorConversion.h"
#include "OMIndexSceneHeadingTextField.h"
#include "OMIndexSummaryTextView.h"
#include "OMScenePaneViewController.h"
#include "OMStringConversion.h"
#include "OMTextStyleConversion.h"
#include "OVElement.h"
#include "OVSPParagraph.h"
#include "OVSPParagraphIterator.h"
#include "OVSPText.h"
#include "OVScenePane.h"
#include "OVScenePaneFont.h"
#include "OVScript.h"
#include "SceneFieldCommits.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QTextCursor>

#include <algorithm>

namespace {

constexpr int kCardElementSceneHeading = 3;
// Less room than this under the heading row shows no summary.
constexpr int kCardLeastSummaryRoom = 10;

void SetCardFieldFont(QWidget& field, const OVFontSpec& spec)
{
    field.setFont(QFontFromFontSpec(spec, 1.0));
    QPalette palette = field.palette();
    // Both roles are set because a QLabel draws its text with WindowText, the line and text edits
    // with Text.
    palette.setColor(QPalette::WindowText, ToQColor(spec.GetTextColor()));
    palette.setColor(QPalette::Text, ToQColor(spec.GetTextColor()));
    field.setPalette(palette);
}

// The width of the text with an "M" of room, as the row gives each label.
int CardLabelWidth(const QLabel& label)
{
    // An empty label gets no width, not even the spare "M", so the heading takes its room.
    if (label.text().isEmpty())
        return 0;
    return QFontMetrics(label.font()).horizontalAdvance(label.text() + "M");
}

} // namespace

OMIndexCardCellView::OMIndexCardCellView(const QString& identifier,
                                         OMScenePaneViewController* controller,
                                         const OVScenePaneFont& font)
    : OMSceneCellView(identifier, controller), mSceneNumber(new QLabel(this)),
      mSceneHeading(new OMIndexSceneHeadingTextField(this)), mPageNumber(new QLabel(this)),
      mSummaryView(new OMIndexSummaryTextView(this))
{
    mPageNumber->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mSceneNumber->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The four fields must exist by now: this call styles them and also lays them out.
    ApplyFonts(font);
    UpdateFieldAccess();
}

OMIndexCardCellView::~OMIndexCardCellView() = default;

void OMIndexCardCellView::ApplyFonts(const OVScenePaneFont& font)
{
    SetCardFieldFont(*mSceneHeading, font.GetHeadingFont(false));
    SetCardFieldFont(*mPageNumber, font.GetPageLabelFont());
    SetCardFieldFont(*mSceneNumber, font.GetSceneNumberFont());
    SetCardFieldFont(*mSummaryView, font.GetSummaryFont(false));
    // A heading size of 12 gives a row 21 high; 13 gives 22, as the fraction of 22.75 is dropped.
    mHeadingRowHeight = static_cast<int>(font.GetHeadingFont(false).GetSize() * 1.75);
    LayoutFields();
}

void OMIndexCardCellView::SetScene(const OVScene& scene)
{
    OMSceneCellView::SetScene(scene);
    // A secure script is read, never changed, here as in its text.
    const OVSPText* text = scene.GetSPText();
    const bool secure = text != nullptr && text->IsSecure();
    const bool omitted = scene.IsOmitted();
    // A field being typed in keeps what is typed until it commits.
    if (!mSceneHeading->hasFocus()) {
        mSceneHeading->setText(StdStringToQString(scene.GetHeadingText()));
        // setText leaves the cursor at the end, which would scroll a long heading out of view at
        // its start.
        mSceneHeading->setCursorPosition(0);
    }
    // An omitted scene locks only its heading; its summary stays editable unless the script is
    // secure.
    mSceneHeading->setReadOnly(omitted || secure);
    mSceneNumber->setText(StdStringToQString(scene.GetSceneNumber()));
    mPageNumber->setText(StdStringToQString(scene.IsValid() ? "p." + scene.GetPage() : ""));
    if (GetDisplayMode() == OVScenePane::kScriptCardsMode) {
        // The script text is only a view of the paragraphs, so it is refilled even when the view
        // has the focus, unlike a summary being typed.
        mSummaryView->setReadOnly(true);
        mSummaryView->setPlainText(StdStringToQString(ScriptText()));
        mSummaryView->moveCursor(QTextCursor::Start);
    } else if (GetDisplayMode() == OVScenePane::kSummaryCardsMode && !mSummaryView->hasFocus()) {
        mSummaryView->setReadOnly(secure);
        mSummaryView->setPlainText(StdStringToQString(scene.GetSummary()));
        mSummaryView->moveCursor(QTextCursor::Start);
    }
    // Both calls follow the filling: access depends on the heading's read-only flag, and the row's
    // layout on the widths of the new label texts.
    UpdateFieldAccess();
    LayoutFields();
}

void OMIndexCardCellView::SetSelected(bool selected)
{
    OMSceneCellView::SetSelected(selected);
    UpdateFieldAccess();
}

void OMIndexCardCellView::PrepareForReuse()
{
    OMSceneCellView::PrepareForReuse();
    UpdateFieldAccess();
}

void OMIndexCardCellView::SetFieldsEditable(bool editable)
{
    mFieldsEditable = editable;
    UpdateFieldAccess();
}

// Must run after a change of selection, display mode, mFieldsEditable or the heading's read-only
// flag, since the result is stored in the widgets. A read-only heading is closed to clicks, while
// a read-only summary in summary mode still takes them on a selected card.
void OMIndexCardCellView::UpdateFieldAccess()
{
    // Clicks on a card that is not selected go to the grid, which selects
    // it first; only a selected card's fields take clicks and the focus.
    const bool open = IsSelected() && mFieldsEditable;
    const bool scriptText = GetDisplayMode() == OVScenePane::kScriptCardsMode;
    const bool headingOpen = open && !mSceneHeading->isReadOnly();
    mSceneHeading->setFocusPolicy(headingOpen ? Qt::StrongFocus : Qt::NoFocus);
    mSceneHeading->setAttribute(Qt::WA_TransparentForMouseEvents, !headingOpen);
    mSummaryView->setFocusPolicy(open && !scriptText ? Qt::StrongFocus : Qt::NoFocus);
    mSummaryView->setAttribute(Qt::WA_TransparentForMouseEvents, !open || scriptText);
    // A scrolling text view receives its mouse events on the viewport, so setting the attribute on
    // the view alone would not let clicks through.
    mSummaryView->viewport()->setAttribute(Qt::WA_TransparentForMouseEvents, !open || scriptText);
    mSceneNumber->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    mPageNumber->setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

std::string OMIndexCardCellView::ScriptText() const
{
    const OVScene& scene = GetScene();
    if (!scene.IsValid())
        return "";
    // The walk stops at the scene's end: a short scene shows only its own
    // paragraphs, never the next scene's.
    const int end = scene.GetRange().mEnd;
    std::string text;
    for (OVSPParagraphIterator paragraph = scene.GetFirstParagraph();
         paragraph != OVSPParagraphIterator(); ++paragraph) {
        // The range's end is exclusive: if it is 500, a paragraph at offset 500 already belongs to
        // the next scene.
        if (paragraph->GetOffset() >= end)
            break;
        if (paragraph->GetTypeCode() == kCardElementSceneHeading)
            continue;
        std::string line = paragraph->GetText();
        // The closing carriage return is dropped so that only the two line feeds separate
        // paragraphs: "Hello.\r" becomes "Hello.\n\n".
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The view takes plain text, which carries no style per paragraph, so the capitals have to
        // be put into the text itself.
        if (paragraph->GetElement().GetFontSpec().HasStyle(OVScenePaneFont::kUpperCase))
            line = UpperCasedSceneHeading(line);
        text += line + "\n\n";
    }
    return text;
}

// Runs on Return as well as at the end of an edit, so it may be called more than once for the same
// text. Without a script, or with a read-only heading, it writes nothing.
void OMIndexCardCellView::CommitHeading()
{
    const OVScene& scene = GetScene();
    OVScript* script = scene.GetScript();
    if (script == nullptr || mSceneHeading->isReadOnly())
        return;
    // The index is looked up at the moment of writing, so no position kept from an earlier fill is
    // relied on.
    CommitSceneHeading(script, script->IndexOfScene(scene),
                       QStringToStdString(mSceneHeading->text()));
}

void OMIndexCardCellView::CommitSummary()
{
    const OVScene& scene = GetScene();
    OVScript* script = scene.GetScript();
    // In script cards mode the view holds the scene's paragraphs, which must not be stored as its
    // summary.
    if (script == nullptr || GetDisplayMode() != OVScenePane::kSummaryCardsMode ||
        mSummaryView->isReadOnly())
        return;
    CommitSceneSummary(script, script->IndexOfScene(scene),
                       QStringToStdString(mSummaryView->toPlainText()));
}

int OMIndexCardCellView::GetHeadingRowBottom() const
{
    // QRect::bottom() is the last row inside, hence the + 1: a row at 4 with height 21 has its
    // bottom at 24, and the result is 25.
    return mSceneHeading->geometry().bottom() + 1;
}

void OMIndexCardCellView::HeadingEditBegan()
{
    if (OMScenePaneViewController* controller = GetController())
        controller->SceneViewEditBegan(GetIndex(), OVScenePane::kHeadingField);
}

void OMIndexCardCellView::HeadingEditEnded()
{
    // The text is written before the controller hears of the end, so whatever it does next starts
    // after the commit.
    CommitHeading();
    if (OMScenePaneViewController* controller = GetController())
        controller->SceneViewEditEnded(OVScenePane::kHeadingField);
}

void OMIndexCardCellView::SummaryEditBegan()
{
    if (OMScenePaneViewController* controller = GetController())
        controller->SceneViewEditBegan(GetIndex(), OVScenePane::kSummaryField);
}

void OMIndexCardCellView::SummaryEditEnded()
{
    // Same order as for the heading: commit first, then tell the controller.
    CommitSummary();
    if (OMScenePaneViewController* controller = GetController())
        controller->SceneViewEditEnded(OVScenePane::kSummaryField);
}

void OMIndexCardCellView::TabPressed()
{
    if (OMScenePaneViewController* controller = GetController())
        controller->SceneViewEditNextField();
}

void OMIndexCardCellView::BacktabPressed()
{
    if (OMScenePaneViewController* controller = GetController())
        controller->SceneViewEditPreviousField();
}

void OMIndexCardCellView::resizeEvent(QResizeEvent* event)
{
    OMSceneCellView::resizeEvent(event);
    // The fields are placed by hand, not by a Qt layout, so each new size needs this call.
    LayoutFields();
}

void OMIndexCardCellView::LayoutFields()
{
    const QRect content = ContentBounds();
    const int inset = 4;
    const int left = content.x() + inset;
    const int right = content.right() - inset;
    const int rowTop = content.y() + inset;
    const int rowHeight = mHeadingRowHeight;
    const int numberWidth = CardLabelWidth(*mSceneNumber);
    const int pageWidth = CardLabelWidth(*mPageNumber);
    mSceneNumber->setGeometry(left, rowTop, numberWidth, rowHeight);
    mPageNumber->setGeometry(right - pageWidth + 1, rowTop, pageWidth, rowHeight);
    // The heading gets what the labels leave. With content 300 wide from x = 0, labels of 20 and
    // 40 put the number at 4 and the page label at 256; the heading runs from 24 to 255, a width
    // of 232.
    const int headingLeft = left + numberWidth;
    const int headingRight = right - pageWidth;
    // On a narrow card the labels can use up the row; the width then stops at 0 instead of turning
    // negative.
    mSceneHeading->setGeometry(headingLeft, rowTop, std::max(headingRight - headingLeft + 1, 0),
                               rowHeight);

    // A card shorter than its heading row shows none of it.
    const bool rowFits = rowTop + rowHeight <= content.bottom() + 1;
    mSceneNumber->setVisible(rowFits);
    mSceneHeading->setVisible(rowFits);
    mPageNumber->setVisible(rowFits);

    // The gap of 8 leaves space for the rule, which paintEvent draws 3 below the row.
    const int summaryTop = rowTop + rowHeight + 8;
    // With content 120 high from y = 0 and a row of 21, summaryTop is 33 and the room 119 - 4 - 33
    // + 1 = 83.
    const int room = content.bottom() - inset - summaryTop + 1;
    mSummaryShown = rowFits && room >= kCardLeastSummaryRoom;
    mSummaryView->setVisible(mSummaryShown);
    if (mSummaryShown)
        mSummaryView->setGeometry(left, summaryTop, right - left + 1, room);
}

void OMIndexCardCellView::paintEvent(QPaintEvent* /*event*/)
{
    // A cell without a valid scene stays blank, without even a frame.
    if (!GetScene().IsValid())
        return;
    QPainter painter(this);
    const QRect content = ContentBounds();
    // The colour goes first, to lie under the frame and rule; the drop indicator and selection go
    // last, to stay on top.
    DrawSceneColor(painter, content);
    painter.setPen(QColor(128, 128, 128));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size, so
    // it is shrunk by 1 to keep the frame inside.
    painter.drawRect(content.adjusted(0, 0, -1, -1));
    // LayoutFields hides the heading when the row does not fit, and the rule then goes with it.
    if (mSceneHeading->isVisible()) {
        // The rule under the heading row.
        const int y = GetHeadingRowBottom() + 3;
        painter.setPen(QPen(Qt::red, 1));
        painter.drawLine(mSceneNumber->geometry().left(), y, mPageNumber->geometry().right(), y);
    }
    DrawDropIndicator(painter);
    DrawCellSelection(painter);
}
