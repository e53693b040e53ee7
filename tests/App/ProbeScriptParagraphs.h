#pragma once

// A probe's script written at once: the text becomes the paragraphs, each
// given its element, with no return after the last (an empty paragraph after
// it would keep the blank script's first element), and the scenes rebuilt.

#include "OVDocumentRangeSpec.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"

#include <string>
#include <utility>
#include <vector>

// Answers where each paragraph starts.
inline std::vector<int>
SetProbeScriptParagraphs(OVSPDocument& script,
                         const std::vector<std::pair<int, std::string>>& paragraphs)
{
    std::string bytes;
    for (const auto& paragraph : paragraphs)
        bytes += (bytes.empty() ? "" : "\r") + paragraph.second;
    script.GetSPText()->ReplaceText(bytes, OVDocumentRangeSpec(), false, false);
    std::vector<int> starts;
    int start = 0;
    for (const auto& paragraph : paragraphs) {
        script.GetScript()->SetElementType(paragraph.first, OVRangeSpec(start, start), true);
        starts.push_back(start);
        start += static_cast<int>(paragraph.second.size()) + 1;
    }
    script.GetScript()->RebuildScenes();
    return starts;
}
