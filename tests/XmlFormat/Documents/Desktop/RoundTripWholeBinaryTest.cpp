#include "FileTestSupport.h"
#include "OVFile.h"
#include "OVGenericRange.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVScene.h"
#include "OVScript.h"
#include "OVTextPosition.h"
#include "QuireDocuments.h"
#include "QuireTextBlock.h"
#include "QuireTextBlocks.h"
#include "ScriptWalkSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// What the binary file cannot carry of a script, by the walk's part names.
// Notes keep their text and anchor only, as the note anchors of those
// versions did (their type becomes a kind of its own); the watermark, the
// navigator's columns and sort, the cast list's order, a revision set's
// full-revision setting and the page-colour display, and the order of a
// scene's cast are not in the format.
const std::set<std::string> kBinaryCannotCarry{
    "Anchors",   "CastList", "CharacterNavigatorPreferences", "Kinds", "Notes", "Pages",
    "Revisions", "Scenes"};

// Random scripts using every stored feature, written as the binary file and
// read back: every part the format carries is the same, and stays so
// through another write and read.
class RoundTripWholeBinaryTest : public ScriptWalkTest
{
protected:
    std::string WriteBinary(OVSPDocument& document, const std::string& name)
    {
        // The binary file's stream opens only a file that exists.
        WriteWholeFile(mFolder / name, std::string());
        document.WriteToFile(FileAt(name));
        return ReadWholeFile(FileAt(name).GetPath());
    }

    std::unique_ptr<OVSPDocument> ReadBinary(const std::string& name)
    {
        std::unique_ptr<OVSPDocument> document = NewScript();
        document->ReadFromFile(FileAt(name));
        return document;
    }

    // Scenes of a heading, an action and a short speech, their list built.
    std::unique_ptr<OVSPDocument> SceneScript(int scenes)
    {
        std::unique_ptr<OVSPDocument> document = NewScript();
        OVScript& script = *document->GetScript();
        std::vector<std::pair<int, std::string>> paragraphs;
        for (int scene = 0; scene < scenes; ++scene) {
            paragraphs.push_back(
                {OVElement::kSceneHeadingType, "INT. ROOM " + std::to_string(scene) + " - DAY"});
            paragraphs.push_back({OVElement::kActionType, "Rain hits the glass."});
            paragraphs.push_back({OVElement::kCharacterType, "ANNA"});
            paragraphs.push_back({OVElement::kDialogueType, "Never again, I said."});
        }
        SetParagraphs(script, paragraphs);
        script.RebuildScenes();
        return document;
    }
};

// What a binary save costs each scene does not grow with the script:
// measured as the style runs the engine's edits move, which a save that puts
// every scene's summary into the text as an edit of its own, and takes it out
// again, multiplies by the script's length (the long script's scenes cost
// about four times the short one's when each went in and out alone).
TEST_F(RoundTripWholeBinaryTest, RunsMovedPerSceneSavedStayTheSameAsTheScriptGrowsFourfold)
{
    const auto runsMovedPerScene = [this](int scenes) {
        const std::unique_ptr<OVSPDocument> document = SceneScript(scenes);
        quire_document_ref engine = document->GetSPText()->GetQuireRef();
        const std::int64_t before = quire_get_runs_examined(engine);
        EXPECT_FALSE(WriteBinary(*document, "Long.ovr").empty());
        return static_cast<double>(quire_get_runs_examined(engine) - before) / scenes;
    };
    const double short_script = runsMovedPerScene(20);
    const double long_script = runsMovedPerScene(80);
    ASSERT_GT(short_script, 0);
    EXPECT_LT(long_script, short_script * 1.25)
        << "short: " << short_script << " a scene, long: " << long_script;
}

// A save puts every scene's summary into the text for the write and takes
// each out again after: the scene list is rebuilt from the text once they are
// out, so their removals move no scene in it (each moved every later scene,
// the save's cost growing with the square of the script), and the list after
// the save is the one before it.
TEST_F(RoundTripWholeBinaryTest, TheSummariesASaveTakesOutMoveNoSceneAndLeaveTheSceneList)
{
    for (const int scenes : {20, 80}) {
        SCOPED_TRACE(std::to_string(scenes) + " scenes");
        const std::unique_ptr<OVSPDocument> document = SceneScript(scenes);
        OVScript& script = *document->GetScript();
        const auto sceneList = [&script] {
            std::vector<std::pair<int, OVGenericRange<int>>> list;
            for (int i = 0; i < script.GetSceneCount(); ++i)
                list.emplace_back(script.GetScene(i).GetOffset(), script.GetScene(i).GetRange());
            return list;
        };
        const auto before = sceneList();
        ASSERT_GE(before.size(), static_cast<std::size_t>(scenes));
        const std::int32_t length = document->GetSPText()->GetTextLength();
        const std::size_t moved = script.GetScenesMovedByDeletions();
        ASSERT_FALSE(WriteBinary(*document, "Scenes.ovr").empty());
        EXPECT_EQ(script.GetScenesMovedByDeletions() - moved, 0u);
        EXPECT_EQ(document->GetSPText()->GetTextLength(), length);
        EXPECT_EQ(sceneList(), before);
        // An edit's deletion still moves the scenes after it: here "INT." of
        // the middle scene's heading.
        const std::size_t middle = before.size() / 2;
        const int heading = before[middle].first;
        document->GetSPText()->RemoveText(OVRangeSpec(heading, heading + 4));
        EXPECT_EQ(script.GetScenesMovedByDeletions() - moved, before.size() - middle - 1);
    }
}

