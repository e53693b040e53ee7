#pragma once

#include <cstdint>
#include <string>

class OVDeletionMgr;
class OVElementList;
class OVIStream;
class OVMoreContinued;
class OVOStream;
class OVRangeSpec;
class OVTextPosition;

// What a script text asks of the script that owns it: the script's element
// list, MORE and CONT'D settings and deletion places, which the text's data
// bundle writes and reads in its midst, the scene information written after
// the bundle, and the element changes a read makes. The script implements it.
class OVSPTextScript
{
public:
    OVSPTextScript() = default;
    OVSPTextScript(const OVSPTextScript&) = delete;
    OVSPTextScript& operator=(const OVSPTextScript&) = delete;
    virtual ~OVSPTextScript();

    virtual OVElementList& GetElementList() = 0;
    virtual OVMoreContinued& GetMoreContinued() = 0;
    virtual OVDeletionMgr& GetDeletionMgr() = 0;

    // Brings the scene list up to date with the text.
    virtual void RebuildScenes() = 0;
    virtual void WriteSceneInfo(OVOStream& stream) = 0;
    // Reads the block WriteSceneInfo wrote and discards it.
    virtual void ReadSceneInfo(OVIStream& stream) = 0;
    // Gives the paragraphs of the range the script's element of the type.
    virtual void SetElementType(int typeCode, const OVRangeSpec& range, bool keepText) = 0;
    // The offset of the nearest Character paragraph at or before the
    // position and its text (without its extension when asked), or -1; the
    // flags tell whether an Action or a Scene Heading lay between.
    virtual std::int32_t FindPrecedingCharacter(std::string& text, const OVTextPosition& position,
                                                bool& passedAction, bool& passedSceneHeading,
                                                bool stripExtension) = 0;
};
