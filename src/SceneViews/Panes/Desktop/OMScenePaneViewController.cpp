#include "OMScenePaneViewController.h"

#include "OMGridView.h"
#include "OMScenePane.h"
#include "OVCommandUIObject.h"
#include "OVScenePane.h"
#include "OVScript.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Commands of the script text that a scene pane shows disabled.
constexpr int kScenePaneRefusedIds[] = {
    1005, 1103, 1201, 1203, 1204, 1205, 1206, 1301, 1302, 1304, 1306, 1308, 1313, 1410, 1411,
    1412, 1414, 1415, 1421, 1423, 1800, 2200, 2201, 2202, 2203, 2204, 2301, 2400, 2402, 2500,
    2501, 2502, 2503, 2504, 2505, 2506, 2507, 2600, 2601, 2602, 2603, 2604, 2605, 2607,
};

} // namespace

OMScenePaneViewController::OMScenePaneViewController(OVScript* script, OVScenePane* pane,
                                                     OMScenePane* macPane)
    : mScript(script), mPane(pane), mMacPane(macPane), mScrollArea(new QScrollArea(this)),
      mGridView(new OMGridView(mScrollArea)),
      mCellIdentifier(QString::asprintf("%p", static_cast<void*>(this)))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mScrollArea);
    mScrollArea->setFrameShape(QFrame::NoFrame);
    mScrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusProxy(mGridView);
    mGridView->SetDataSource(this);
    mGridView->SetDelegate(this);
    mGridView->SetAllowsMultipleSelection(true);
    mGridView->SetFrameResizedHandler([this] { AdjustCellsForView(); });
}

OMScenePaneViewController::~OMScenePaneViewController()
{
    mGridView->SetDataSource(nullptr);
    mGridView->SetDelegate(nullptr);
    mGridView->SetFrameResizedHandler(nullptr);
}

unsigned OMScenePaneViewController::GetCardsAcross() const
{
    return mGridView->GetNumberOfColumns();
}

void OMScenePaneViewController::SetCardsAcross(unsigned across)
{
    mGridView->SetDesiredNumberOfColumns(across);
    mGridView->ReloadData();
}

unsigned OMScenePaneViewController::GetRowCount() const
{
    return mGridView->GetNumberOfRows();
}

QSize OMScenePaneViewController::GetCellSize() const
{
    return mGridView->GetCellSize();
}

unsigned OMScenePaneViewController::GetCurrentSelectedScene() const
{
    return mGridView->CurrentIndex();
}

std::vector<unsigned> OMScenePaneViewController::GetSelectedSceneList() const
{
    return mGridView->GetSelectionList();
}

void OMScenePaneViewController::SelectScene(unsigned index)
{
    mGridView->SelectCellAtIndex(index, true);
}

void OMScenePaneViewController::AddSceneToSelection(unsigned index)
{
    mGridView->SelectCellAtIndex(index, false);
}

void OMScenePaneViewController::RemoveSceneFromSelection(unsigned index)
{
    mGridView->DeselectCellAtIndex(index);
}

void OMScenePaneViewController::ExtendSelectionWithIndex(unsigned index)
{
    mGridView->ExtendSelectionWithCellAtIndex(index);
}

void OMScenePaneViewController::SelectSceneRange(unsigned first, unsigned last)
{
    const unsigned low = std::min(first, last);
    const unsigned high = std::max(first, last);
    mGridView->SelectCellsInRange(low, high - low + 1, true);
}

void OMScenePaneViewController::UnselectAllScenes()
{
    mGridView->DeselectAllCells();
}

void OMScenePaneViewController::RebuildCells()
{
    mGridView->ReloadData();
}

void OMScenePaneViewController::RefreshCells()
{
    mGridView->RefreshData();
}

void OMScenePaneViewController::AdjustCellsForView()
{
    const unsigned columns = mGridView->GetDesiredNumberOfColumns();
    if (columns == 0 || columns == OMGridView::kAutomatic)
        return;
    const int width = mGridView->GetFrameWidth() / static_cast<int>(columns);
    if (width != mGridView->GetCellSize().width())
        mGridView->SetCellSize(QSize(width, mGridView->GetCellSize().height()));
}

void OMScenePaneViewController::SceneViewEditBegan(int index, int field)
{
    if (index < 0)
        return;
    mMacPane->SetEditField(field);
    mGridView->SelectCellAtIndex(static_cast<unsigned>(index), true);
    mGridView->ScrollToCellAtIndex(static_cast<unsigned>(index));
}

void OMScenePaneViewController::SceneViewEditEnded(int field)
{
    // A late end of a field that is no longer the edited one changes
    // nothing.
    if (mMacPane->GetEditField() == field)
        mMacPane->SetEditField(OVScenePane::kNoField);
}

void OMScenePaneViewController::EndEditing()
{
    if (mMacPane->GetEditField() == OVScenePane::kNoField)
        return;
    mGridView->setFocus(Qt::OtherFocusReason);
    mMacPane->SetEditField(OVScenePane::kNoField);
}

unsigned OMScenePaneViewController::NumberOfCells(OMGridView& /*view*/)
{
    return mScript != nullptr ? static_cast<unsigned>(mScript->GetSceneCount()) : 0;
}

void OMScenePaneViewController::SelectionChanged(OMGridView& /*view*/)
{
    mPane->PostSelectedSceneChanged();
}

void OMScenePaneViewController::DidSelectCell(OMGridView& /*view*/, unsigned /*index*/)
{
    mPane->PostSelectedSceneChanged();
}

void OMScenePaneViewController::DidDeselectCell(OMGridView& /*view*/, unsigned /*index*/)
{
    mPane->PostSelectedSceneChanged();
}

void OMScenePaneViewController::DidDoubleClickCell(OMGridView& /*view*/, unsigned /*index*/,
                                                   Qt::KeyboardModifiers modifiers)
{
    if ((modifiers &
         (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0)
        mPane->HandleDoubleClick();
}

void OMScenePaneViewController::DesiredNumberOfColumnsChanged(OMGridView& /*view*/)
{
    AdjustCellsForView();
}

bool OMScenePaneViewController::RespondsToAction(const std::string& /*action*/) const
{
    return false;
}

bool OMScenePaneViewController::PerformAction(const std::string& /*action*/, QAction* /*item*/)
{
    return false;
}

bool OMScenePaneViewController::IsRefusedInScenePane(int commandId)
{
    return std::find(std::begin(kScenePaneRefusedIds), std::end(kScenePaneRefusedIds), commandId) !=
           std::end(kScenePaneRefusedIds);
}

bool OMScenePaneViewController::UpdateCommand(OVCommandUIObject& command)
{
    if (mPane->UpdateCommand(command))
        return true;
    if (!IsRefusedInScenePane(command.GetTag()))
        return false;
    command.SetEnabled(false);
    return true;
}
