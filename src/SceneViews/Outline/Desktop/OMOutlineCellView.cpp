/*
 * Shows one scene as an outline row, with an editable heading and title among plain labels.
 * SetScene fills the fields, then sets which of them take input and lays them out; changes of
 * selection, fonts, size or visibility repeat the part they affect. An edit runs from
 * FieldEditBegan to FieldEditEnded, which writes the text to the script before it tells observers
 * and the controller. The layout sets the field heights that GetContentHeight adds up.
 */
#include "OMOutlineCellView.h"

#include "OMColorConversion.h"
#include "OMOutlineTextField.h"
#include "OMScenePaneViewController.h"
#include "OMStringConversion.h"
#include "OMTextStyleConversion.h"
#include "OVNotificationCenter.h"
#include "OVSPText.h"
#include "OVScenePane.h"
#include "OVScenePaneFont.h"
#include "OVScript.h"
#include "OutlineSceneText.h"
#include "SceneFieldCommits.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

#include <algorithm>

namespace {

// Sets both palette roles because labels paint their text with WindowText and input fields with
// Text.
void SetOutlineFieldFont(QWidget& field, const OVFontSpec& spec)
{
    field.setFont(QFontFromFontSpec(spec, 1.0));
    QPalette palette = field.palette();
    palette.setColor(QPalette::WindowText, ToQColor(spec.GetTextColor()));
    palette.setColor(QPalette::Text, ToQColor(spec.GetTextColor()));
    field.setPalette(palette);
}

// The width of the text with an "M" of room, as the first line gives each
// label.
int OutlineLabelWidth(const QLabel& label)
{
    // Without this test an empty number would still push the heading right by the width of an "M".
    if (label.text().isEmpty())
        return 0;
    return QFontMetrics(label.font()).horizontalAdvance(label.text() + "M");
}

// One line of the field's font with a little room.
int OutlineLineHeight(const QWidget& field)
{
    return QFontMetrics(field.font()).height() + 4;
}

} // namespace

OMOutlineCellView::OMOutlineCellView(const QString& identifier,
                                     OMScenePaneViewController* controller,
                                     const OVScenePaneFont& font)
    : OMSceneCellView(identifier, controller), mSceneNumber(new QLabel(this)),
      mSceneHeading(new OMOutlineTextField(this, OVScenePane::kHeadingField)),
      mPageNumber(new QLabel(this)), mActionText(new QLabel(this)),
      mTitleText(new OMOutlineTextField(this, OVScenePane::kTitleField)),
      mSummaryText(new QLabel(this))
{
    mPageNumber->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mSceneNumber->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (QLabel* label : {mSceneNumber, mPageNumber, mActionText, mSummaryText}) {
        // Clicks on a label pass through to the row itself.
        label->setAttribute(Qt::WA_TransparentForMouseEvents, true);
        // Keeps script text that looks like markup, such as "<b>", from being shown as rich text.
        label->setTextFormat(Qt::PlainText);
    }
    // Also lays out the fields, so they must all exist by now.
    ApplyFonts(font);
    UpdateFieldAccess();
}

OMOutlineCellView::~OMOutlineCellView() = default;

void OMOutlineCellView::ApplyFonts(const OVScenePaneFont& font)
{
    SetOutlineFieldFont(*mSceneHeading, font.GetHeadingFont(false));
    SetOutlineFieldFont(*mPageNumber, font.GetPageLabelFont());
    SetOutlineFieldFont(*mSceneNumber, font.GetSceneNumberFont());
    OVFontSpec plain = font.GetBaseFont();
    // The action line takes the base's family and size but drops its style.
    plain.SetStyle(0);
    SetOutlineFieldFont(*mActionText, plain);
    SetOutlineFieldFont(*mTitleText, font.GetTitleFont(false));
    SetOutlineFieldFont(*mSummaryText, font.GetSummaryFont(false));
    // Line heights come from the fonts, so the layout has to follow any change of them.
    LayoutFields();
}

// Changes only what is shown. The action text is filled by SetScene while its flag is on, so after
// switching it on the line needs another SetScene to get its text.
void OMOutlineCellView::SetFieldsVisible(bool action, bool title, bool summary)
{
    mActionVisible = action;
    mTitleVisible = title;
    mSummaryVisible = summary;
    LayoutFields();
}

