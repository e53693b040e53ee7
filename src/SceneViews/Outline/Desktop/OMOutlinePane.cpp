/*
 * Ties the shared outline logic to Qt rows: requests to edit, step between fields, locate a field
 * or print pass through here. The field flags and the order of fields come from OVOutlinePane, the
 * rows from the view controller, and the focus from the edit object. An edit request stores the
 * field kind in the pane first, then BeginEdit reads it back to pick the widget to focus. A
 * changed field flag ends the edit and has the rows built again.
 */
#include "OMOutlinePane.h"

#include "OMDisplayMgr.h"
#include "OMDocumentWindow.h"
#include "OMGridView.h"
#include "OMOutlineCellView.h"
#include "OMOutlinePaneEdit.h"
#include "OMOutlinePaneViewController.h"
#include "OMOutlineTextField.h"
#include "OMSceneMenuImageItem.h"
#include "OMScenePrintMakers.h"
#include "OVQuireDocument.h"
#include "OVSPText.h"
#include "OVScript.h"

OMOutlinePane::OMOutlinePane(OVScript* script)
    : OVOutlinePane(script, true, true, true), mEdit(std::make_unique<OMOutlinePaneEdit>()),
      mOutlineController(new OMOutlinePaneViewController(script, this))
{
    SetPanes(this, mOutlineController);
    ObserveScript(script);
    AttachToScript();
    if (OVSPText* text = GetScriptText())
        SetFont(text->GetTextData().mSceneNavPrefs.mFontSpec);
    // One row across, each as wide as the view.
    SetCardsAcross(1);
    // Comes after SetFont because the row height is measured with the pane's font and field flags;
    // measured earlier, the rows would be sized for the former font.
    mOutlineController->RebuildRows();
}

OMOutlinePane::~OMOutlinePane()
{
    // Ending the edit looks up the edited row through the controller, so it has to happen before
    // DeleteController.
    EndEditing();
    // The rows go while the pane they call still stands.
    DeleteController();
    mOutlineController = nullptr;
}

namespace {

OVGenericRect<int> OutlineFieldRectInWindow(const QWidget* field)
{
    // isVisible is also false when a parent widget is hidden, so a shown field in a hidden row
    // gives the empty rectangle too.
    if (field == nullptr || !field->isVisible())
        return OVGenericRect<int>();
    const QPoint origin = field->mapTo(field->window(), QPoint(0, 0));
    return OVGenericRect<int>(origin.x(), origin.y(), field->width(), field->height());
}

} // namespace

OVGenericRect<int> OMOutlinePane::GetHeadingRect(int index) const
{
    // The sign is tested before the cast: -1 as unsigned would become a huge row index.
    const OMOutlineCellView* row =
        index >= 0 ? mOutlineController->RowAt(static_cast<unsigned>(index)) : nullptr;
    return OutlineFieldRectInWindow(row != nullptr ? row->GetHeadingField() : nullptr);
}

OVGenericRect<int> OMOutlinePane::GetTitleRect(int index) const
{
    const OMOutlineCellView* row =
        index >= 0 ? mOutlineController->RowAt(static_cast<unsigned>(index)) : nullptr;
    return OutlineFieldRectInWindow(row != nullptr ? row->GetTitleField() : nullptr);
}

void OMOutlinePane::FieldsVisibilityChanged()
{
    if (mOutlineController == nullptr)
        return;
    // The edit ends while its row still exists, since the rebuild below may replace the widget
    // that holds the focus and the uncommitted text.
    EndEditing();
    mOutlineController->RebuildRows();
}

void OMOutlinePane::EndEditing()
{
    if (mOutlineController != nullptr)
        mOutlineController->EndEditing();
    mEdit->EndEdit();
    SetEditField(kNoField);
}

void OMOutlinePane::EditField(int fieldKind, int index)
{
    if (index < 0 || index >= GetSceneCount())
        return;
    // Must precede BeginEdit, which takes the field to focus from GetEditField rather than from an
    // argument.
    SetEditField(fieldKind);
    mEdit->BeginEdit(this, index);
}

void OMOutlinePane::EditHeading(int index)
{
    // An omitted scene keeps its heading.
    if (!IsSceneEditable(index))
        return;
    EditField(kHeadingField, index);
}

void OMOutlinePane::EditTitle(int index)
{
    EditField(kTitleField, index);
}

void OMOutlinePane::EditNextField(int fieldKind, int index)
{
    // With titles shown, the heading of scene 4 leads to the title of 4, and that title to the
    // heading of 5. NextField knows no scene count, so with 6 scenes the title of 5 yields index
    // 6, which the range test drops.
    const FieldMove move = NextField(IsTitleVisible(), fieldKind, index);
    if (move.mIndex < 0 || move.mIndex >= GetSceneCount())
        return;
    if (move.mField == kTitleField)
        EditTitle(move.mIndex);
    else
        EditHeading(move.mIndex);
}

void OMOutlinePane::EditPreviousField(int fieldKind, int index)
{
    // The heading of scene 0 yields index -1, so stepping back from the first field does nothing.
    const FieldMove move = PreviousField(IsTitleVisible(), fieldKind, index);
    if (move.mIndex < 0 || move.mIndex >= GetSceneCount())
        return;
    if (move.mField == kTitleField)
        EditTitle(move.mIndex);
    else
        EditHeading(move.mIndex);
}

bool OMOutlinePane::CanPrint() const
{
    return OMScenePrintMakers::CanPrintOutline();
}

void OMOutlinePane::Print()
{
    OMScenePrintMakers::OutlineOrder order;
    // Without a front document window or a document in it, the order keeps its default name and is
    // printed all the same.
    if (OMDocumentWindow* window = OMDisplayMgr::GetFrontDocumentWindow())
        if (OVQuireDocument* document = window->GetQuireDocument())
            order.mDocumentName = document->GetTitle();
    order.mScript = GetScript();
    order.mScenes = GetSelectedSceneIndexes();
    order.mTitleVisible = IsTitleVisible();
    order.mActionVisible = IsActionVisible();
    order.mSummaryVisible = IsSummaryVisible();
    order.mRowHeight = GetRowHeight();
    OMScenePrintMakers::PrintOutline(order);
}

std::shared_ptr<OVContextMenuItem> OMOutlinePane::CreateImageMenuItem(const std::string& title,
                                                                      int commandId, bool checked,
                                                                      const std::string& imageName)
{
    return CreateSceneMenuImageItem(title, commandId, checked, imageName);
}
