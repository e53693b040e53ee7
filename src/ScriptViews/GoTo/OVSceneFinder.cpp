/*
 * Finds a scene's paragraph by its number, or the neighbouring paragraph of the Scene Heading
 * element, and has the shared Go To helpers show it. Both ways give up quietly when the display
 * has no script text.
 */
#include "OVSceneFinder.h"

#include "GoToSelection.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVSPText.h"
#include "OVSceneNumberMgr.h"
#include "OVTextDisplay.h"

OVSceneFinder::~OVSceneFinder() = default;

void OVSceneFinder::Find(const std::string& target, OVTextDisplay* display)
{
    OVSPText* text = GoToScriptTextOf(display);
    if (!text)
        return;
    const std::int32_t start = text->GetTextData().mSceneNumberMgr.FindParagraphByNumber(
        OVSceneNumberMgr::kSceneNumber, target);
    // A negative start means that no paragraph matched; 0 is the first paragraph and valid.
    if (start < 0)
        return;
    GoToShowRange(*display, GoToParagraphWithoutReturn(*text, start), 1);
}

void OVSceneFinder::FindNext(int direction, OVTextDisplay* display, const std::string& /*name*/)
{
    OVSPText* text = GoToScriptTextOf(display);
    OVElementList* elements = text ? text->GetElementList() : nullptr;
    const OVElement* heading =
        elements ? elements->FindByType(OVElement::kSceneHeadingType) : nullptr;
    if (!heading)
        return;
    // Every direction but kPrevious counts as forward.
    GoToNextParagraphOfElement(*display, *text, *heading, direction != kPrevious);
}
