/*
 * Copies the summaries of the pane's selected scenes into the script text as Action paragraphs.
 * Execute orders the scenes by offset and works from the last to the first, handing each to
 * SendSceneSummary, which splits the summary into lines and puts them at the scene's end. The
 * summaries are only read, so running the command again adds the lines again.
 */
#include "OVSendSummaryToSceneCommand.h"

#include "OVCommandUIObject.h"
#include "OVElementList.h"
#include "OVIndexCardPane.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVScene.h"
#include "OVScript.h"
#include "StUndoGroup.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kSendToScriptUndo = 16;

// The summary's lines between carriage returns, empty ones left out.
std::vector<std::string> SummaryLines(const std::string& summary)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= summary.size()) {
        // With no further return, find answers npos, which min turns into the text's size; start
        // then passes the size and the loop ends. A, two returns and B give the lines A and B.
        const std::size_t end = std::min(summary.find('\r', start), summary.size());
        if (end > start)
            lines.push_back(summary.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

} // namespace

bool OVSendSummaryToSceneCommand::Execute()
{
    OVScript* script = mPane->GetScript();
    OVSPText* text = mPane->GetScriptText();
    if (script == nullptr || text == nullptr)
        return false;
    {
        StUndoGroup group(text, kSendToScriptUndo);
        std::vector<OVScene> scenes = mPane->GetSelectedScenes();
        std::sort(scenes.begin(), scenes.end(),
                  [](const OVScene& a, const OVScene& b) { return a.GetOffset() < b.GetOffset(); });
        // Last first: text put into a later scene moves no earlier offset.
        for (auto scene = scenes.rbegin(); scene != scenes.rend(); ++scene)
            SendSceneSummary(*scene);
        mPane->UpdateScenes();
    }
    return true;
}

void OVSendSummaryToSceneCommand::SendSceneSummary(const OVScene& scene)
{
    const std::string summary = scene.GetSummary();
    if (summary.empty())
        return;
    OVScript* script = mPane->GetScript();
    OVSPText* text = mPane->GetScriptText();
    const OVElement* action = script->GetElementList().GetAction();
    std::int32_t offset = scene.GetRange().mEnd;
    for (const std::string& line : SummaryLines(summary)) {
        // Before following text the line brings its own return and its paragraph starts at offset.
        // At the end of the text the return goes first, closing the last paragraph, so the new one
        // starts at offset + 1.
        if (offset < text->GetTextLength()) {
            text->ReplaceText(line + "\r", OVRangeSpec(offset, offset), false, false);
            script->SetElement(action, OVRangeSpec(offset, offset), true);
        } else {
            text->ReplaceText("\r" + line, OVRangeSpec(offset, offset), false, false);
            script->SetElement(action, OVRangeSpec(offset + 1, offset + 1), true);
        }
        // Both branches put in the line and one return, so a line of three letters at 40 moves the
        // offset to 44 and the lines keep their order.
        offset += static_cast<std::int32_t>(line.size()) + 1;
    }
}

bool OVSendSummaryToSceneCommand::UpdateUI(OVCommandUIObject& item)
{
    bool enabled = false;
    if (mPane->IsSummaryVisible())
        for (const OVScene& scene : mPane->GetSelectedScenes())
            enabled = enabled || !scene.GetSummary().empty();
    item.SetEnabled(enabled);
    return true;
}
