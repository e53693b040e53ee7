/*
 * Saves script documents to files in a temporary folder, checks the bytes, opens the files in new
 * documents and compares what came back. The helpers at the top cut an image into its top-level
 * frames, so a test can check, lengthen or break one object by its index. A document sits on a
 * platform half that records the window state and pane layout it is handed, which separates what a
 * save asks for from what an open applies. The fixture holds a four-paragraph script whose offsets
 * the tests use as plain numbers. From there the tests go through the layout, the recognition of
 * files, the effects of a read, script notes and damaged input.
 */
#include "OVSPDocument.h"

#include "DocumentTestSupport.h"
#include "FileTestSupport.h"
#include "OVDocumentHeader.h"
#include "OVEmbeddedRef.h"
#include "OVException.h"
#include "OVFile.h"
#include "OVFileException.h"
#include "OVFileSpec.h"
#include "OVIDataStream.h"
#include "OVMemObject.h"
#include "OVNotAOrvaneFileException.h"
#include "OVNoteMarker.h"
#include "OVNullPlatformDocument.h"
#include "OVODataStream.h"
#include "OVOrvaneStrings.h"
#include "OVPageRun.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVRTText.h"
#include "OVSPDocumentHandoffs.h"
#include "OVSPDocumentHeader.h"
#include "OVSPText.h"
#include "OVScene.h"
#include "OVScript.h"
#include "OVScriptNoteEmbeddedRef.h"
#include "OVScriptNoteMgr.h"
#include "OVSplitViewStateHolder.h"
#include "OVStringResourceMgr.h"
#include "OVTextPosition.h"
#include "OVWindowState.h"
#include "ScriptTestSupport.h"
#include "StFakeDialogFactory.h"
#include "StreamTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

using ::testing::ElementsAre;

namespace {

// The result is signed, so a frame's unset link reads as -1, while a signature such as 0xA7A7A7A7
// comes out negative and has to be cast to unsigned before it is compared.
std::int32_t Word(const Bytes& bytes, std::size_t at)
{
    return BigEndian32(bytes, at);
}

// Big-endian like Word: the bytes 01 f4 give 0x01f4, which is 500. The cast makes values from
// 0x8000 up negative. An offset past the end throws std::out_of_range from at(), which fails the
// test instead of reading stray memory.
std::int16_t Half(const Bytes& bytes, std::size_t at)
{
    return static_cast<std::int16_t>((bytes.at(at) << 8) | bytes.at(at + 1));
}

// Digits come out in lower case without separators, high half first, so 0x5a gives "5a". Expected
// strings have to be written the same way, and adjacent literals in the tests split them field by
// field.
std::string HexOf(const Bytes& bytes, std::size_t at, std::size_t count)
{
    static const char* const kDigits = "0123456789abcdef";
    std::string text;
    for (std::size_t i = at; i < at + count; ++i) {
        text += kDigits[bytes.at(i) >> 4];
        text += kDigits[bytes.at(i) & 0xF];
    }
    return text;
}

// One top-level object of the file: its link, its id, its length and where
// its body starts.
struct Frame
{
    // These three words stand in this order in front of the body, 4 bytes each, so a frame found
    // at offset 8 has its length at 16 and its body at 20.
    std::int32_t mLink;
    std::int32_t mId;
    std::int32_t mLength;
    std::size_t mBody;
    // One past the last body byte, which is also where the next frame's link begins.
    std::size_t End() const { return mBody + static_cast<std::size_t>(mLength); }
};

// The seven objects that follow the signature and the head link.
std::vector<Frame> TopLevelFrames(const Bytes& image, std::size_t start = 8)
{
    std::vector<Frame> frames;
    // The default start of 8 passes over two 4-byte words, the signature and the head link. The
    // walk trusts each stored length to find the next frame and stops when fewer than 12 bytes are
    // left. A short tail is therefore dropped silently, which is why the layout test also compares
    // the last frame's end with the image size.
    for (std::size_t at = start; at + 12 <= image.size();) {
        Frame frame{Word(image, at), Word(image, at + 4), Word(image, at + 8), at + 12};
        frames.push_back(frame);
        at = frame.End();
    }
    return frames;
}

// Replaces the body of the frame by the bytes, patching its length.
Bytes WithBody(const Bytes& image, const Frame& frame, const Bytes& body)
{
    // Copying stops at mBody - 4, where the length word begins, so link and id stay as they were.
    // A new length and body follow, then the rest of the image unchanged. Frames behind this one
    // move by the difference in size, so a Frame taken from the old image no longer fits them, and
    // the head link is not adjusted.
    Bytes changed(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(frame.mBody - 4));
    const Bytes length = Int32(static_cast<std::int32_t>(body.size()));
    changed.insert(changed.end(), length.begin(), length.end());
    changed.insert(changed.end(), body.begin(), body.end());
    changed.insert(changed.end(), image.begin() + static_cast<std::ptrdiff_t>(frame.End()),
                   image.end());
    return changed;
}

// Writes the bytes as they stand, as a damaged object would be.
class RawObject : public OVStreamObject
{
public:
    // Takes the bytes over by value and writes them without a length of its own or any checking,
    // so a test decides exactly what the reader will meet in this object's place.
    explicit RawObject(Bytes bytes) : mBytes(std::move(bytes)) {}
    void Read(OVIStream&) override {}
    void Write(OVOStream& stream) override
    {
        stream.WriteBytes(mBytes.data(), static_cast<std::int32_t>(mBytes.size()));
    }

private:
    Bytes mBytes;
};

// A headless platform half that also keeps a window's place and pane
// layout, and tells what the document gave it.
class ScriptPlatform : public OVNullPlatformDocument, public OVSplitViewStateHolder
{
public:
    // Reading and setting are kept apart: SetWindowState only appends to a list and leaves
    // mWindowState alone. What a test prepared for a save can't be mistaken for what an open
    // handed over, and the list's size shows how often that happened.
    OVWindowState GetWindowState() const override { return mWindowState; }
    void SetWindowState(const OVWindowState& state) override
    {
        mAppliedWindowStates.push_back(state);
    }
    OVSplitViewState GetSplitViewState() override
    {
        // The exception leaves through the document's WriteToFile, so a test can break off a save
        // and then look at what it left in the live document.
        if (mFailLayout)
            throw std::runtime_error("the window went away");
        return mLayout;
    }
    void ApplySplitViewState(const OVSplitViewState& state) override
    {
        mAppliedLayouts.push_back(state);
    }

