#include "OVIndexCardPane.h"

#include "OVIndexCardPaneCommandFactory.h"
#include "OVOrvaneStrings.h"
#include "OVSPText.h"
#include "OVString.h"
#include "OVUsageEvent.h"

OVIndexCardPane::OVIndexCardPane(OVScript* script) : OVScenePane(kSummaryCardsMode, script)
{
    SetCommandFactory(std::make_shared<OVIndexCardPaneCommandFactory>());
}

OVContextMenuItems OVIndexCardPane::GetContextMenuItems()
{
    const auto item = [](const std::string& title, int commandId, bool enabled, bool checked) {
        return std::make_shared<OVContextMenuItem>(title, commandId, enabled, checked, "command");
    };
    const auto rule = [] { return std::make_shared<OVContextMenuItem>("", 0, true, false, ""); };
    const bool scriptCards = GetViewMode() == kScriptCardsMode;
    OVContextMenuItems items{
        item(OVString(kOrvaneCardMenuSummaryCardsStr).mString, kSummaryCardsCommand, true,
             !scriptCards),
        item(OVString(kOrvaneCardMenuScriptCardsStr).mString, kScriptCardsCommand, true,
             scriptCards),
        rule(),
        item(OVString(kOrvaneCardMenuNewSceneStr).mString,
             OVScenePaneCommandFactory::kInsertNewScene, true, false),
        item("Insert Non-Speaking Character  ",
             OVScenePaneCommandFactory::kInsertNonSpeakingCharacter,
             IsCommandValid(OVScenePaneCommandFactory::kInsertNonSpeakingCharacter), false),
        rule(),
        item("Send to Script  ", OVIndexCardPaneCommandFactory::kSendToScript, IsSummaryVisible(),
             false),
        rule(),
    };
    AddSceneColorItems(items);
    return items;
}

OVIndexCardPane::~OVIndexCardPane() = default;

bool OVIndexCardPane::IsAtLastField() const
{
    if (GetLastSelectedScene() != GetSceneCount() - 1)
        return false;
    const int lastField = GetViewMode() == kScriptCardsMode ? kHeadingField : kSummaryField;
    return GetEditedField() == lastField;
}

void OVIndexCardPane::ChangeCardsAcross(int across)
{
    PostUsageEvent("Cards Across");
    if (OVSPText* text = GetScriptText())
        text->GetTextData().mSceneNavPrefs.mCardsAcross = across;
    SetCardsAcross(across);
    SetModified();
}

OVIndexCardPane::FieldMove OVIndexCardPane::NextField(int viewMode, int fieldKind, int index)
{
    if (fieldKind == kHeadingField && viewMode == kSummaryCardsMode)
        return {index, kSummaryField};
    return {index + 1, kHeadingField};
}

OVIndexCardPane::FieldMove OVIndexCardPane::PreviousField(int viewMode, int fieldKind, int index)
{
    if (fieldKind != kHeadingField)
        return {index, kHeadingField};
    return {index - 1, viewMode == kScriptCardsMode ? kHeadingField : kSummaryField};
}
