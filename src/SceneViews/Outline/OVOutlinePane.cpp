#include "OVOutlinePane.h"

#include "OVCommand.h"
#include "OVOutlinePaneCommandFactory.h"
#include "OVOutlineRow.h"
#include "OVStringResource.h"

#include <array>
#include <vector>

OVOutlinePane::OVOutlinePane(OVScript* script, bool titleVisible, bool summaryVisible,
                             bool actionVisible)
    : OVScenePane(kOutlineMode, script),
      mOutlineFactory(std::make_shared<OVOutlinePaneCommandFactory>()), mTitleVisible(titleVisible),
      mSummaryVisible(summaryVisible), mActionVisible(actionVisible)
{
    SetCommandFactory(mOutlineFactory);
}

OVOutlinePane::~OVOutlinePane() = default;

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

int OVOutlinePane::ComputeRowHeight()
{
    OVOutlineRow row(0, 0, GetScript(), OVGraphics(), GetFont(), false, false, false, mTitleVisible,
                     mSummaryVisible, mActionVisible, 0, 0);
    return row.GetRowHeight();
}

int OVOutlinePane::GetFirstVisibleScene() const
{
    const OVGenericRect<int> visible = GetVisibleRect();
    const int count = GetSceneCount();
    for (int index = 0; index < count; ++index) {
        const OVGenericRect<int> item = GetItemRect(index);
        if (item.mY + item.mHeight > visible.mY)
            return index;
    }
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

int OVOutlinePane::GetFieldAt(int index, int x, int y) const
{
    if (index < 0 || index >= GetSceneCount())
        return kNoField;
    if (OutlineRectHolds(GetHeadingRect(index), x, y) && IsSceneEditable(index))
        return kHeadingField;
    if (OutlineRectHolds(GetTitleRect(index), x, y))
        return kTitleField;
    return kNoField;
}

bool OVOutlinePane::IsAtLastField() const
{
    if (GetLastSelectedScene() != GetSceneCount() - 1)
        return false;
    return GetEditedField() == (mTitleVisible ? kTitleField : kHeadingField);
}

OVOutlinePane::FieldMove OVOutlinePane::NextField(bool titleVisible, int fieldKind, int index)
{
    if (fieldKind == kHeadingField && titleVisible)
        return {index, kTitleField};
    return {index + 1, kHeadingField};
}

OVOutlinePane::FieldMove OVOutlinePane::PreviousField(bool titleVisible, int fieldKind, int index)
{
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
    AddSceneColorItems(items);
    return items;
}

std::vector<OVOutlinePane::OutlineMenuItem> OVOutlinePane::GetOutlineMenuItems()
{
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