    OVWindowState mWindowState;
    // By position: the divider position comes first, the first and second pane types are third and
    // fourth, and the first and second pane modes are sixth and seventh. The locked-pages test
    // below shows this order, since its rows name the modes they expect.
    OVSplitViewState mLayout{0, 0, 1, 0, 1, 1, 0};
    bool mFailLayout = false;
    std::vector<OVWindowState> mAppliedWindowStates;
    std::vector<OVSplitViewState> mAppliedLayouts;
};

// A script document over a platform half of the given kind, which owns it.
template <class Platform> struct FileTestScriptDocument
{
    FileTestScriptDocument() : mPlatform(std::make_unique<Platform>())
    {
        // The two halves need each other, so this happens in two steps: the document is built on
        // the existing platform, then the platform is told about the document. mDocument stays a
        // plain pointer because the platform deletes it; deleting it here as well would free it
        // twice.
        mDocument = new OVSPDocument(mPlatform.get());
        mPlatform->SetDocument(mDocument);
    }
    OVSPDocument* operator->() const { return mDocument; }
    OVSPDocument& operator*() const { return *mDocument; }
    OVSPText& Text() const { return *mDocument->GetSPText(); }
    OVScript& Script() const { return *mDocument->GetScript(); }

    std::unique_ptr<Platform> mPlatform;
    OVSPDocument* mDocument;
};

// Members are destroyed in reverse order, so mWritten goes first, then the fake dialogs, then the
// folder. The dialogs are thus in place for as long as the fixture's document lives, and messages
// shown while saving or opening land in their list.
class OVSPDocumentFileTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        AddStandardElements(mWritten.Script());
        // Each paragraph ends in a return, which gives the offsets used below: the first heading
        // takes 19 characters, so the action starts at 19; its 23 put the second heading at 42; 20
        // more put "Rain." at 62, and the text is 68 long. An empty paragraph follows the last
        // return. Changing these strings shifts the numbers in the tests.
        SetParagraphs(mWritten.Script(), {{OVElement::kSceneHeadingType, "INT. KITCHEN - DAY"},
                                          {OVElement::kActionType, "Anna pours the coffee."},
                                          {OVElement::kSceneHeadingType, "EXT. GARDEN - NIGHT"},
                                          {OVElement::kActionType, "Rain."}});
        SetText(*mWritten->GetTitlePage(), "THE LAST CUP\r");
    }

    std::string File(const std::string& name) const { return mFolder / name; }

    // The file stream writes into a file that is there.
    static Bytes Saved(OVSPDocument& document, const std::string& path)
    {
        // A file that already exists is not emptied first, so a second save to the same path has
        // to replace the earlier contents by itself. The bytes returned are read from the disk
        // afterwards, and an exception from the write passes on to the caller.
        if (!PathExists(path))
            WriteWholeFile(path, std::string());
        document.WriteToFile(OVFile(OVFileSpec(path)));
        const std::string bytes = ReadWholeFile(path);
        return Bytes(bytes.begin(), bytes.end());
    }

    void Put(const std::string& path, const Bytes& bytes) const
    {
        // Built from a range and not from a character pointer, so zero bytes in the image are kept
        // and don't end the string early.
        WriteWholeFile(path, std::string(bytes.begin(), bytes.end()));
    }

    static void Open(OVSPDocument& document, const std::string& path)
    {
        document.ReadFromFile(OVFile(OVFileSpec(path)));
    }

    // The first scene heading's summary, in a run made for it.
    static void SetFirstSummary(OVSPText& text, const std::string& summary)
    {
        auto& runs = text.GetTextData().mParagraphDataMgr;
        OVSPParagraphRun* run = runs.FindRunAt(0);
        // A paragraph need not have a run yet. A new one is given the whole range of the first
        // paragraph; one that exists keeps its range and other data and just gets the summary.
        if (!run) {
            run = runs.InsertRunAt(0);
            run->SetRange(text.GetParagraphRange(0));
        }
        run->SetSummary(summary);
    }

    // Asks the static check on bytes in memory, so neither a file nor a document is involved and
    // nothing can be changed by the answer.
    static bool CanRead(const Bytes& image)
    {
        OVMemObject memory(0, 1024);
        Load(memory, image);
        OVIDataStream stream(memory);
        return OVSPDocument::CanRead(stream);
    }

    // The written document, saved and opened again into a new one.
    template <class Platform> void RoundTrip(FileTestScriptDocument<Platform>& read)
    {
        // The path is fixed, so a test can look at the file afterwards through File("round.ovr"),
        // and a second call in the same test overwrites the first file.
        const std::string path = File("round.ovr");
        Saved(*mWritten, path);
        Open(*read, path);
    }

    StTemporaryFolder mFolder;
    StFakeDialogFactory mDialogs;
    FileTestScriptDocument<ScriptPlatform> mWritten;
};

// ---- the layout of the file ----

TEST_F(OVSPDocumentFileTest, WritesTheSignatureAndSevenFramedObjects)
{
    // The numbers differ from one another wherever possible, so that two fields written in the
    // wrong order would show up in the byte checks below.
    mWritten.mPlatform->mWindowState =
        OVWindowState(OVWindowState::kNormalMode, OVGenericRect<int>(10, 20, 400, 300), true);
    mWritten.mPlatform->mLayout = OVSplitViewState(250, 2, 1, 3, 2, 1, 7);
    const Bytes image = Saved(*mWritten, File("a.ovr"));

    EXPECT_EQ(static_cast<std::uint32_t>(Word(image, 0)), 0xA7A7A7A7u);
    const std::vector<Frame> frames = TopLevelFrames(image);
    ASSERT_EQ(frames.size(), 7u);
    // Shows that nothing follows the seventh object; TopLevelFrames alone would not notice up to
    // 11 extra bytes.
    EXPECT_EQ(frames.back().End(), image.size());
    // Objects 1 and 2 are left out of this check. The five listed here take no part in the chain
    // of tagged objects, so their link and id are both -1.
    for (std::size_t i : {0u, 3u, 4u, 5u, 6u}) {
        EXPECT_EQ(frames[i].mLink, -1) << i;
        EXPECT_EQ(frames[i].mId, -1) << i;
    }
    // The chain of tagged objects starts inside the script text.
    const std::int32_t head = Word(image, 4);
    EXPECT_GT(static_cast<std::size_t>(head), frames[1].mBody);
    EXPECT_LT(static_cast<std::size_t>(head), frames[1].End());

    // The header's body opens with two strings, each a 4-byte length and then its characters. The
    // second one's place depends on the first one's length, so the offsets are worked out step by
    // step.
    const std::size_t header = frames[0].mBody;
    const std::size_t maker = static_cast<std::size_t>(Word(image, header));
    const std::size_t app = header + 4 + maker;
    EXPECT_EQ(std::string(image.begin() + app + 4, image.begin() + app + 4 + Word(image, app)),
              "Orvane");
    const std::size_t after = app + 4 + 6;
    // Fourteen bytes close the header: a 2-byte flag that is 1 in a template, a word of 1 that
    // marks a script for CanRead, and two version words. 0x1f4 is 500, the version CanRead looks
    // for between the two.
    EXPECT_EQ(HexOf(image, after, 14), "0000"
                                       "00000001"
                                       "000001f4"
                                       "000001f4");
    EXPECT_EQ(after + 14, frames[0].End());

    const std::size_t window = frames[3].mBody;
    // Five 4-byte words and one 2-byte flag make 22.
    ASSERT_EQ(frames[3].mLength, 22);
    EXPECT_EQ(Word(image, window), 10);
    EXPECT_EQ(Word(image, window + 4), 20);
    // The rectangle is given as position and size but stored as edges: 10 + 400 is 410 on the
    // right, and 20 + 300 is 320 at the bottom.
    EXPECT_EQ(Word(image, window + 8), 410);
    EXPECT_EQ(Word(image, window + 12), 320);
    EXPECT_EQ(Word(image, window + 16), OVWindowState::kNormalMode);
    EXPECT_EQ(Half(image, window + 20), 1);

    // The security record is one 2-byte flag, 0 here; the secure-file test finds 1 in the same
    // place.
    EXPECT_EQ(frames[4].mLength, 2);
    EXPECT_EQ(Half(image, frames[4].mBody), 0);
    // The sixth object has no body. Its 12 frame bytes are checked directly: link -1, id -1 and
    // length 0, after which the next frame begins at once.
    EXPECT_EQ(HexOf(image, frames[5].mBody - 12, 12), "ffffffff"
                                                      "ffffffff"
                                                      "00000000");

    const std::size_t split = frames[6].mBody;
    // A 4-byte tag, one word, four half-words and two more words: 4 + 4 + 8 + 8 is 24.
    ASSERT_EQ(frames[6].mLength, 24);
    EXPECT_EQ(std::string(image.begin() + split, image.begin() + split + 4), "Splt");
    // After the tag and a word of 1 comes the divider, 0x00fa for 250. The types 1 and 3 and the
    // modes 1 and 7 are easy to find. The remaining two arguments, both 2, share the half-word
    // 0022.
    EXPECT_EQ(HexOf(image, split + 4, 20), "00000001"
                                           "00fa"
                                           "0022"
                                           "0001"
                                           "0003"
                                           "00000001"
                                           "00000007");
}

