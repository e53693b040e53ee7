#pragma once

#include <cstdint>
#include <string>

class OVSceneNumberMgr;
class OVXML;

// How a script draws its scene numbers, as the "SceneNumberOptions" element:
// in which margins, how far from the page's left edge (inches, two
// decimals) and in which font. Made on the stack for one call; the cursor
// and the scene-number manager are borrowed.
class OVXMLSceneNumberOptionsNode
{
public:
    OVXMLSceneNumberOptionsNode(OVXML* xml, OVSceneNumberMgr* numbers);
    OVXMLSceneNumberOptionsNode(const OVXMLSceneNumberOptionsNode&) = delete;
    OVXMLSceneNumberOptionsNode& operator=(const OVXMLSceneNumberOptionsNode&) = delete;

    // Appends "SceneNumberOptions" with its four attributes and "FontSpec"
    // under the cursor's node; the cursor stays there.
    void Write();
    // Reads the cursor's child "SceneNumberOptions" into the manager. Each
    // setting the file leaves out or spells wrongly stays as it was: a flag
    // other than exactly "Yes" or "No", a location that is no length or is
    // negative; only the font fields the "FontSpec" names change. The
    // cursor stays on its node.
    void Read();

private:
    void ReadFlag(const std::string& name, bool& flag);
    void ReadLocation(const std::string& name, std::int32_t& points);
    void ReadFont();

    OVXML* mXML;
    OVSceneNumberMgr* mNumbers;
};
