#include "OVIndexCardPane.h"

#include "OVSPText.h"
#include "OVScenePaneCommandFactory.h"
#include "OVUsageEvent.h"

OVIndexCardPane::OVIndexCardPane(OVScript* script) : OVScenePane(kSummaryCardsMode, script)
{
    SetCommandFactory(std::make_shared<OVScenePaneCommandFactory>());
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