// The platform used here is the bare headless one, without the split-view half that ScriptPlatform
// adds. The save still has to write all seven objects, because a reader finds them by their order.
TEST_F(OVSPDocumentFileTest, ADocumentWithoutAWindowWritesOneScriptPane)
{
    FileTestScriptDocument<OVNullPlatformDocument> headless;
    const Bytes image = Saved(*headless, File("headless.ovr"));
    const std::vector<Frame> frames = TopLevelFrames(image);
    ASSERT_EQ(frames.size(), 7u);
    // An unset window state, and the single-pane layout.
    EXPECT_EQ(HexOf(image, frames[3].mBody, 22), "00000000"
                                                 "00000000"
                                                 "00000000"
                                                 "00000000"
                                                 "00000003"
                                                 "0000");
    // 53706c74 spells "Splt". Of the layout fields only the first pane's type is set, to 1. This
    // differs from ScriptPlatform's default layout, which also gives the first pane mode 1, so the
    // document made this layout up itself.
    EXPECT_EQ(HexOf(image, frames[6].mBody, 24), "53706c74"
                                                 "00000001"
                                                 "0000"
                                                 "0000"
                                                 "0001"
                                                 "0000"
                                                 "00000000"
                                                 "00000000");

    FileTestScriptDocument<ScriptPlatform> read;
    Open(*read, File("headless.ovr"));
    ASSERT_EQ(read.mPlatform->mAppliedLayouts.size(), 1u);
    // The single-pane layout counts as valid, so a window that opens the file gets a usable pane.
    // Files of the older format differ here: they lead to a layout that is not valid.
    EXPECT_TRUE(read.mPlatform->mAppliedLayouts[0].IsValid());
}

// The live document keeps a summary in the paragraph's run, while the written text carries it as
// an embedded object. The objects put in for the save must be out again afterwards, whether the
// save ended well or threw.
TEST_F(OVSPDocumentFileTest, ASaveLeavesTheLiveDocumentAsItWas)
{
    SetFirstSummary(mWritten.Text(), "They meet.");
    const std::string before = Text(mWritten.Text());

    Saved(*mWritten, File("kept.ovr"));
    EXPECT_EQ(Text(mWritten.Text()), before);
    EXPECT_EQ(mWritten.Text().GetTextData().mParagraphDataMgr.FindRunAt(0)->GetSummary(),
              "They meet.");

    // A save that fails half-way leaves it so too.
    mWritten.mPlatform->mFailLayout = true;
    EXPECT_THROW(Saved(*mWritten, File("failed.ovr")), std::runtime_error);
    EXPECT_EQ(Text(mWritten.Text()), before);
    EXPECT_EQ(mWritten.Text().GetTextData().mParagraphDataMgr.FindRunAt(0)->GetSummary(),
              "They meet.");
    int summaries = 0;
    // The search takes the offset by reference, moves it to the object it finds and sets it to -1
    // when there is none. The comma makes the call run before the test of the offset. An embedded
    // object takes two positions, so adding 2 goes on just behind the one found.
    for (std::int32_t offset = 0;
         mWritten.Text().FindEmbeddedRefOfType(false, offset, OVEmbeddedRef::kSceneSummary),
                      offset >= 0;
         offset += 2)
        ++summaries;
    EXPECT_EQ(summaries, 0);
}