void OMOutlineCellView::SetScene(const OVScene& scene)
{
    OMSceneCellView::SetScene(scene);
    const OVSPText* text = scene.GetSPText();
    const bool secure = text != nullptr && text->IsSecure();
    // A field being typed in keeps what is typed until it commits.
    if (!mSceneHeading->hasFocus()) {
        mSceneHeading->setText(StdStringToQString(scene.GetHeadingText()));
        // Shows the beginning of a heading too long for its field.
        mSceneHeading->setCursorPosition(0);
    }
    // An omitted scene locks the heading but not the title; a secure text locks both.
    mSceneHeading->setReadOnly(scene.IsOmitted() || secure);
    mSceneNumber->setText(StdStringToQString(scene.GetSceneNumber()));
    mPageNumber->setText(StdStringToQString(scene.IsValid() ? "p." + scene.GetPage() : ""));
    mActionText->setText(mActionVisible ? StdStringToQString(OutlineActionLineOf(scene)) : "");
    if (!mTitleText->hasFocus()) {
        mTitleText->setText(StdStringToQString(scene.GetTitle()));
        mTitleText->setCursorPosition(0);
    }
    mTitleText->setReadOnly(secure);
    // One line of the summary: the row keeps its height.
    QString summary = StdStringToQString(scene.GetSummary());
    // Each character is replaced singly, so a "\r\n" becomes two blanks.
    summary.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), ' ');
    mSummaryText->setText(summary);
    // Must follow the setReadOnly calls above, since it reads their result.
    UpdateFieldAccess();
    // The number and page label take their widths from the new texts, and the heading gets what is
    // left.
    LayoutFields();
}

void OMOutlineCellView::SetSelected(bool selected)
{
    // The base goes first, because UpdateFieldAccess reads the selection state.
    OMSceneCellView::SetSelected(selected);
    UpdateFieldAccess();
}

void OMOutlineCellView::PrepareForReuse()
{
    OMSceneCellView::PrepareForReuse();
    UpdateFieldAccess();
}

void OMOutlineCellView::SetFieldsEditable(bool editable)
{
    mFieldsEditable = editable;
    UpdateFieldAccess();
}

void OMOutlineCellView::UpdateFieldAccess()
{
    // Clicks on a row that is not selected go to the grid, which selects
    // it first; only a selected row's fields take clicks and the focus.
    const bool open = IsSelected() && mFieldsEditable;
    for (OMOutlineTextField* field : {mSceneHeading, mTitleText}) {
        // A read-only field stays closed even in a selected row.
        const bool fieldOpen = open && !field->isReadOnly();
        field->setFocusPolicy(fieldOpen ? Qt::StrongFocus : Qt::NoFocus);
        field->setAttribute(Qt::WA_TransparentForMouseEvents, !fieldOpen);
    }
}

QRect OMOutlineCellView::ContentBounds() const
{
    return rect().adjusted(5, 3, -5, -3);
}

// Relies on the heights LayoutFields last set, and on the flags rather than on isVisible, which is
// false while a parent is hidden. Example: heading 20, action 18 and title 20 with the summary
// hidden give 10 + 10 + 20 + 18 + 20 = 78.
int OMOutlineCellView::GetContentHeight() const
{
    int height = kTopMargin + kBottomMargin + mSceneHeading->height();
    if (mActionVisible)
        height += mActionText->height();
    if (mTitleVisible)
        height += mTitleText->height();
    if (mSummaryVisible)
        height += mSummaryText->height();
    return height;
}

void OMOutlineCellView::CommitField(int fieldKind)
{
    const OVScene& scene = GetScene();
    OVScript* script = scene.GetScript();
    if (script == nullptr)
        return;
    // The scene's index is looked up at the moment of writing. A read-only field is skipped, so a
    // locked text is not written back.
    if (fieldKind == OVScenePane::kHeadingField && !mSceneHeading->isReadOnly())
        CommitSceneHeading(script, script->IndexOfScene(scene),
                           QStringToStdString(mSceneHeading->text()));
    else if (fieldKind == OVScenePane::kTitleField && !mTitleText->isReadOnly())
        CommitSceneTitle(script, script->IndexOfScene(scene),
                         QStringToStdString(mTitleText->text()));
}

