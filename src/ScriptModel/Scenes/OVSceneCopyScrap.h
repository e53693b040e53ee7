#pragma once

#include "OVClipboardImp.h"
#include "OVScene.h"
#include "OVStreamObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class OVScript;
class OVSPScrapText;

// Whole scenes on the clipboard and in drags: each copied scene's styled
// text with its script data, keyed by the scene's index in its script, and
// a token telling which script they came from. Each scene brings its
// paragraphs, elements, scene properties, notes and dual dialogue along.
class OVSceneCopyScrap : public OVStreamObject
{
public:
    using SceneMap = std::map<std::int32_t, std::shared_ptr<OVSPScrapText>>;

    OVSceneCopyScrap();
    OVSceneCopyScrap(OVScript* script, const std::vector<OVScene>& scenes);
    ~OVSceneCopyScrap() override;

    // The count, each index with its scrap as a framed object, the token.
    // A count the bytes left cannot hold, or a scene that does not read,
    // throws OVException.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    // Copies the scenes of the script, leaving its selection as it was.
    void Build(OVScript* script, const std::vector<OVScene>& scenes);

    std::int32_t GetSceneCount() const { return static_cast<std::int32_t>(mScenes.size()); }
    std::set<std::int32_t> GetSceneIndexes() const;
    const SceneMap& GetScenes() const { return mScenes; }
    std::int32_t GetSourceId() const { return mSourceId; }
    bool IsFromScript(const OVScript* script) const;
    // Whether the scenes may go before scene index of the script, which
    // holds sceneCount scenes. Scenes of the same script (a drag begun in
    // this process with the script's token) are a move: not onto or right
    // after a dragged scene, and only indexes the script holds.
    bool CanDropAt(const OVScript* script, std::int32_t sceneCount, std::int32_t index,
                   bool fromThisProcess) const;

    // Pastes the scenes before scene index, or after the last scene when
    // the index is not below the count. The held scraps change as they are
    // pasted: read a new scrap to paste the same scenes again.
    void InsertInto(OVScript* script, std::int32_t index);

    // The held scenes' plain text in index order, and its length.
    std::string GetText() const;
    std::int32_t GetTextLength() const;

    // A new scrap from the pasteboard's "SCNE" data; empty when it holds
    // none. Data that does not read throws OVException.
    static std::unique_ptr<OVSceneCopyScrap>
    ReadFromClipboard(int pasteboard = OVClipboardImp::kGeneralPasteboard);
    // Adds the scrap under "SCNE", keeping what the pasteboard holds.
    void PutOnClipboard(int pasteboard = OVClipboardImp::kGeneralPasteboard);

    // The token of a script: its identity, unique among open scripts.
    static std::int32_t TokenOf(const OVScript* script);

private:
    // Makes room after the last scene; answers where the scenes go.
    std::int32_t PrepareAppend(OVScript& script, std::int32_t lastIndex);
    // Keeps the properties of an empty target scene behind the inserted
    // scenes.
    void PrepareEmptyTarget(OVScript& script, std::int32_t index);
    OVSPScrapText* LastScrap() const;

    SceneMap mScenes;
    std::int32_t mSourceId;
};
