#pragma once

#include <cstdint>
#include <string>

class OVDeletionMgr;
class OVElement;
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

    // The script as the sender of its notifications.
    virtual const void* GetSender() const = 0;

    // Brings the scene list up to date with the text.
    virtual void RebuildScenes() = 0;
    virtual void WriteSceneInfo(OVOStream& stream) = 0;
    // Bracket the scene list's rebuild and the scene information of one
    // write, between which nothing edits the text: the script may answer
    // both from one look at the text. Nothing by default.
    virtual void BeginWritingScenes() {}
    virtual void EndWritingScenes() {}
    // Reads the block WriteSceneInfo wrote and discards it.
    virtual void ReadSceneInfo(OVIStream& stream) = 0;
    // Gives the paragraphs of the range the element (or the script's element
    // of the type); keepText leaves parentheses alone.
    virtual void SetElement(const OVElement* element, const OVRangeSpec& range, bool keepText) = 0;
    virtual void SetElementType(int typeCode, const OVRangeSpec& range, bool keepText) = 0;
    // The element of the paragraph at the position, or null; its type code,
    // or 0.
    virtual OVElement* GetElementAt(const OVTextPosition& position) = 0;
    virtual int GetElementTypeAt(const OVTextPosition& position) = 0;
    // Defines the text's style sheet of every element of the list.
    virtual void ApplyElementStyles(bool redefine) = 0;
    // Older scripts asked for a generated cast list in an element of their
    // choice: the paragraphs are moved to the elements that now stand for it.
    virtual void ConvertLegacyAutoCastList(bool autoCastList, const std::string& elementName) = 0;
    // The offset of the nearest Character paragraph at or before the
    // position and its text (without its extension when asked), or -1; the
    // flags tell whether an Action or a Scene Heading lay between.
    virtual std::int32_t FindPrecedingCharacter(std::string& text, const OVTextPosition& position,
                                                bool& passedAction, bool& passedSceneHeading,
                                                bool stripExtension) = 0;
    // After -delta characters were deleted at the offset: a script that
    // keeps scenes mends the scenes whose heading went. A script without
    // scenes has nothing to mend.
    virtual void AdjustScenesForDeletion(std::int32_t offset, std::int32_t delta);
    // Puts the omitted scene holding the offset back into the text. A script
    // without scenes has none to put back.
    virtual void UnomitSceneAt(std::int32_t offset);
    // The format of the paragraphs of the style sheet changed. A script
    // without scenes has nothing that follows it.
    virtual void ParagraphFormatChanged(std::int32_t styleSheetID);
};
