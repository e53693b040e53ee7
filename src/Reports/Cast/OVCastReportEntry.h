#pragma once

#include <set>
#include <string>

// One character of the cast report. Scenes are named by the start offset of
// their heading; 0 also names the text before the first heading.
struct OVCastReportEntry
{
    std::string mName;
    int mSpeeches = 0;
    std::set<int> mSpeakingScenes;
    std::set<int> mScenes;
};