// The save rebuilds the scene list from the text it writes, with the
// summaries put in; afterwards the list holds the live text's headings again,
// whether the list was up to date before or an edit had left it behind.
TEST_F(OVSPDocumentFileTest, AfterASaveTheSceneListHoldsTheLiveTextsHeadings)
{
    struct Case
    {
        const char* mName;
        const char* mSummary;
        bool mEditFirst;
    };
    const Case cases[] = {{"no summary", nullptr, false},
                          {"a summary", "They meet.", false},
                          {"no summary, list behind an edit", nullptr, true},
                          {"a summary, list behind an edit", "They meet.", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        FileTestScriptDocument<ScriptPlatform> document;
        AddStandardElements(document.Script());
        SetParagraphs(document.Script(), {{OVElement::kSceneHeadingType, "INT. KITCHEN - DAY"},
                                          {OVElement::kActionType, "Anna pours the coffee."},
                                          {OVElement::kSceneHeadingType, "EXT. GARDEN - NIGHT"},
                                          {OVElement::kActionType, "Rain."}});
        if (c.mSummary)
            SetFirstSummary(document.Text(), c.mSummary);
        // Brings the list up to date first, so that in the edited cases the insertion below is the
        // one thing that leaves it behind.
        document.Script().RebuildScenes();
        // The second heading starts at 19 + 23 = 42. Inserting the four characters of "Now " at
        // 19, the start of the action paragraph, moves it to 46 and leaves the first heading at 0.
        std::int32_t second = 42;
        if (c.mEditFirst) {
            document.Text().InsertTextAt("Now ", OVTextPosition(19));
            second += 4;
        }

        Saved(*document, File("scenes.ovr"));
        // Checked before the starts are read, so that they are known to come from a list that
        // counts as current.
        EXPECT_FALSE(document.Script().IsSceneListStale());
        std::vector<int> starts;
        for (int i = 0; i < document.Script().GetSceneCount(); ++i)
            starts.push_back(document.Script().GetSceneStart(i));
        // The empty paragraph after the last return is a heading of its own.
        EXPECT_EQ(starts, (std::vector<int>{0, second, document.Text().GetTextLength()}));
    }
}

// Each scene's cast as its heading's run holds it: "NAME/arc beat" for each
// member, scenes apart by "|".
std::string CastsOf(OVSPDocument& document)
{
    // A scene whose heading has no run adds nothing, not even the bar, while a run with an empty
    // cast adds a bare "|". Each member is followed by a space, which gives "AGENT A/beat 0 |" for
    // a cast of one.
    OVScript& script = *document.GetScript();
    OVSPText& text = *document.GetSPText();
    std::string casts;
    for (int i = 0; i < script.GetSceneCount(); ++i) {
        const OVSPParagraphRun* run =
            text.GetTextData().mParagraphDataMgr.FindRunAt(script.GetSceneStart(i));
        if (run == nullptr)
            continue;
        const OVCastList cast = run->GetCastList();
        for (auto member = cast.Begin(); member != cast.End(); ++member)
            casts += member->GetName() + "/" + member->GetArcBeat() + " ";
        casts += "|";
    }
    return casts;
}

// Scenes whose runs hold their casts, summaries or not (as after an XML save
// or a look at the navigator): saving takes every summary object out again
// without running one scene's cast into its neighbour's, and the file opens
// with the casts it was saved with.
TEST_F(OVSPDocumentFileTest, SummariesGoingOutAfterASaveLeaveEachScenesCastItsOwn)
{
    for (const bool summaries : {false, true}) {
        SCOPED_TRACE(summaries ? "with summaries" : "empty summaries");
        FileTestScriptDocument<ScriptPlatform> document;
        AddStandardElements(document.Script());
        std::vector<std::pair<int, std::string>> paragraphs;
        // Enough scenes for the summary objects taken out before a heading
        // to add up to more than a heading's length.
        for (char letter = 'A'; letter <= 'X'; ++letter) {
            // Makes 24 scenes. A heading such as "INT. ROOM AGENT A - DAY" is 24 characters with
            // its return, and an embedded object takes two positions, so the objects of 13 scenes,
            // 26 positions, already outweigh one heading. From there on, a run moved by a stale
            // offset would land in another paragraph.
            const std::string name = std::string("AGENT ") + letter;
            paragraphs.push_back({OVElement::kSceneHeadingType, "INT. ROOM " + name + " - DAY"});
            paragraphs.push_back({OVElement::kCharacterType, name});
            paragraphs.push_back({OVElement::kDialogueType, "Here I am."});
        }
        SetParagraphs(document.Script(), paragraphs);
        OVScript& script = document.Script();
        script.RebuildScenes();
        // The empty paragraph after the last return is a scene with no cast.
        for (int i = 0; i + 1 < script.GetSceneCount(); ++i) {
            OVScene scene = script.GetScene(i);
            // Each scene has one character, so index 0 is that scene's own agent. Numbering the
            // beats makes every cast different, and a cast that slipped into a neighbouring scene
            // changes the string.
            scene.SetCharacterArc(scene.GetCastList().GetName(0), "beat " + std::to_string(i));
            if (summaries)
                scene.SetSummary("Scene " + std::to_string(i) + ".");
        }
        const std::string casts = CastsOf(*document);
        // Makes sure the casts are really in the runs before the save. Without this check, empty
        // strings on both sides would satisfy the comparisons below.
        ASSERT_NE(casts.find("AGENT A/beat 0 |AGENT B/beat 1 |"), std::string::npos) << casts;

        Saved(*document, File("casts.ovr"));
        EXPECT_EQ(CastsOf(*document), casts);
        // The second save starts from the runs the first one left, so a small shift that went
        // unseen after one save gets another chance to show.
        Saved(*document, File("casts.ovr"));
        EXPECT_EQ(CastsOf(*document), casts);

        FileTestScriptDocument<ScriptPlatform> read;
        Open(*read, File("casts.ovr"));
        EXPECT_EQ(CastsOf(*read), casts);
    }
}

TEST_F(OVSPDocumentFileTest, ReadsBackTheTextsTheSummariesAndTheSize)
{
    SetFirstSummary(mWritten.Text(), "They meet.");
    FileTestScriptDocument<ScriptPlatform> read;
    RoundTrip(read);

    EXPECT_EQ(Text(read.Text()), Text(mWritten.Text()));
    EXPECT_EQ(Text(*read->GetTitlePage()), "THE LAST CUP\r");
    EXPECT_EQ(Types(read.Script()), Types(mWritten.Script()));
    const OVSPParagraphRun* run = read.Text().GetTextData().mParagraphDataMgr.FindRunAt(0);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->GetSummary(), "They meet.");
    // Reading also records how large the file was, and this has to agree with the bytes on the
    // disk.
    EXPECT_EQ(read->GetLastImageSize(),
              static_cast<std::int32_t>(ReadWholeFile(File("round.ovr")).size()));
    EXPECT_FALSE(read.Text().IsReadOnly());
    // Opening an ordinary file says nothing to the user; the secure file further down gives one
    // message.
    EXPECT_TRUE(mDialogs.Factory().mMessages.empty());
}

// ---- which streams are script files ----

TEST_F(OVSPDocumentFileTest, CanReadTakesScriptHeadersWhoseVersionsTakeIn500)
{
    struct Case
    {
        std::int32_t mType;
        std::int32_t mUpper;
        std::int32_t mLower;
        bool mReadable;
    };
    // A header is accepted when its type is 1 and 500 lies between the lower and the upper
    // version, both ends included. So 700 down to 300 passes, an upper version of 499 ends too
    // early, and a lower version of 501 starts too late. The last two rows have fitting versions
    // and fail by their type.
    const Case cases[] = {
        {1, 500, 500, true},  {1, 700, 300, true},  {1, 499, 300, false},
        {1, 700, 501, false}, {2, 500, 500, false}, {0, 500, 500, false},
    };
    for (const Case& c : cases) {
        // The image holds this one object and no texts, so CanRead has to decide from the header
        // alone. The inner block ends the stream's life before the bytes are taken from the
        // memory.
        VersionedHeader header(c.mType, c.mUpper, c.mLower);
        OVMemObject memory(0, 1024);
        {
            OVODataStream stream(memory);
            stream.WriteObject(header);
        }
        EXPECT_EQ(CanRead(BytesOf(memory)), c.mReadable)
            << c.mType << " " << c.mUpper << " " << c.mLower;
    }
}

TEST_F(OVSPDocumentFileTest, CanReadAnswersFalseForBytesThatAreNoScript)
{
    // A fixed formula, so each run tests the same bytes. With 300 of them there is room for a
    // signature at 0 and at 128, the two places where a script may begin; the formula puts 7 and 8
    // there, and neither starts a signature.
    Bytes random;
    for (int i = 0; i < 300; ++i)
        random.push_back(static_cast<unsigned char>((i * 151 + 7) % 251));
    EXPECT_FALSE(CanRead(random));
    // No bytes at all is an ordinary "no" as well; like the damaged headers below, it must give
    // false and not an exception.
    EXPECT_FALSE(CanRead(Bytes()));
    // A signature before a header whose length runs past the end, and one
    // before a header cut inside a string.
    EXPECT_FALSE(CanRead(Hex("a7a7a7a7 ffffffff ffffffff ffffffff 7fffffff 00")));
    // Here the signature is the one of secure files. The frame claims 16 bytes, and the string
    // inside claims 0x7fffffff characters with a single one following.
    EXPECT_FALSE(CanRead(Hex("a7999999 ffffffff ffffffff ffffffff 00000010 7fffffff 41")));

    const Bytes image = Saved(*mWritten, File("real.ovr"));
    EXPECT_TRUE(CanRead(image));
    // A script may stand behind a block of 128 bytes, so its signature is then found at offset
    // 128.
    Bytes prefixed(128, 0);
    prefixed.insert(prefixed.end(), image.begin(), image.end());
    EXPECT_TRUE(CanRead(prefixed));
}

