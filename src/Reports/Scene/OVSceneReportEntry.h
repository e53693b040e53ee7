#pragma once

#include <list>
#include <string>

// One character of a scene row: its name as written, its cues counted in
// the scene, and whether it is set in the emphasised format.
struct OVSceneReportCastEntry
{
    std::string mName;
    int mSpeeches = 0;
    bool mEmphasised = true;
};

// One row of the scene report.
struct OVSceneReportEntry
{
    std::string mHeading;
    std::string mSceneNumber;
    // In pages; -1 in a new entry, so that any scene is longer and shorter.
    double mLength = -1.0;
    std::string mLengthText;
    std::string mPage;
    std::list<OVSceneReportCastEntry> mCast;
};
