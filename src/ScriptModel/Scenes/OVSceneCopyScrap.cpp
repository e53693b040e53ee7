#include "OVSceneCopyScrap.h"

#include "OVClipboard.h"
#include "OVElement.h"
#include "OVException.h"
#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVOStream.h"
#include "OVRangeSpec.h"
#include "OVSPParagraphRun.h"
#include "OVSPScrapText.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "SceneScrapType.h"

#include <cstdint>

namespace {

// Each entry is an index and a framed scrap: at least two words.
constexpr std::int32_t kMinimumEntrySize = 8;

OVQuireText* ScrapEngineText(const OVSPScrapText& scrap)
{
    return dynamic_cast<OVQuireText*>(scrap.GetText());
}

std::int32_t LengthOf(const OVSPScrapText& scrap)
{
    const OVQuireText* text = ScrapEngineText(scrap);
    return text ? text->GetLength() : 0;
}

bool EndsWithReturn(const OVSPScrapText& scrap)
{
    const OVQuireText* text = ScrapEngineText(scrap);
    const std::int32_t length = LengthOf(scrap);
    return length > 0 && text->GetCharAt(length - 1) == '\r';
}

// A script text's scraps are script scraps; anything else is not kept.
std::shared_ptr<OVSPScrapText> ScriptScrapOf(std::unique_ptr<OVQuireScrapText> scrap)
{
    if (!dynamic_cast<OVSPScrapText*>(scrap.get()))
        return nullptr;
    return std::shared_ptr<OVSPScrapText>(static_cast<OVSPScrapText*>(scrap.release()));
}

[[noreturn]] void Corrupted()
{
    throw OVException("Corrupted file", 0);
}

} // namespace

OVSceneCopyScrap::OVSceneCopyScrap() : mSourceId(-1) {}

OVSceneCopyScrap::OVSceneCopyScrap(OVScript* script, const std::vector<OVScene>& scenes)
    : mSourceId(-1)
{
    Build(script, scenes);
}

OVSceneCopyScrap::~OVSceneCopyScrap() = default;

std::int32_t OVSceneCopyScrap::TokenOf(const OVScript* script)
{
    if (!script)
        return -1;
    // A serial, not the address: a script made where a closed one stood
    // must not pass for it.
    return script->GetSessionSerial();
}

void OVSceneCopyScrap::Read(OVIStream& stream)
{
    mScenes.clear();
    std::int32_t count = 0;
    stream.ReadLong(count);
    // The bytes may come from any program: a count the bytes left cannot
    // hold is damage, not a reason to loop.
    if (count < 0)
        Corrupted();
    stream.CheckItemCount(count, kMinimumEntrySize);
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t index = 0;
        stream.ReadLong(index);
        auto scrap = std::make_shared<OVSPScrapText>();
        stream.ReadObject(*scrap);
        // An absent object has no text to paste.
        if (!scrap->GetText())
            Corrupted();
        mScenes[index] = std::move(scrap);
    }
    stream.ReadLong(mSourceId);
}

void OVSceneCopyScrap::Write(OVOStream& stream)
{
    stream.WriteLong(GetSceneCount());
    for (auto& [index, scrap] : mScenes) {
        stream.WriteLong(index);
        stream.WriteObject(*scrap);
    }
    stream.WriteLong(mSourceId);
}

void OVSceneCopyScrap::Build(OVScript* script, const std::vector<OVScene>& scenes)
{
    mScenes.clear();
    mSourceId = TokenOf(script);
    OVSPText* text = script ? script->GetText() : nullptr;
    if (!text || text->GetLength() == 0)
        return;
    const OVGenericRange<int> selection = text->GetSelection();
    for (const OVScene& scene : scenes) {
        const int index = script->IndexOfScene(scene);
        // A scene the script no longer holds has nothing to copy.
        if (index >= script->GetSceneCount())
            continue;
        const OVGenericRange<int> range = scene.GetRange();
        std::shared_ptr<OVSPScrapText> scrap;
        if (range.mStart < range.mEnd) {
            scrap = ScriptScrapOf(text->CopyToNewScrap(OVRangeSpec(range)));
        } else if (range.mStart > 0) {
            // An empty heading at the very end: the return before it stands
            // for it, and its script data is the heading's own.
            scrap = ScriptScrapOf(text->CopyToNewScrap(OVRangeSpec(range.mStart - 1, range.mEnd)));
            if (scrap)
                scrap->CopyScriptData(OVRangeSpec(range), *script);
        }
        if (scrap)
            mScenes[index] = std::move(scrap);
    }
    text->Select(OVRangeSpec(selection), false);
}

std::set<std::int32_t> OVSceneCopyScrap::GetSceneIndexes() const
{
    std::set<std::int32_t> indexes;
    for (const auto& entry : mScenes)
        indexes.insert(entry.first);
    return indexes;
}

bool OVSceneCopyScrap::IsFromScript(const OVScript* script) const
{
    return mSourceId == TokenOf(script);
}