// Observers hear of the edit before the controller does. The row's address goes with the notice,
// and any kind other than the title counts as the heading.
void OMOutlineCellView::FieldEditBegan(int fieldKind)
{
    OVNotificationCenter::Instance()->Post(fieldKind == OVScenePane::kTitleField
                                               ? "SceneViewTitleEditBegan"
                                               : "SceneViewHeadingEditBegan",
                                           static_cast<const void*>(this));
    if (OMScenePaneViewController* controller = GetController())
        controller->SceneViewEditBegan(GetIndex(), fieldKind);
}

void OMOutlineCellView::FieldEditEnded(int fieldKind)
{
    // Commits first, so that observers and the controller are told only after the field has been
    // handed to the script.
    CommitField(fieldKind);
    OVNotificationCenter::Instance()->Post(fieldKind == OVScenePane::kTitleField
                                               ? "SceneViewTitleEditEnded"
                                               : "SceneViewHeadingEditEnded",
                                           static_cast<const void*>(this));
    if (OMScenePaneViewController* controller = GetController())
        controller->SceneViewEditEnded(fieldKind);
}

// The row does not pick the next field itself; the controller does, and without one the key has no
// effect here.
void OMOutlineCellView::TabPressed()
{
    if (OMScenePaneViewController* controller = GetController())
        controller->SceneViewEditNextField();
}

void OMOutlineCellView::BacktabPressed()
{
    if (OMScenePaneViewController* controller = GetController())
        controller->SceneViewEditPreviousField();
}

void OMOutlineCellView::resizeEvent(QResizeEvent* event)
{
    OMSceneCellView::resizeEvent(event);
    LayoutFields();
}

// QRect's right edge is x + width - 1, hence the + 1 terms. Example: a row 400 wide has content
// from 5 to 394, so left is 9, right 390 and width 382. With a number 30 wide and a page label 40
// wide, the label covers 351 to 390 and the heading 39 to 350.
void OMOutlineCellView::LayoutFields()
{
    const QRect content = ContentBounds();
    const int left = content.x() + 4;
    const int right = content.right() - 4;
    const int width = std::max(right - left + 1, 0);
    const int headingHeight = OutlineLineHeight(*mSceneHeading);
    const int numberWidth = OutlineLabelWidth(*mSceneNumber);
    const int pageWidth = OutlineLabelWidth(*mPageNumber);
    // Counted from the top of the row, not of the content rectangle, to agree with
    // GetContentHeight.
    int y = kTopMargin;
    mSceneNumber->setGeometry(left, y, numberWidth, headingHeight);
    mPageNumber->setGeometry(right - pageWidth + 1, y, pageWidth, headingHeight);
    const int headingLeft = left + numberWidth;
    // In a narrow row the labels can use up the line; the width then stops at 0.
    mSceneHeading->setGeometry(headingLeft, y, std::max(right - pageWidth - headingLeft + 1, 0),
                               headingHeight);
    y += headingHeight;
    // Reading downward: the action line, the title, the summary.
    const struct
    {
        QWidget* mField;
        bool mShown;
    } optional[] = {{mActionText, mActionVisible},
                    {mTitleText, mTitleVisible},
                    {mSummaryText, mSummaryVisible}};
    for (const auto& field : optional) {
        field.mField->setVisible(field.mShown);
        const int height = OutlineLineHeight(*field.mField);
        field.mField->setGeometry(left, y, width, height);
        // A hidden field gets a geometry too but does not move y, so the next shown field takes
        // its place.
        if (field.mShown)
            y += height;
    }
}

void OMOutlineCellView::paintEvent(QPaintEvent* /*event*/)
{
    // A row without a valid scene stays blank, with no border or selection.
    if (!GetScene().IsValid())
        return;
    QPainter painter(this);
    const QRect content = ContentBounds();
    // The colour goes down first, so that the border, drop indicator and selection lie on top of
    // it.
    DrawSceneColor(painter, content);
    painter.setPen(QColor(128, 128, 128));
    painter.setBrush(Qt::NoBrush);
    // A thin pen's outline reaches one pixel past the given width and height, so both are cut by 1
    // to keep it inside the content.
    painter.drawRect(content.adjusted(0, 0, -1, -1));
    DrawDropIndicator(painter);
    DrawCellSelection(painter);
}
