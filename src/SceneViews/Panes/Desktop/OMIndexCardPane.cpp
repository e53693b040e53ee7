#include "OMIndexCardPane.h"

#include "OMIndexCardPaneEdit.h"
#include "OMIndexCardPaneViewController.h"
#include "OVSPText.h"
#include "OVScript.h"

OMIndexCardPane::OMIndexCardPane(OVScript* script)
    : OVIndexCardPane(script), mEdit(std::make_unique<OMIndexCardPaneEdit>()),
      mCardController(new OMIndexCardPaneViewController(script, this))
{
    SetPanes(this, mCardController);
    ObserveScript(script);
    AttachToScript();
    mCardController->RebuildCells();
    if (OVSPText* text = GetScriptText()) {
        const OVIndexCardPrefs& prefs = text->GetTextData().mSceneNavPrefs;
        SetFont(prefs.mFontSpec);
        SetCardsAcross(prefs.mCardsAcross);
    }
}

OMIndexCardPane::~OMIndexCardPane()
{
    EndEditing();
    // The cards go while the pane they call still stands.
    DeleteController();
    mCardController = nullptr;
}

QSize OMIndexCardPane::GetCardSize() const
{
    return mCardController->GetCellSize();
}

void OMIndexCardPane::EndEditing()
{
    mCardController->EndEditing();
    mEdit->EndEdit();
    SetEditField(kNoField);
}

void OMIndexCardPane::EditHeading(int index)
{
    SetEditField(kHeadingField);
    mEdit->BeginEdit(this, index);
}

void OMIndexCardPane::EditSummary(int index)
{
    SetEditField(kSummaryField);
    mEdit->BeginEdit(this, index);
}

void OMIndexCardPane::EditNextField(int fieldKind, int index)
{
    const FieldMove move = NextField(GetViewMode(), fieldKind, index);
    if (move.mIndex < 0 || move.mIndex >= GetSceneCount())
        return;
    if (move.mField == kSummaryField)
        EditSummary(move.mIndex);
    else
        EditHeading(move.mIndex);
}

void OMIndexCardPane::EditPreviousField(int fieldKind, int index)
{
    const FieldMove move = PreviousField(GetViewMode(), fieldKind, index);
    if (move.mIndex < 0 || move.mIndex >= GetSceneCount())
        return;
    if (move.mField == kSummaryField)
        EditSummary(move.mIndex);
    else
        EditHeading(move.mIndex);
}
