/*
 * Opens and closes in-place editing of one outline row by moving the Qt focus, and gives access to
 * the text of the edited field. BeginEdit records the pane, the scene index and the field; the
 * other calls find the row again from these. The commit on leaving comes from the field's own
 * focus-out handling, which EndEdit sets off by focusing the grid.
 */
#include "OMOutlinePaneEdit.h"

#include "OMGridView.h"
#include "OMOutlineCellView.h"
#include "OMOutlinePane.h"
#include "OMOutlinePaneViewController.h"
#include "OMOutlineTextField.h"
#include "OMStringConversion.h"
#include "OVScenePane.h"

OMOutlinePaneEdit::~OMOutlinePaneEdit() = default;

OMOutlineCellView* OMOutlinePaneEdit::EditedRow() const
{
    // The row is looked up on each call and not stored, because the controller reuses cells and a
    // kept pointer could come to show another scene.
    if (mPane == nullptr || mSceneIndex < 0)
        return nullptr;
    return mPane->GetOutlineController()->RowAt(static_cast<unsigned>(mSceneIndex));
}

void OMOutlinePaneEdit::BeginEdit(OMOutlinePane* pane, int index)
{
    mPane = pane;
    mSceneIndex = index;
    if (pane == nullptr || index < 0)
        return;
    // Scrolling comes before the lookup, so that the grid has the row in view when EditedRow asks
    // for its cell.
    pane->ScrollToItem(index);
    pane->SelectScene(index);
    mCurrentField = pane->GetEditField();
    OMOutlineCellView* row = EditedRow();
    if (row == nullptr)
        return;
    row->window()->activateWindow();
    if (mCurrentField == OVScenePane::kHeadingField)
        row->GetHeadingField()->setFocus(Qt::OtherFocusReason);
    else if (mCurrentField == OVScenePane::kTitleField)
        row->GetTitleField()->setFocus(Qt::OtherFocusReason);
}

void OMOutlinePaneEdit::EndEdit()
{
    if (OMOutlineCellView* row = EditedRow()) {
        QWidget* focus = row->window()->focusWidget();
        // The grid takes the focus only if it lies inside this row; otherwise ending the edit
        // would pull it away from an unrelated widget.
        if (focus != nullptr && row->isAncestorOf(focus))
            row->GetController()->GetCollectionView()->setFocus(Qt::OtherFocusReason);
    }
    mCurrentField = OVScenePane::kNoField;
}

std::string OMOutlinePaneEdit::GetText() const
{
    const OMOutlineCellView* row = EditedRow();
    if (row == nullptr)
        return "";
    if (mCurrentField == OVScenePane::kHeadingField)
        return QStringToStdString(row->GetHeadingField()->text());
    if (mCurrentField == OVScenePane::kTitleField)
        return QStringToStdString(row->GetTitleField()->text());
    return "";
}

void OMOutlinePaneEdit::SetText(const std::string& text)
{
    OMOutlineCellView* row = EditedRow();
    if (row == nullptr)
        return;
    // The field kind is held in a local and written back at the end, so the edit still names the
    // same field whatever the commit does to mCurrentField.
    const int field = mCurrentField;
    if (field == OVScenePane::kHeadingField) {
        row->GetHeadingField()->setText(StdStringToQString(text));
        // QLineEdit emits textEdited for typing but not for setText, so the commit has to be
        // called here.
        row->CommitField(OVScenePane::kHeadingField);
    } else if (field == OVScenePane::kTitleField) {
        row->GetTitleField()->setText(StdStringToQString(text));
        row->CommitField(OVScenePane::kTitleField);
    }
    mCurrentField = field;
}
