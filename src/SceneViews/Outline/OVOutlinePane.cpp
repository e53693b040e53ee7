/*
 * Holds the outline behaviour that does not depend on the platform: which optional fields are
 * shown, what order editing visits them in, what lies under a point, and what the context menu
 * offers. The three visibility flags are the shared state; row height, drawn rows, menu titles and
 * field moves all read them. Setting a flag stores it and then calls FieldsVisibilityChanged,
 * through which the platform pane rebuilds its rows. Rectangles, scrolling and focus come from the
 * platform pane through overrides.
 */
#include "OVOutlinePane.h"

#include "OVCommand.h"
#include "OVInactiveEditableArea.h"
#include "OVOutlinePaneCommandFactory.h"
#include "OVOutlineRow.h"
#include "OVSceneHeadingEditableArea.h"
#include "OVSceneTitleEditableArea.h"
#include "OVStringResource.h"

#include <array>
#include <vector>

OVOutlinePane::OVOutlinePane(OVScript* script, bool titleVisible, bool summaryVisible,
                             bool actionVisible)
    : OVScenePane(kOutlineMode, script),
      mOutlineFactory(std::make_shared<OVOutlinePaneCommandFactory>()), mTitleVisible(titleVisible),
      mSummaryVisible(summaryVisible), mActionVisible(actionVisible)
{
    // The base gets the same factory object that mOutlineFactory keeps, so the menu's validity
    // checks and the pane's commands share one source.
    SetCommandFactory(mOutlineFactory);
}

OVOutlinePane::~OVOutlinePane() = default;

// The flag is stored before the hook runs, because the hook measures the new row height from it.
// Setting the value it already has still triggers a rebuild.
void OVOutlinePane::SetActionVisible(bool visible)
{
    mActionVisible = visible;
    FieldsVisibilityChanged();
}

void OVOutlinePane::SetSummaryVisible(bool visible)
{
    mSummaryVisible = visible;
    FieldsVisibilityChanged();
}

void OVOutlinePane::SetTitleVisible(bool visible)
{
    mTitleVisible = visible;
    FieldsVisibilityChanged();
}

std::string OVOutlinePane::GetFieldToggleTitle(int field) const
{
    // Hidden, shown; read once for the run.
    static const std::array<std::array<std::string, 2>, 3> kToggleTitles = {{
        {OVStringResource(42840).GetString(), OVStringResource(42841).GetString()},
        {OVStringResource(42842).GetString(), OVStringResource(42843).GetString()},
        {OVStringResource(42844).GetString(), OVStringResource(42845).GetString()},
    }};
    // The second index is the present state: 0 picks the text for a hidden field, 1 the text for a
    // shown one. The pairs above must stay in the order title, summary, action.
    switch (field) {
    case kTitleOption:
        return kToggleTitles[0][mTitleVisible ? 1 : 0];
    case kSummaryOption:
        return kToggleTitles[1][mSummaryVisible ? 1 : 0];
    case kActionOption:
        return kToggleTitles[2][mActionVisible ? 1 : 0];
    default:
        return "";
    }
}

// One height serves all rows, measured on a temporary row at index 0. CreateItem relies on this
// when it multiplies the index by the height.
int OVOutlinePane::ComputeRowHeight() const
{
    OVOutlineRow row(0, 0, GetShownScript(), CreateGraphics(), GetFont(), false, false, false,
                     mTitleVisible, mSummaryVisible, mActionVisible, 0, 0);
    return row.GetRowHeight();
}

int OVOutlinePane::GetFirstVisibleScene() const
{
    const OVGenericRect<int> visible = GetVisibleRect();
    const int count = GetSceneCount();
    for (int index = 0; index < count; ++index) {
        const OVGenericRect<int> item = GetItemRect(index);
        // The bottom edge must lie strictly below the top of the view. With rows 40 high and the
        // view at 200, scene 4 ends exactly at 200 and is passed over, while scene 5 ends at 240
        // and is returned.
        if (item.mY + item.mHeight > visible.mY)
            return index;
    }
    // Also the answer for an outline without scenes, so 0 does not prove that scene 0 exists;
    // RestoreTopScene checks the count again.
    return 0;
}

void OVOutlinePane::RestoreTopScene(int index)
{
    if (index >= 0 && index < GetSceneCount())
        ScrollItemToTop(index);
}

namespace {

// Left and top edges inside, right and bottom outside.
bool OutlineRectHolds(const OVGenericRect<int>& rect, int x, int y)
{
    return x >= rect.mX && x < rect.mX + rect.mWidth && y >= rect.mY && y < rect.mY + rect.mHeight;
}

} // namespace

