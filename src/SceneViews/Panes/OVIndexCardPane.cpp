/*
 * Gives the scene pane its card behaviour: which card item stands for a scene, which area a point
 * falls in, and where editing goes next. Items are built on demand from the view mode, the
 * selection and the script, then asked for their rectangles, so the hit tests keep no layout of
 * their own. Context menu choices go by command id through the factory set in the constructor. The
 * number of cards in a row is stored with the script before the cards are laid out.
 */
#include "OVIndexCardPane.h"

#include "OVInactiveEditableArea.h"
#include "OVIndexCard.h"
#include "OVIndexCardPaneCommandFactory.h"
#include "OVOrvaneStrings.h"
#include "OVSPText.h"
#include "OVSceneHeadingEditableArea.h"
#include "OVScenePaneCommandFactory.h"
#include "OVString.h"
#include "OVSummaryEditableArea.h"
#include "OVUsageEvent.h"

namespace {

// Left and top edges inside, right and bottom outside.
bool CardRectHolds(const OVGenericRect<int>& rect, const OVGenericPoint<int>& point)
{
    // A rectangle with mX 10 and mWidth 100 holds 10 to 109 but not 110, so two that share an edge
    // never both claim a point.
    return point.mX >= rect.mX && point.mX < rect.mX + rect.mWidth && point.mY >= rect.mY &&
           point.mY < rect.mY + rect.mHeight;
}

} // namespace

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
    // The last scene of the selection counts, not the current scene: with 5 cards it must be index
    // 4.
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
    // In summary mode heading 2 leads to summary 2 and that to heading 3; in script mode heading 2
    // leads straight to heading 3. The index has no upper limit here, so the caller rules out the
    // last field first.
    if (fieldKind == kHeadingField && viewMode == kSummaryCardsMode)
        return {index, kSummaryField};
    return {index + 1, kHeadingField};
}

OVIndexCardPane::FieldMove OVIndexCardPane::PreviousField(int viewMode, int fieldKind, int index)
{
    if (fieldKind != kHeadingField)
        return {index, kHeadingField};
    // From heading 0 this gives index -1, so the first field has to be ruled out before the call.
    return {index - 1, viewMode == kScriptCardsMode ? kHeadingField : kSummaryField};
}

std::shared_ptr<OVSceneItemImp> OVIndexCardPane::CreateItem(int index) const
{
    return std::make_shared<OVIndexCard>(
        index, GetItemRect(index), GetShownScript(), CreateGraphics(), GetFont(), false,
        index == GetCurrentScene(), index == GetLastSelectedScene(),
        GetViewMode() == kScriptCardsMode, false);
}

std::unique_ptr<OVSceneItemImp>
OVIndexCardPane::CreateItemForDrawing(const OVGraphics& graphics, int index,
                                      const OVGenericDimension<int>& size, bool highlighted) const
{
    return std::make_unique<OVIndexCard>(index, OVGenericRect<int>(0, 0, size.mWidth, size.mHeight),
                                         GetShownScript(), graphics, GetFont(), false,
                                         IsSceneSelected(index), index == GetLastSelectedScene(),
                                         GetViewMode() == kScriptCardsMode, highlighted);
}

OVGenericRect<int> OVIndexCardPane::GetSummaryRect(int index) const
{
    const std::shared_ptr<OVSceneItemImp> item = CreateItem(index);
    // The cast holds because CreateItem above makes an OVIndexCard; an override that makes another
    // item type needs its own GetSummaryRect.
    return static_cast<OVIndexCard&>(*item).GetSummaryArea();
}

std::shared_ptr<OVScenePaneArea> OVIndexCardPane::GetAreaAt(int index,
                                                            const OVGenericPoint<int>& point)
{
    if (index < 0 || index >= GetSceneCount())
        return std::make_shared<OVInactiveEditableArea>();
    // The summary is tried first and without the omitted test, so an omitted scene's summary can
    // still be edited while its heading cannot.
    if (GetViewMode() != kScriptCardsMode && CardRectHolds(GetSummaryRect(index), point))
        return std::make_shared<OVSummaryEditableArea>(this, index, point);
    if (CardRectHolds(GetHeadingRect(index), point) && IsSceneEditable(index))
        return std::make_shared<OVSceneHeadingEditableArea>(this, index, point);
    return std::make_shared<OVInactiveEditableArea>();
}

void OVIndexCardPane::EditSummary(int index, const OVGenericPoint<int>& point)
{
    // The area becomes current before activation, so GetEditedField already asks the new area
    // while Activate runs.
    SetCurrentArea(std::make_shared<OVSummaryEditableArea>(this, index, point));
    GetCurrentArea()->Activate();
}