TEST_F(OVSPDocumentFileTest, AFileBehindALeadingBlockReadsLikeTheFileItself)
{
    const Bytes image = Saved(*mWritten, File("plain.ovr"));
    // The filler is not zero this time, so the result can't depend on an empty block. The head
    // link counts from the script's own signature, as the layout test shows, and behind the block
    // it is 128 short of its place in the file. The reader has to allow for that.
    Bytes prefixed(128, 0x5A);
    prefixed.insert(prefixed.end(), image.begin(), image.end());
    Put(File("prefixed.ovr"), prefixed);

    FileTestScriptDocument<ScriptPlatform> plain;
    FileTestScriptDocument<ScriptPlatform> behind;
    Open(*plain, File("plain.ovr"));
    Open(*behind, File("prefixed.ovr"));
    EXPECT_EQ(Text(behind.Text()), Text(plain.Text()));
    EXPECT_EQ(Text(*behind->GetTitlePage()), Text(*plain->GetTitlePage()));
    EXPECT_EQ(Types(behind.Script()), Types(plain.Script()));
}

TEST_F(OVSPDocumentFileTest, ReadRefusesStreamsWithoutASignature)
{
    FileTestScriptDocument<ScriptPlatform> read;
    const std::string before = Text(read.Text());
    // Too short to hold a leading block and a signature behind it.
    Bytes shortFile(124, 0);
    const Bytes signature = Hex("a7a7a7a7");
    shortFile.insert(shortFile.end(), signature.begin(), signature.end());
    // In the third of these the signature ends exactly at byte 128, so it stands at neither 0 nor
    // 128. The last one is long enough for both places and has no signature in either. One
    // document takes the four refusals in turn, and its text must come through unchanged.
    for (const Bytes& bytes : {Bytes(), Hex("00 01 02 03"), shortFile, Bytes(400, 0x41)}) {
        Put(File("other.ovr"), bytes);
        EXPECT_THROW(Open(*read, File("other.ovr")), OVNotAOrvaneFileException) << bytes.size();
    }
    EXPECT_EQ(Text(read.Text()), before);

    // Read accepts the general stream type but needs a data stream. Given a plain OVIStream, it
    // fails with std::bad_cast, the exception of a failed reference cast, and not with the error
    // for foreign files.
    OVMemObject memory(0, 64);
    OVIStream plainStream(memory);
    EXPECT_THROW(read->Read(plainStream), std::bad_cast);
}

// A stand-in for the older format's reader: files that start with "FOUR"
// hold the rest of their bytes as the script's text.
class StFourFileReader
{
public:
    StFourFileReader()
    {
        // Two functions are handed over: the first looks at the start of a stream and says whether
        // the file is its own, the second reads it into the document. They are installed for the
        // whole program and not for one document, so the destructor has to take them out again
        // before other tests run.
        OVSPDocumentHandoffs::InstallFourFileReader(
            [](OVIStream& stream) {
                char tag[4] = {};
                stream.ReadBytes(tag, 4);
                return std::string(tag, 4) == "FOUR";
            },
            [](OVIStream& stream, OVSPDocument& document) {
                // Moves to just behind the tag by itself and does not rely on where the
                // recognising function left the stream.
                stream.SetPosition(4);
                // The text is whatever follows the tag: the 30-byte file in the test below has 26
                // characters. The size can't fall under 4, since the tag has been recognised by
                // then.
                std::string text(static_cast<std::size_t>(stream.GetSize() - 4), '\0');
                stream.ReadBytes(text.data(), static_cast<std::int32_t>(text.size()));
                OVSPText& script = *document.GetSPText();
                script.ReplaceText(text, OVRangeSpec(0, script.GetTextLength()), false, false);
            });
    }
    ~StFourFileReader() { OVSPDocumentHandoffs::RemoveAll(); }
    // A copy's destructor would remove the handoffs while the first object still needs them.
    StFourFileReader(const StFourFileReader&) = delete;
    StFourFileReader& operator=(const StFourFileReader&) = delete;
};

TEST_F(OVSPDocumentFileTest, OlderFilesGoToTheirInstalledReader)
{
    StFourFileReader reader;
    std::string four = "FOURINT. CELLAR - NIGHT\rDust.\r";
    const Bytes bytes(four.begin(), four.end());
    EXPECT_TRUE(CanRead(bytes));
    // An installed reader does not make every file readable: it is asked, sees no "FOUR" and
    // declines.
    EXPECT_FALSE(CanRead(Bytes(200, 0x41)));

    Put(File("older.ovr"), bytes);
    FileTestScriptDocument<ScriptPlatform> read;
    Open(*read, File("older.ovr"));
    EXPECT_EQ(Text(read.Text()), "INT. CELLAR - NIGHT\rDust.\r");
    // The older format stores no pane layout: the window gets none.
    ASSERT_EQ(read.mPlatform->mAppliedLayouts.size(), 1u);
    EXPECT_FALSE(read.mPlatform->mAppliedLayouts[0].IsValid());
    EXPECT_TRUE(read.mPlatform->mAppliedWindowStates.empty());

    // The same refusal as for a document without an installed reader, so a file that nobody
    // recognises ends in the same exception.
    Put(File("neither.ovr"), Bytes(200, 0x41));
    EXPECT_THROW(Open(*read, File("neither.ovr")), OVNotAOrvaneFileException);
}

// ---- what a read applies ----

TEST_F(OVSPDocumentFileTest, ASecureFileIsWrittenSecureAndOpensReadOnlyWithOneMessage)
{
    mWritten->SetSecure(true);
    const Bytes image = Saved(*mWritten, File("secure.ovr"));
    // A secure file differs in its signature as well as in the flag of the security record checked
    // below.
    EXPECT_EQ(static_cast<std::uint32_t>(Word(image, 0)), 0xA7999999u);
    const std::vector<Frame> frames = TopLevelFrames(image);
    ASSERT_EQ(frames.size(), 7u);
    EXPECT_EQ(Half(image, frames[4].mBody), 1);

    FileTestScriptDocument<ScriptPlatform> read;
    Open(*read, File("secure.ovr"));
    EXPECT_TRUE(read->IsSecure());
    EXPECT_TRUE(read.Text().IsReadOnly());
    EXPECT_TRUE(read->GetTitlePage()->IsReadOnly());
    // Exactly one message, though two texts were made read-only. The fake dialogs were already in
    // place during the save, so this also shows that writing a secure file says nothing.
    EXPECT_THAT(mDialogs.Factory().mMessages,
                ElementsAre(GetResourceString(kOrvaneSecureDocumentOpenedStr)));
    EXPECT_EQ(Text(read.Text()), Text(mWritten.Text()));
}

