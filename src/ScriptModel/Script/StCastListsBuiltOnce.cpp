/*
 * Keeps one static map from script to the number of scopes alive and the scene offsets marked as
 * built. The first scope for a script makes its entry, and the end of the last one drops the entry
 * with its offsets. The static methods only look entries up and never make one, so outside a scope
 * marking and forgetting do nothing.
 */
#include "StCastListsBuiltOnce.h"

#include <map>
#include <set>

namespace {

struct Builds
{
    // Scopes on one script may nest: when the inner of two ends, this goes from 2 to 1 and the
    // offsets stay.
    int mScopes = 0;
    std::set<int> mSceneOffsets;
};

// Only scripts with a scope alive have an entry.
std::map<const OVScript*, Builds>& BuildsOfScripts()
{
    static std::map<const OVScript*, Builds> builds;
    return builds;
}

} // namespace

StCastListsBuiltOnce::StCastListsBuiltOnce(const OVScript& script) : mScript(script)
{
    ++BuildsOfScripts()[&mScript].mScopes;
}

StCastListsBuiltOnce::~StCastListsBuiltOnce()
{
    auto& builds = BuildsOfScripts();
    const auto entry = builds.find(&mScript);
    if (entry != builds.end() && --entry->second.mScopes == 0)
        builds.erase(entry);
}

bool StCastListsBuiltOnce::IsBuilt(const OVScript& script, int sceneOffset)
{
    const auto& builds = BuildsOfScripts();
    const auto entry = builds.find(&script);
    return entry != builds.end() && entry->second.mSceneOffsets.count(sceneOffset) != 0;
}

void StCastListsBuiltOnce::MarkBuilt(const OVScript& script, int sceneOffset)
{
    auto& builds = BuildsOfScripts();
    const auto entry = builds.find(&script);
    if (entry != builds.end())
        entry->second.mSceneOffsets.insert(sceneOffset);
}

void StCastListsBuiltOnce::Forget(const OVScript& script)
{
    auto& builds = BuildsOfScripts();
    const auto entry = builds.find(&script);
    // Only the offsets go; the entry must stay, because it holds the count the living scopes will
    // take down.
    if (entry != builds.end())
        entry->second.mSceneOffsets.clear();
}