// Answers with an area in every case, an inactive one when nothing editable is hit. The point must
// be in the same coordinates as the field rectangles, which the desktop pane gives relative to the
// window.
std::shared_ptr<OVScenePaneArea> OVOutlinePane::GetAreaAt(int index,
                                                          const OVGenericPoint<int>& point)
{
    if (index < 0 || index >= GetSceneCount())
        return std::make_shared<OVInactiveEditableArea>();
    // A heading that may not be edited does not return here: the point is still tested against the
    // title and then ends as inactive.
    if (OutlineRectHolds(GetHeadingRect(index), point.mX, point.mY) && IsSceneEditable(index))
        return std::make_shared<OVSceneHeadingEditableArea>(this, index, point);
    if (OutlineRectHolds(GetTitleRect(index), point.mX, point.mY))
        return std::make_shared<OVSceneTitleEditableArea>(this, index, point);
    return std::make_shared<OVInactiveEditableArea>();
}

void OVOutlinePane::EditTitle(int index, const OVGenericPoint<int>& point)
{
    // The area is made current before it is activated, so the pane already holds it while Activate
    // runs.
    SetCurrentArea(std::make_shared<OVSceneTitleEditableArea>(this, index, point));
    GetCurrentArea()->Activate();
}

std::shared_ptr<OVSceneItemImp> OVOutlinePane::CreateItem(int index) const
{
    return std::make_shared<OVOutlineRow>(
        index, GetItemRect(index).mWidth, GetShownScript(), CreateGraphics(), GetFont(), false,
        IsSceneSelected(index), index == GetLastSelectedScene(), mTitleVisible, mSummaryVisible,
        mActionVisible, index * ComputeRowHeight(), 0);
}

std::unique_ptr<OVSceneItemImp>
OVOutlinePane::CreateItemForDrawing(const OVGraphics& graphics, int index,
                                    const OVGenericDimension<int>& size, bool highlighted) const
{
    // Rows draw no highlight frame.
    static_cast<void>(highlighted);
    // Drawn with the caller's graphics and width and with a top of 0, unlike CreateItem, which
    // places the row at its offset in the list. The height in size is not used.
    return std::make_unique<OVOutlineRow>(
        index, size.mWidth, GetShownScript(), graphics, GetFont(), false, IsSceneSelected(index),
        index == GetLastSelectedScene(), mTitleVisible, mSummaryVisible, mActionVisible, 0, 0);
}

bool OVOutlinePane::IsAtLastField() const
{
    if (GetLastSelectedScene() != GetSceneCount() - 1)
        return false;
    // The last field depends on the title flag: with 5 scenes, scene 4 last selected and titles
    // shown, editing its heading is not yet the end, but editing its title is.
    return GetEditedField() == (mTitleVisible ? kTitleField : kHeadingField);
}

OVOutlinePane::FieldMove OVOutlinePane::NextField(bool titleVisible, int fieldKind, int index)
{
    if (fieldKind == kHeadingField && titleVisible)
        return {index, kTitleField};
    // Reached from a title, from a heading while titles are hidden, and from no field at all. The
    // index may be one past the last scene, so callers check it against their count.
    return {index + 1, kHeadingField};
}

OVOutlinePane::FieldMove OVOutlinePane::PreviousField(bool titleVisible, int fieldKind, int index)
{
    // Leads to the heading of the same scene whatever the title flag says. From any other field
    // the move goes to the scene before, and from scene 0 that gives -1, which callers must
    // refuse.
    if (fieldKind == kTitleField)
        return {index, kHeadingField};
    return {index - 1, titleVisible ? kTitleField : kHeadingField};
}

OVContextMenuItems OVOutlinePane::GetContextMenuItems()
{
    OVContextMenuItems items;
    for (const OutlineMenuItem& item : GetOutlineMenuItems())
        items.push_back(std::make_shared<OVContextMenuItem>(item.mTitle, item.mCommandId,
                                                            item.mEnabled, false, item.mKind));
    // The colour items are added after the fixed entries, so they stand at the end of the menu.
    AddSceneColorItems(items);
    return items;
}

std::vector<OVOutlinePane::OutlineMenuItem> OVOutlinePane::GetOutlineMenuItems()
{
    // Builds the command only to ask whether it is valid now; nothing is executed. Titles and
    // enabled states therefore fit the moment of the call, and the list should be fetched anew for
    // each menu.
    const auto valid = [this](int commandId) {
        return mOutlineFactory->CreateCommand(commandId, *this).IsValid();
    };
    return {
        {GetFieldToggleTitle(kActionOption), OVOutlinePaneCommandFactory::kToggleActionCommand,
         valid(OVOutlinePaneCommandFactory::kToggleActionCommand), "command"},
        {GetFieldToggleTitle(kTitleOption), OVOutlinePaneCommandFactory::kToggleTitleCommand,
         valid(OVOutlinePaneCommandFactory::kToggleTitleCommand), "command"},
        {GetFieldToggleTitle(kSummaryOption), OVOutlinePaneCommandFactory::kToggleSummaryCommand,
         valid(OVOutlinePaneCommandFactory::kToggleSummaryCommand), "command"},
        {"-", 0, true, "seperator"},
        {"Insert New Scene  ", kInsertNewSceneCommand, valid(kInsertNewSceneCommand), "command"},
        {"Insert Non-Speaking Character  ", kInsertNonSpeakingCommand,
         valid(kInsertNonSpeakingCommand), "command"},
        {"", 0, true, ""},
    };
}