TEST_F(OVSPDocumentFileTest, AnOrdinaryFileRestoresItsWindowAndATemplateLeavesItAlone)
{
    const OVWindowState stored(OVWindowState::kMinimizedMode, OVGenericRect<int>(30, 40, 500, 600),
                               true);
    mWritten.mPlatform->mWindowState = stored;

    FileTestScriptDocument<ScriptPlatform> ordinary;
    RoundTrip(ordinary);
    ASSERT_EQ(ordinary.mPlatform->mAppliedWindowStates.size(), 1u);
    EXPECT_EQ(ordinary.mPlatform->mAppliedWindowStates[0], stored);

    // The same document is saved again with its window state unchanged, so the template setting is
    // what makes the difference between the two opens.
    mWritten->SetSaveAsTemplate(true);
    const Bytes image = Saved(*mWritten, File("template.ovt"));
    const std::vector<Frame> frames = TopLevelFrames(image);
    ASSERT_FALSE(frames.empty());
    // The header's last 14 bytes are this flag and three 4-byte words, so End() - 14 finds it
    // whatever the length of the strings before it.
    EXPECT_EQ(HexOf(image, frames[0].End() - 14, 2), "0001");
    FileTestScriptDocument<ScriptPlatform> fromTemplate;
    Open(*fromTemplate, File("template.ovt"));
    EXPECT_TRUE(fromTemplate.mPlatform->mAppliedWindowStates.empty());
    EXPECT_EQ(Text(fromTemplate.Text()), Text(mWritten.Text()));
}

TEST_F(OVSPDocumentFileTest, LockedPagesTurnAScriptPaneInPageViewToTheLockedView)
{
    struct Case
    {
        bool mLocked;
        OVSplitViewState mStored;
        std::int32_t mFirstMode;
        std::int32_t mSecondMode;
    };
    // A pane changes from mode 1 to mode 2 when its type is 1 and the script has locked pages. The
    // first row changes both panes, and the second has no locked pages. In the third, the pane in
    // mode 1 is of type 3, and the pane of type 1 is in mode 0. In the fourth, the pane of type 1
    // is in mode 3. Everything but the first row stays as stored.
    const Case cases[] = {
        {true, OVSplitViewState(200, 2, 1, 1, 1, 1, 1), 2, 2},
        {false, OVSplitViewState(200, 2, 1, 1, 1, 1, 1), 1, 1},
        {true, OVSplitViewState(200, 1, 3, 1, 1, 1, 0), 1, 0},
        {true, OVSplitViewState(0, 0, 1, 0, 1, 3, 0), 3, 0},
    };
    for (const Case& c : cases) {
        FileTestScriptDocument<ScriptPlatform> written;
        AddStandardElements(written.Script());
        SetParagraphs(written.Script(), {{OVElement::kSceneHeadingType, "INT. HALL - DAY"},
                                         {OVElement::kActionType, "Quiet."}});
        if (c.mLocked)
            written.Text().GetTextData().mLockedPageMgr.SetLockedPagesList(
                {OVPageRun(0, 0, 1, "1")});
        written.mPlatform->mLayout = c.mStored;
        Saved(*written, File("locked.ovr"));

        FileTestScriptDocument<ScriptPlatform> read;
        Open(*read, File("locked.ovr"));
        // The locked pages must themselves come through the file; otherwise the rows that expect
        // no change would prove nothing.
        EXPECT_EQ(read.Text().GetTextData().mLockedPageMgr.HasLockedPages(), c.mLocked);
        ASSERT_EQ(read.mPlatform->mAppliedLayouts.size(), 1u);
        const OVSplitViewState& applied = read.mPlatform->mAppliedLayouts[0];
        EXPECT_EQ(applied.mFirstMode, c.mFirstMode) << c.mLocked << " " << c.mStored.mFirstType;
        EXPECT_EQ(applied.mSecondMode, c.mSecondMode) << c.mLocked << " " << c.mStored.mSecondType;
        // Changing a mode must leave the rest of the layout as it was stored.
        EXPECT_EQ(applied.mDividerPosition, c.mStored.mDividerPosition);
        EXPECT_EQ(applied.mOrientation, c.mStored.mOrientation);
        EXPECT_EQ(applied.mActivePane, c.mStored.mActivePane);
    }
}

TEST_F(OVSPDocumentFileTest, BytesANewerWriterAppendedToAnObjectAreSkipped)
{
    const OVWindowState stored(OVWindowState::kNormalMode, OVGenericRect<int>(5, 6, 700, 800),
                               true);
    mWritten.mPlatform->mWindowState = stored;
    mWritten.mPlatform->mLayout = OVSplitViewState(300, 1, 1, 2, 1, 1, 4);
    Bytes image = Saved(*mWritten, File("older.ovr"));

    // Extra bytes at the end of the window state, of the security record
    // and of the split view, from the last to the first so that the frames
    // found stay where they are.
    const Bytes extra = Hex("deadbeef 00112233 44");
    // With nine bytes added, the bodies grow from 24 to 33, from 2 to 11 and from 22 to 31. All
    // three stand behind the script text, where the chain of tagged objects starts, so the head
    // link still points to the right place.
    for (std::size_t i : {6u, 4u, 3u}) {
        const Frame frame = TopLevelFrames(image)[i];
        Bytes body(image.begin() + static_cast<std::ptrdiff_t>(frame.mBody),
                   image.begin() + static_cast<std::ptrdiff_t>(frame.End()));
        body.insert(body.end(), extra.begin(), extra.end());
        image = WithBody(image, frame, body);
    }
    Put(File("newer.ovr"), image);

    FileTestScriptDocument<ScriptPlatform> read;
    Open(*read, File("newer.ovr"));
    EXPECT_EQ(Text(read.Text()), Text(mWritten.Text()));
    ASSERT_EQ(read.mPlatform->mAppliedWindowStates.size(), 1u);
    EXPECT_EQ(read.mPlatform->mAppliedWindowStates[0], stored);
    // The flag is taken from the first two bytes of the record, and the bytes behind it do not
    // count.
    EXPECT_FALSE(read->IsSecure());
    ASSERT_EQ(read.mPlatform->mAppliedLayouts.size(), 1u);
    const OVSplitViewState& layout = read.mPlatform->mAppliedLayouts[0];
    // These values stood in front of the extra bytes, so they show that the reader took its own
    // fields and stopped there.
    EXPECT_EQ(layout.mDividerPosition, 300);
    EXPECT_EQ(layout.mSecondType, 2);
    EXPECT_EQ(layout.mSecondMode, 4);
}

