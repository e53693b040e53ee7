/*
 * Runs the edit of one scene field through the pane's own text edit, opened at once or from a
 * one-shot timer. The subclass supplies the rectangle, the stored text, the line mode and the kind
 * number, and receives a changed text in StoreText.
 */
#include "OVScenePaneEditableArea.h"

#include "OVClickCounter.h"
#include "OVPeriodicActionFactory.h"
#include "OVPeriodicActionInvoker.h"
#include "OVQuireText.h"
#include "OVQuireTextEdit.h"
#include "OVScenePane.h"

OVScenePaneEditableArea::OVScenePaneEditableArea(OVScenePane* pane, int sceneIndex,
                                                 const OVGenericPoint<int>& click,
                                                 const OVFontSpec& font)
    : OVScenePaneArea(pane, sceneIndex), mClickPoint(click), mFont(font)
{}

OVScenePaneEditableArea::~OVScenePaneEditableArea() = default;

OVQuireTextEdit* OVScenePaneEditableArea::GetEdit() const
{
    return GetPane() != nullptr ? dynamic_cast<OVQuireTextEdit*>(GetPane()->GetPaneEdit())
                                : nullptr;
}

void OVScenePaneEditableArea::Activate()
{
    OVQuireTextEdit* edit = GetEdit();
    if (edit == nullptr)
        return;
    OVGenericRect<int> rect = GetRect();
    AdjustRect(rect);
    edit->Setup(rect, GetStoredText(), IsMultiLine());
    edit->SetFont(mFont);
    edit->Activate();
    // Comes last because the character under the click depends on the rectangle, text and font set
    // before.
    edit->ClickAt(GetPane()->ConvertEditPoint(mClickPoint));
}

int OVScenePaneEditableArea::DelayedActivationPeriod()
{
    // A double-click time of 500 ms arrives as 5000 units and gives a period of 500.
    return static_cast<int>(OVClickCounter::GetDoubleClickTime() / 10);
}

void OVScenePaneEditableArea::StartDelayedActivation()
{
    if (OVPeriodicActionFactory* factory = OVPeriodicActionFactory::Instance())
        mActivationTimer = factory->CreateOneShot(this, DelayedActivationPeriod());
}

void OVScenePaneEditableArea::DoPeriodicAction()
{
    // The timer fires once; releasing it makes IsActivationPending() false again.
    mActivationTimer.reset();
    if (GetPane() != nullptr && GetPane()->IsFocused())
        Activate();
}

int OVScenePaneEditableArea::GetEditState() const
{
    const OVQuireTextEdit* edit = GetEdit();
    const bool active =
        edit != nullptr && edit->GetQuireText() != nullptr && edit->GetQuireText()->IsActive();
    return active ? GetFieldKind() : 2;
}

void OVScenePaneEditableArea::Relayout()
{
    OVQuireTextEdit* edit = GetEdit();
    if (edit == nullptr)
        return;
    OVGenericRect<int> rect = GetRect();
    AdjustRect(rect);
    edit->SetBounds(rect);
}

void OVScenePaneEditableArea::Commit()
{
    // An edit that is not active may hold text of no concern to this field, so nothing is compared
    // or written.
    if (GetEditState() == 2)
        return;
    const std::string edited = GetEditedText();
    if (edited != GetStoredText())
        StoreText(edited);
}

void OVScenePaneEditableArea::Deactivate()
{
    // Dropping the timer first keeps a pending activation from opening the edit after its end.
    // Commit has to precede the edit's Deactivate(), since it skips an edit that is no longer
    // active.
    mActivationTimer.reset();
    Commit();
    if (OVQuireTextEdit* edit = GetEdit())
        edit->Deactivate();
}

void OVScenePaneEditableArea::AdjustRect(OVGenericRect<int>& rect) const
{
    if (GetPane() != nullptr)
        GetPane()->AdjustEditRect(rect);
}

std::string OVScenePaneEditableArea::GetEditedText() const
{
    const OVQuireTextEdit* edit = GetEdit();
    return edit != nullptr ? edit->GetText() : std::string();
}
