#pragma once

#include <string>

class OVSPText;
class OVScene;
class OVScript;

// A scene heading cut into intro, location and time for the navigator's
// scene table, by the script's two Scribefill separators (". " and " - "
// unless the script says otherwise) and its lists of scene times and
// locations: a last part that names a time, or that no location of the list
// holds, is the time.
class OVSceneDynamicSceneHeading
{
public:
    // The heading of the scene, split with the script text's data.
    OVSceneDynamicSceneHeading(const OVScene& scene, OVScript* script);
    // A heading text split with that script text's data (default separators
    // and empty lists without a text).
    OVSceneDynamicSceneHeading(OVSPText* text, const std::string& heading);
    virtual ~OVSceneDynamicSceneHeading() = default;

    std::string GetIntro() const { return mIntro; }
    std::string GetLocation() const { return mLocation; }
    std::string GetTime() const { return mTime; }

private:
    void Split(const std::string& heading);

    std::string mIntro;
    std::string mLocation;
    std::string mTime;
    OVSPText* mText;
};
