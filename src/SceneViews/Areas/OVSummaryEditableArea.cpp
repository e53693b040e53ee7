/*
 * Ties the in-place edit to a scene's summary, looked up through the pane by scene index on each
 * call. The base class's GetEditedText is used as it stands, so a summary is compared and stored
 * as typed, without the capitals a heading gets.
 */
#include "OVSummaryEditableArea.h"

#include "OVScene.h"
#include "OVScenePane.h"
#include "SceneFieldCommits.h"

OVSummaryEditableArea::OVSummaryEditableArea(OVScenePane* pane, int sceneIndex,
                                             const OVGenericPoint<int>& click)
    : OVScenePaneEditableArea(pane, sceneIndex, click, pane->GetFont().GetSummaryFont(false))
{}

OVSummaryEditableArea::~OVSummaryEditableArea() = default;

OVGenericRect<int> OVSummaryEditableArea::GetRect() const
{
    return GetPane()->GetSummaryRect(GetSceneIndex());
}

std::string OVSummaryEditableArea::GetStoredText() const
{
    return GetPane()->GetSceneAt(GetSceneIndex()).GetSummary();
}

void OVSummaryEditableArea::StoreText(const std::string& text)
{
    CommitSceneSummary(GetPane()->GetScript(), GetSceneIndex(), text);
}