TEST_F(OVSPDocumentFileTest, NoteAnchorsOfAnOlderFileOpenAsManagedNotes)
{
    OVSPText& text = mWritten.Text();
    OVScriptNoteMgr& notes = *text.GetScriptNoteMgr();
    OVNoteMarker idea;
    idea.SetName("Idea");
    idea.SetID(42);
    notes.GetNoteMarkers().push_back(idea);
    const std::string plain = Text(text);

    // One anchor at the end of the second paragraph, two in the fourth; the
    // second of those names a kind nobody defined.
    const std::int32_t secondEnd = text.GetParagraphRange(20).mEnd - 1;
    const std::int32_t fourthEnd = text.GetTextLength() - 1;
    struct Anchor
    {
        std::int32_t mOffset;
        std::int32_t mKind;
        const char* mBody;
    };
    // Inserted from back to front, so that an earlier insertion does not move a later offset. Two
    // anchors go to the same offset; the later one pushes the earlier one back, which leaves
    // "Wetter?" before "Louder." in the text.
    for (const Anchor& a : {Anchor{fourthEnd, 99, "Louder."}, Anchor{fourthEnd, 42, "Wetter?"},
                            Anchor{secondEnd, 42, "Too hot."}}) {
        OVScriptNoteEmbeddedRef anchor(a.mKind, 0, &text);
        OVQuireText body(nullptr, nullptr);
        SetText(body, a.mBody);
        anchor.SetText(body);
        text.SetSelection(OVRangeSpec(a.mOffset, a.mOffset), false);
        text.InsertEmbeddedRef(anchor, OVTextPosition(a.mOffset), false);
    }
    // Three anchors at two positions each add 6. The later checks would mean little if the anchors
    // had not gone in.
    ASSERT_EQ(text.GetTextLength(), static_cast<std::int32_t>(plain.size()) + 6);

    FileTestScriptDocument<ScriptPlatform> read;
    RoundTrip(read);
    OVSPText& readText = read.Text();
    EXPECT_EQ(Text(readText), plain);
    // Each anchor has become a note held by its paragraph, so the text is free of them and the
    // search answers -1.
    std::int32_t offset = 0;
    readText.FindEmbeddedRefOfType(false, offset, OVEmbeddedRef::kScriptNoteAnchor);
    EXPECT_EQ(offset, -1);

    const OVScriptNoteMgr& readNotes = *readText.GetScriptNoteMgr();
    ASSERT_EQ(readNotes.GetScriptNoteCount(), 3);
    auto& runs = readText.GetTextData().mParagraphDataMgr;
    // Goes from the paragraph's run to its note ids, and from each id to the note. The order is
    // that of the ids in the run, so the expectations below check the order as well.
    auto bodiesAt = [&](std::int32_t at) {
        std::vector<std::string> bodies;
        const OVSPParagraphRun* run = runs.FindRunAt(at);
        if (run)
            for (int id : run->GetScriptNoteIDs())
                if (auto note = readNotes.FindScriptNote(id))
                    bodies.push_back(Text(*note->GetText()) + "|" + note->GetType());
        return bodies;
    };
    // The note whose kind, 99, had no marker is kept with an empty type. The second offset, 66,
    // lies inside "Rain.".
    EXPECT_THAT(bodiesAt(20), ElementsAre("Too hot.|Idea"));
    EXPECT_THAT(bodiesAt(static_cast<std::int32_t>(plain.size()) - 2),
                ElementsAre("Wetter?|Idea", "Louder.|"));
    const std::vector<std::string> types = readNotes.GetNoteTypes();
    // The known type is listed once although two notes use it, and the unknown kind leaves no
    // nameless entry in the list.
    EXPECT_EQ(std::count(types.begin(), types.end(), "Idea"), 1);
    EXPECT_EQ(std::count(types.begin(), types.end(), ""), 0);
    for (const auto& [id, note] : readNotes.GetNoteMap())
        EXPECT_GE(note->GetIndex(), 1);
}

// The script's notes go into the file as the note anchors that files of
// versions 5 to 7 keep notes in, each with its body and, for its type, a kind
// of that name; opened again, each note is back in its paragraph, in order,
// with its body and type, beside a scene summary as well. The live script
// keeps its notes, kinds and text through a save, a second save and a save
// that fails; the second writes the same bytes as the first.
TEST_F(OVSPDocumentFileTest, ScriptNotesSurviveASaveAndReopen)
{
    OVSPText& text = mWritten.Text();
    OVScriptNoteMgr& notes = *text.GetScriptNoteMgr();
    OVNoteMarker idea;
    idea.SetName("Idea");
    idea.SetID(42);
    notes.GetNoteMarkers().push_back(idea);
    SetFirstSummary(text, "They meet.");
    struct Note
    {
        std::int32_t mOffset;
        const char* mBody;
        const char* mType;
    };
    // One offset in each of three paragraphs: 3 in the first heading, 25 in the action that starts
    // at 19, and 66 in the last line. The same numbers serve for placing the notes and for finding
    // them.
    const std::int32_t heading = 3;
    const std::int32_t action = 25;
    const std::int32_t last = text.GetTextLength() - 2;
    for (const Note& n : {Note{heading, "Smells of toast.", ""}, Note{action, "Too hot.", "Idea"},
                          Note{last, "Louder.", "Sound"}, Note{last, "Wetter?", "Idea"}}) {
        OVScriptNote note;
        note.GetText()->InsertTextAt(n.mBody, OVTextPosition(0));
        // InsertScriptNote is given no offset, so the selection set here decides which paragraph
        // the note belongs to.
        text.SetSelectionRange(OVRangeSpec(n.mOffset, n.mOffset), false);
        notes.InsertScriptNote(note, OVColor(0, 0, 65535), "", n.mType, 0, 0, true);
    }
    const auto notesAt = [](OVSPText& in, std::int32_t at) {
        std::vector<std::string> found;
        const OVScriptNoteMgr& manager = *in.GetScriptNoteMgr();
        if (const OVSPParagraphRun* run = in.GetTextData().mParagraphDataMgr.FindRunAt(at))
            for (int id : run->GetScriptNoteIDs())
                if (auto note = manager.FindScriptNote(id))
                    found.push_back(Text(*note->GetText()) + "|" + note->GetType());
        return found;
    };
    const auto listing = [&](OVSPText& in) {
        std::vector<std::vector<std::string>> all;
        for (const std::int32_t at : {heading, action, last})
            all.push_back(notesAt(in, at));
        return all;
    };
    // The two notes of the last paragraph are expected in the order they were inserted.
    const auto expected = std::vector<std::vector<std::string>>{
        {"Smells of toast.|"}, {"Too hot.|Idea"}, {"Louder.|Sound", "Wetter?|Idea"}};
    ASSERT_EQ(listing(text), expected);
    const std::string plain = Text(text);
    // Counted after the notes went in, so a kind that a save added for its own use and left behind
    // would show as a larger number.
    const std::size_t kinds = notes.GetNoteMarkers().size();

    const auto unchanged = [&](const char* after) {
        SCOPED_TRACE(after);
        EXPECT_EQ(Text(text), plain);
        EXPECT_EQ(listing(text), expected);
        EXPECT_EQ(notes.GetNoteMarkers().size(), kinds);
        EXPECT_EQ(text.GetTextData().mParagraphDataMgr.FindRunAt(0)->GetSummary(), "They meet.");
    };
    const Bytes first = Saved(*mWritten, File("notes.ovr"));
    unchanged("a save");
    // Equal bytes mean that the first save left nothing behind that reaches the file, such as ids
    // used up on the way. Comparing inside EXPECT_TRUE keeps a failure from printing both images.
    EXPECT_TRUE(Saved(*mWritten, File("again.ovr")) == first);
    unchanged("a second save");
    mWritten.mPlatform->mFailLayout = true;
    EXPECT_THROW(Saved(*mWritten, File("failed.ovr")), std::runtime_error);
    unchanged("a failed save");

    FileTestScriptDocument<ScriptPlatform> read;
    // Opens the file of the first save, not the one whose save was broken off.
    Open(*read, File("notes.ovr"));
    OVSPText& back = read.Text();
    EXPECT_EQ(Text(back), plain);
    EXPECT_EQ(listing(back), expected);
    EXPECT_EQ(back.GetScriptNoteMgr()->GetScriptNoteCount(), 4);
    for (const auto& [id, note] : back.GetScriptNoteMgr()->GetNoteMap())
        EXPECT_GE(note->GetIndex(), 1);
    EXPECT_EQ(back.GetTextData().mParagraphDataMgr.FindRunAt(0)->GetSummary(), "They meet.");
}

