#pragma once

class OVScript;

// While one lives, a scene of the script has its cast list built at most
// once: a save reads every scene's list, which builds those not built yet,
// and then the script's, which builds every changed scene again from the
// same text. A change of the text while it lives lets every scene be built
// again. For one operation that changes nothing but the lists.
class StCastListsBuiltOnce
{
public:
    explicit StCastListsBuiltOnce(const OVScript& script);
    ~StCastListsBuiltOnce();
    StCastListsBuiltOnce(const StCastListsBuiltOnce&) = delete;
    StCastListsBuiltOnce& operator=(const StCastListsBuiltOnce&) = delete;

    // Whether the scene at the offset was built while one lives for the
    // script; false when none does.
    static bool IsBuilt(const OVScript& script, int sceneOffset);
    // Remembers the build while one lives for the script.
    static void MarkBuilt(const OVScript& script, int sceneOffset);
    // The script's text changed: what was built is built no more.
    static void Forget(const OVScript& script);

private:
    const OVScript& mScript;
};