// Where the engine's text blocks end.
std::vector<std::int32_t> BlockEnds(OVSPText& text)
{
    std::vector<std::int32_t> ends;
    for (std::int32_t at = 0; at < text.GetTextLength();) {
        quire_text_block block{};
        quire_get_text_block(text.GetQuireRef(), at, &block, false);
        ends.push_back(block.end);
        if (block.end <= at)
            break;
        at = block.end;
    }
    return ends;
}

// A save leaves the live script as it found it: its text, the engine's text
// blocks, the selection, the engine's change count and the undo history,
// which still undoes the edit made before the saves. In the second row the
// last block is filled to the engine's limit, so that the first summary the
// save puts into it for the write overfills it (and the next edit split it
// for good).
TEST_F(RoundTripWholeBinaryTest, ASaveLeavesTheScriptAsItFoundIt)
{
    constexpr std::int32_t kBlockLimit = 10240;
    for (const auto& [scenes, fillLastBlock] : {std::pair{20, false}, std::pair{200, true}}) {
        SCOPED_TRACE(std::to_string(scenes) + " scenes");
        const std::unique_ptr<OVSPDocument> document = SceneScript(scenes);
        OVSPText& text = *document->GetSPText();
        if (fillLastBlock) {
            const std::vector<std::int32_t> ends = BlockEnds(text);
            ASSERT_GE(ends.size(), 2u);
            const std::int32_t room = kBlockLimit - (ends.back() - ends[ends.size() - 2]);
            ASSERT_GT(room, 0);
            text.InsertTextAt(std::string(room, 'a'), OVTextPosition(text.GetTextLength() - 1));
            ASSERT_EQ(BlockEnds(text).size(), ends.size());
            ASSERT_EQ(BlockEnds(text).back() - ends[ends.size() - 2], kBlockLimit);
        }
        const std::string unedited = text.GetText(kDocumentRangeSpec, false, false);
        document->Clear();
        document->BeginUndoGroup(OVSPText::kUndoInsertText, false, &text);
        text.SetSelection(OVRangeSpec(5, 5), false);
        text.InsertText("WET ");
        document->EndUndoGroup(&text);
        ASSERT_TRUE(document->CanUndo());
        text.SetSelection(OVRangeSpec(30, 34), false);

        quire_document_ref engine = text.GetQuireRef();
        const auto state = [&] {
            const OVGenericRange<int> selection = text.GetSelection();
            return std::make_tuple(BlockEnds(text), selection.mStart, selection.mEnd,
                                   quire_get_change_counter(engine), document->GetUndoTitle(),
                                   document->CanRedo());
        };
        const std::string edited = text.GetText(kDocumentRangeSpec, false, false);
        const auto before = state();
        for (const char* name : {"First.ovr", "Second.ovr"}) {
            SCOPED_TRACE(name);
            ASSERT_FALSE(WriteBinary(*document, name).empty());
            EXPECT_TRUE(text.GetText(kDocumentRangeSpec, false, false) == edited);
            EXPECT_EQ(state(), before);
        }
        document->OVUndoMgr::Undo();
        EXPECT_TRUE(text.GetText(kDocumentRangeSpec, false, false) == unedited);
    }
}

TEST_F(RoundTripWholeBinaryTest, EveryRandomScriptComesBackAsTheFormatCarriesIt)
{
    for (const unsigned seed : WalkSeeds(4)) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Walk walk(seed);
        const std::unique_ptr<OVSPDocument> original = RandomScript(walk);
        ASSERT_FALSE(WriteBinary(*original, "First.ovr").empty());
        const auto saved = DumpWhole(*original);
        const std::unique_ptr<OVSPDocument> reread = ReadBinary("First.ovr");
        const auto read = DumpWhole(*reread);
        ASSERT_EQ(read.size(), saved.size());
        for (std::size_t i = 0; i < read.size(); ++i)
            if (!kBinaryCannotCarry.count(saved[i].first)) {
                EXPECT_EQ(read[i].second, saved[i].second) << saved[i].first;
            }
        // What the format keeps comes back the same from then on.
        ASSERT_FALSE(WriteBinary(*reread, "Second.ovr").empty());
        const std::unique_ptr<OVSPDocument> again = ReadBinary("Second.ovr");
        const auto readAgain = DumpWhole(*again);
        for (std::size_t i = 0; i < read.size(); ++i)
            if (!kBinaryCannotCarry.count(read[i].first)) {
                EXPECT_EQ(readAgain[i].second, read[i].second) << read[i].first;
            }
    }
}

} // namespace