// ---- damaged files ----

TEST_F(OVSPDocumentFileTest, AnEngineErrorInATextIsAFileError)
{
    // A sound header comes first, so the file is accepted as a script and the error arises in the
    // object behind it, where the script text belongs.
    OVSPDocumentHeader header(false);
    RawObject damaged(Hex("00000001 0000 7fff ffff 1234 5678 9abc def0 0000 0000 0000 0000"));
    OVMemObject memory(0, 1024);
    {
        OVODataStream stream(memory);
        stream.WriteObject(header);
        stream.WriteObject(damaged);
    }
    Put(File("damaged.ovr"), BytesOf(memory));
    FileTestScriptDocument<ScriptPlatform> read;
    // Written out as a try block because the message is checked as well as the type. The explicit
    // failure covers the case that nothing is thrown.
    try {
        Open(*read, File("damaged.ovr"));
        ADD_FAILURE() << "the damaged text was read";
    } catch (const OVFileException& e) {
        EXPECT_EQ(e.GetMessage(), "File error");
    }
    // A read that fails in the text never gets as far as handing a layout to the window.
    EXPECT_TRUE(read.mPlatform->mAppliedLayouts.empty());
}

TEST_F(OVSPDocumentFileTest, ACutFileThrowsTheStreamError)
{
    const Bytes image = Saved(*mWritten, File("whole.ovr"));
    const std::vector<Frame> frames = TopLevelFrames(image);
    ASSERT_EQ(frames.size(), 7u);
    // Cut inside a text, inside the header, right after the header.
    for (std::size_t length : {image.size() / 2, frames[0].mBody + 6, frames[0].End()}) {
        Put(File("cut.ovr"),
            Bytes(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(length)));
        FileTestScriptDocument<ScriptPlatform> read;
        ExpectCorrupted([&] { Open(*read, File("cut.ovr")); });
        EXPECT_TRUE(read.mPlatform->mAppliedLayouts.empty()) << length;
    }
    // A length past the end of the data.
    Bytes wrongLength = image;
    // The length is positive, yet adding the offset of any body beyond byte 15 passes the largest
    // signed 32-bit number. The reader must still report it as damage.
    const Bytes huge = Int32(0x7FFFFFF0);
    std::copy(huge.begin(), huge.end(),
              wrongLength.begin() + static_cast<std::ptrdiff_t>(frames[2].mBody - 4));
    Put(File("wrong.ovr"), wrongLength);
    FileTestScriptDocument<ScriptPlatform> read;
    ExpectCorrupted([&] { Open(*read, File("wrong.ovr")); });
}

// ---- the whole road: written, opened, damaged ----

TEST_F(OVSPDocumentFileTest, ANewScriptSurvivesItsFileAndItsDamage)
{
    FileTestScriptDocument<OVNullPlatformDocument> fresh;
    const OVSPTextData& written = fresh.Text().GetTextData();
    const std::string path = File("a.ovr");
    const Bytes image = Saved(*fresh, path);

    EXPECT_EQ(HexOf(image, 0, 4), "a7a7a7a7");
    EXPECT_EQ(HexOf(image, 8, 8), "ffffffff"
                                  "ffffffff");
    // Counted by hand instead of through TopLevelFrames: 8 bytes of signature and head link and 12
    // of frame put the header's body at 20, so the name itself starts at 24.
    const std::size_t makerLength = static_cast<std::size_t>(Word(image, 20));
    EXPECT_EQ(std::string(image.begin() + 24,
                          image.begin() + 24 + static_cast<std::ptrdiff_t>(makerLength)),
              OVDocumentHeader::kMakerName);
    const std::size_t app = 24 + makerLength;
    EXPECT_EQ(HexOf(image, app, 10), "00000006"
                                     "4f7276616e65");
    EXPECT_EQ(HexOf(image, app + 10, 14), "0000"
                                          "00000001"
                                          "000001f4"
                                          "000001f4");
    // The length word at 16 must cover the body exactly: the maker's length word and name, 10
    // bytes for the application's name with its length, and the closing 14.
    EXPECT_EQ(static_cast<std::size_t>(Word(image, 16)), 4 + makerLength + 10 + 14);

    FileTestScriptDocument<OVNullPlatformDocument> read;
    Open(*read, path);
    const OVSPTextData& data = read.Text().GetTextData();
    // A new script's macros, revision sets and note kinds.
    EXPECT_EQ(written.mMacroList.size(), 20u);
    // Fixed numbers on the written side keep the comparisons below from passing with empty lists.
    // The reading document is a new script too and starts with the same defaults, so a read that
    // added to its lists instead of replacing them would end with twice as many.
    EXPECT_EQ(written.mRevisionMgr.GetRevisions().size(), 4u);
    EXPECT_EQ(written.GetScriptNoteMgr()->GetNoteMarkers().size(), 3u);
    EXPECT_EQ(data.mMacroList.size(), written.mMacroList.size());
    EXPECT_EQ(data.mRevisionMgr.GetRevisions().size(), written.mRevisionMgr.GetRevisions().size());
    EXPECT_EQ(data.GetScriptNoteMgr()->GetNoteMarkers().size(),
              written.GetScriptNoteMgr()->GetNoteMarkers().size());
    EXPECT_EQ(Text(read.Text()), Text(fresh.Text()));
    EXPECT_EQ(Types(read.Script()), Types(fresh.Script()));

    Bytes prefixed(128, 0);
    prefixed.insert(prefixed.end(), image.begin(), image.end());
    Put(File("b.ovr"), prefixed);
    FileTestScriptDocument<OVNullPlatformDocument> behind;
    Open(*behind, File("b.ovr"));
    EXPECT_EQ(Text(behind.Text()), Text(fresh.Text()));
    EXPECT_EQ(behind.Text().GetTextData().mMacroList.size(), written.mMacroList.size());

    // Half an image still starts with a good signature, so the file counts as a script and the
    // damage is met on the way through it.
    Put(File("c.ovr"),
        Bytes(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(image.size() / 2)));
    FileTestScriptDocument<OVNullPlatformDocument> cut;
    ExpectCorrupted([&] { Open(*cut, File("c.ovr")); });
}

} // namespace
