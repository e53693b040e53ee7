/*
 * Ties the in-place edit to a scene's heading. Rectangle and stored text are looked up through the
 * pane by scene index on each call, so this class keeps no copy of them.
 */
#include "OVSceneHeadingEditableArea.h"

#include "OVScene.h"
#include "OVScenePane.h"
#include "SceneFieldCommits.h"

OVSceneHeadingEditableArea::OVSceneHeadingEditableArea(OVScenePane* pane, int sceneIndex,
                                                       const OVGenericPoint<int>& click)
    : OVScenePaneEditableArea(pane, sceneIndex, click, pane->GetFont().GetHeadingFont(false))
{}

OVSceneHeadingEditableArea::~OVSceneHeadingEditableArea() = default;

OVGenericRect<int> OVSceneHeadingEditableArea::GetRect() const
{
    return GetPane()->GetHeadingRect(GetSceneIndex());
}

std::string OVSceneHeadingEditableArea::GetStoredText() const
{
    return GetPane()->GetSceneAt(GetSceneIndex()).GetHeadingText();
}

void OVSceneHeadingEditableArea::StoreText(const std::string& text)
{
    CommitSceneHeading(GetPane()->GetScript(), GetSceneIndex(), text);
}

std::string OVSceneHeadingEditableArea::GetEditedText() const
{
    // Capitals come before the base class compares: with "INT. HOUSE" stored, typing "int. house"
    // counts as unchanged and is not written back.
    return UpperCasedSceneHeading(OVScenePaneEditableArea::GetEditedText());
}