bool OVSceneCopyScrap::CanDropAt(const OVScript* script, std::int32_t sceneCount,
                                 std::int32_t index, bool fromThisProcess) const
{
    if (mScenes.empty() || index < 0 || index > sceneCount)
        return false;
    if (!fromThisProcess || !IsFromScript(script))
        return true;
    // Scenes dropped on themselves, or right after themselves, would not
    // move; an index the script does not hold cannot be moved at all.
    for (const auto& entry : mScenes) {
        if (entry.first < 0 || entry.first >= sceneCount)
            return false;
        if (index == entry.first || index - 1 == entry.first)
            return false;
    }
    return true;
}

OVSPScrapText* OVSceneCopyScrap::LastScrap() const
{
    return mScenes.empty() ? nullptr : mScenes.rbegin()->second.get();
}

std::int32_t OVSceneCopyScrap::PrepareAppend(OVScript& script, std::int32_t lastIndex)
{
    OVSPText& text = *script.GetText();
    const std::int32_t end = script.GetScene(lastIndex).GetRange().mEnd;
    const std::int32_t length = text.GetLength();
    // A text that ends in an empty paragraph has the new paragraph already.
    const bool hasNewParagraph = length > 0 && text.GetCharAt(length - 1) == '\r' && end == length;
    if (!hasNewParagraph)
        text.ReplaceText("\r", OVRangeSpec(length), false, false);
    // The new paragraph takes the scenes; a closing return of theirs would
    // leave an empty paragraph at the end.
    if (OVSPScrapText* last = LastScrap(); last && EndsWithReturn(*last)) {
        const std::int32_t scrapLength = LengthOf(*last);
        ScrapEngineText(*last)->RemoveText(OVRangeSpec(scrapLength - 1, scrapLength));
        OVSmartCopyPasteState state = last->GetSmartCopyPasteState();
        state.mEndsWithReturn = false;
        last->SetSmartCopyPasteState(state);
    }
    return hasNewParagraph ? end : end + 1;
}

void OVSceneCopyScrap::PrepareEmptyTarget(OVScript& script, std::int32_t index)
{
    if (OVSPScrapText* last = LastScrap(); last && !EndsWithReturn(*last)) {
        OVQuireText* text = ScrapEngineText(*last);
        text->InsertTextAt("\r", OVTextPosition(text->GetLength()));
        OVSmartCopyPasteState state = last->GetSmartCopyPasteState();
        state.mEndsWithReturn = true;
        last->SetSmartCopyPasteState(state);
    }
    // The target heading ends up behind the pasted scenes; its properties
    // go with it.
    if (OVSPParagraphRun* run = script.GetScene(index).GetParagraphRun()) {
        const OVGenericRange<int> range = run->GetRange();
        const std::int32_t shift = GetTextLength();
        run->SetRange({range.mStart + shift, range.mEnd + shift});
    }
}

void OVSceneCopyScrap::InsertInto(OVScript* script, std::int32_t index)
{
    OVSPText* text = script ? script->GetText() : nullptr;
    if (!text || mScenes.empty())
        return;
    std::int32_t at = 0;
    const std::int32_t count = script->GetSceneCount();
    if (count > 0) {
        if (index < 0)
            index = 0;
        if (index < count) {
            at = script->GetScene(index).GetRange().mStart;
            const OVGenericRange<int> target = script->GetScene(index).GetRange();
            if (target.mStart == target.mEnd)
                PrepareEmptyTarget(*script, index);
        } else {
            // Past the end means after the last scene, whatever the number.
            at = PrepareAppend(*script, count - 1);
        }
    }
    for (auto& [sourceIndex, scrap] : mScenes) {
        // The paste may move the scrap's closing return into the text; the
        // next scene still starts where the scrap's length says.
        const std::int32_t length = LengthOf(*scrap);
        if (length > 1) {
            text->PasteScrap(*scrap, OVRangeSpec(at));
            at += length;
        } else {
            text->PasteScrap(*scrap, OVRangeSpec(at));
            script->SetElementType(OVElement::kSceneHeadingType, OVRangeSpec(at), false);
            at += 1;
        }
    }
}

std::string OVSceneCopyScrap::GetText() const
{
    std::string result;
    for (const auto& entry : mScenes)
        if (const OVQuireText* text = ScrapEngineText(*entry.second))
            result += text->GetText(OVRangeSpec(0, text->GetLength()), false, false);
    return result;
}

std::int32_t OVSceneCopyScrap::GetTextLength() const
{
    std::int32_t length = 0;
    for (const auto& entry : mScenes)
        length += LengthOf(*entry.second);
    return length;
}

std::unique_ptr<OVSceneCopyScrap> OVSceneCopyScrap::ReadFromClipboard(int pasteboard)
{
    auto scrap = std::make_unique<OVSceneCopyScrap>();
    if (!OVClipboard::HasData(kSceneScrapType, pasteboard))
        return scrap;
    std::unique_ptr<OVMemObject> memory = OVClipboard::GetData(kSceneScrapType, pasteboard);
    OVIStream stream(*memory);
    stream.ReadObject(*scrap);
    return scrap;
}

void OVSceneCopyScrap::PutOnClipboard(int pasteboard)
{
    OVClipboard::PutStreamObject(kSceneScrapType, *this, pasteboard);
}
