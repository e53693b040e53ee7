/*
 * Checks that embedded items survive a save and a read, and that their records are freed exactly
 * when nothing holds them. A save is three calls that share one running position: the document,
 * then its item records, then the end record. On reading, the item records are matched to the
 * styles that carried them, and the styles take the new records in place of the old. The tests
 * judge this by the stored bytes, the messages the recording item procedure received, the records'
 * use counts and the number of live memory blocks. Some tests skip the save and pack streams by
 * hand, to reach empty or damaged data.
 */
#include "QuireEmbedKeys.h"
#include "QuireEditTestSupport.h"
#include "QuireEmbedStyleProcs.h"
#include "QuireEmbedTestSupport.h"
#include "QuireEmbeds.h"
#include "QuireFailure.h"
#include "QuireGeometry.h"
#include "QuireKeyedStreams.h"
#include "QuirePacking.h"
#include "QuirePicturePacking.h"
#include "QuirePictures.h"
#include "QuireQueries.h"
#include "QuireSelectionRecord.h"
#include "QuireTransfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr std::int16_t S = kQuirePackShort;
constexpr std::int16_t L = kQuirePackLong;

quire_embed_record* EmbedKeysTestRecord(quire_memory_ref ref)
{
    return quire_records_of<quire_embed_record>(ref);
}

// Copies the block's bytes, so the result stays good after the block is disposed. A null reference
// gives an empty string and so compares equal to an empty block.
std::string StoredBytesOf(quire_memory_ref ref)
{
    if (!ref)
        return {};
    return {reinterpret_cast<const char*>(quire_memory_data(ref)),
            static_cast<std::size_t>(quire_get_memory_byte_size(ref))};
}

// The read notice has no context argument, so it finds the running test's list through this
// pointer, which is null between tests.
std::vector<quire_memory_ref>* gNoticed = nullptr;

// Keeps the records announced with verb 1 and ignores other verbs, so the list's size can be
// compared with the number of records read.
void RecordEmbedNotice(quire_document_ref, quire_memory_ref record, std::int16_t verb)
{
    if (gNoticed && verb == 1)
        gNoticed->push_back(record);
}

class QuireEmbedKeysTest : public QuireEngineFixture
{
protected:
    void SetUp() override
    {
        QuireEmbedRecorded() = {};
        quire_init_embed_support(&mGlobals, QuireRecordingEmbedProc, RecordEmbedNotice);
        gNoticed = &mNoticed;
        // Counted after the embed support is set up and before the document is made: what the
        // support keeps is not taken for a leak, while the document and all it holds must be gone
        // by TearDown.
        mBaseline = LiveBlocks();
        mDocument = quire_new_default_document(&mGlobals);
    }
    // Frees whatever the test left in the members and then checks the balance. A test that
    // disposes one of them itself has to set it to null or replace it, or it would be disposed
    // twice here.
    void TearDown() override
    {
        for (quire_document_ref d : {mDocument, mRead})
            if (d)
                quire_dispose_document(d);
        quire_dispose_memory_or_null(mStream);
        gNoticed = nullptr;
        EXPECT_EQ(LiveBlocks(), mBaseline) << "every block is given back";
    }

    // Makes an item with a use count that passes to the document on insertion; an item that is not
    // inserted has to be disposed by the test. The reference value also picks the bytes the
    // recording procedure saves for the item, so it identifies the item after a read.
    quire_memory_ref Item(const std::string& data, std::int32_t reference_value)
    {
        return quire_new_embed_ref(&mGlobals, kQuireEmbedCallerData, data.data(),
                                   static_cast<std::int32_t>(data.size()), 0, 0, reference_value,
                                   false);
    }

    void InsertAt(std::int32_t offset, quire_memory_ref record)
    {
        quire_insert_embed(mDocument, record, offset, 0, QuireRecordingEmbedProc, 0, 0);
    }

    // The document, then its items, then the end record, into memory.
    void SaveToMemory(quire_document_ref document)
    {
        // Replaces mStream without freeing it, so an earlier stream must be disposed before a
        // second save.
        mStream = quire_new_memory(&mMemory, 1, 0, 0, true);
        // Carried through the three calls, so that each one writes where the one before it
        // stopped.
        std::int32_t position = 0;
        ASSERT_EQ(
            quire_save_document(document, &position, nullptr, 0, quire_memory_output, mStream, 0),
            0);
        ASSERT_EQ(quire_enumerate_embeds(document, quire_memory_output, quire_memory_output,
                                         &position, mStream),
                  0);
        ASSERT_EQ(quire_terminate_save(document, &position, quire_memory_output, mStream), 0);
    }

    // Reads mStream into a new document kept in mRead; an earlier one must already be disposed.
    // The recorded messages are cleared first, so counts taken afterwards belong to the read and
    // not to the save.
    std::int32_t ReadFromMemory()
    {
        mRead = quire_new_default_document(&mGlobals);
        QuireEmbedRecorded() = {};
        std::int32_t position = 0;
        return quire_read_document(mRead, &position, nullptr, 0, quire_memory_input, mStream);
    }

    // Every style of the read document that carries an item.
    std::vector<quire_style_info> CarryingStyles(quire_document_ref document)
    {
        // Collects copies, which can be used once the document is unlocked. There is one entry per
        // style and not per item: an item carried by two styles appears twice, with the same
        // embed_ref.
        std::vector<quire_style_info> out;
        StLockedDocument d(document);
        for (std::int32_t i = 0; i < quire_get_memory_count(d->style_table); ++i) {
            const quire_style_info& s = quire_records_of<quire_style_info>(d->style_table)[i];
            if (s.embed_ref)
                out.push_back(s);
        }
        return out;
    }

    int mBaseline = 0;
    quire_document_ref mDocument = nullptr;
    quire_document_ref mRead = nullptr;
    quire_memory_ref mStream = nullptr;
    std::vector<quire_memory_ref> mNoticed;
};

TEST_F(QuireEmbedKeysTest, ARecordPacksItsFieldsInOrderThenItsOwnBytes)
{
    quire_memory_ref record = Item("DATA", 0x55);
    EmbedKeysTestRecord(record)->width = 20;
    EmbedKeysTestRecord(record)->height = 12;
    EmbedKeysTestRecord(record)->descent = 3;
    EmbedKeysTestRecord(record)->stored_word = 9;
    EmbedKeysTestRecord(record)->insets[0] = 1;
    EmbedKeysTestRecord(record)->insets[3] = 4;
    EmbedKeysTestRecord(record)->inline_data[0] = 'i';
    EmbedKeysTestRecord(record)->frame[0] = 2;
    quire_memory_ref packed = quire_new_memory(&mMemory, 1, 0, 0, true);
    const std::int32_t length = quire_pack_embed_record(mDocument, record, false, packed);
    ASSERT_GT(length, 0);

    // The same record packed by hand.
    quire_memory_ref expected = quire_new_memory(&mMemory, 1, 0, 0, true);
    quire_unpack_walker w{};
    quire_init_unpack(&w, expected, 0);
    // Asked of the record and not written as a constant, because it depends on the records made
    // before this one.
    const std::int32_t serial = quire_embed_record_identifier(record);
    // The order is the format: 20, 12 and 3 are the width, height and descent set above, 9 is the
    // stored word and 0x55 the reference value. Swapping two of them here or in the packer breaks
    // the comparison.
    for (const std::int32_t value : {serial, 5, static_cast<std::int32_t>(kQuireEmbedCallerData),
                                     20, 12, 3, 9, 4, 0x55, serial, 0})
        quire_pack_num(&w, L, value);
    // The four insets, of which the test set the first and the last.
    for (const std::int16_t value : {1, 0, 0, 4})
        quire_pack_num(&w, S, value);
    // Both arrays are written at full length, 44 and 14 bytes, with zeros after the one byte that
    // was set.
    std::uint8_t inline_bytes[44] = {'i'};
    std::uint8_t frame[14] = {2};
    quire_pack_bytes(&w, inline_bytes, 44);
    quire_pack_bytes(&w, frame, 14);
    quire_pack_bytes(&w, "DATA", 4);
    // The item procedure's own bytes come last, after the item's data.
    const std::string own = QuireEmbedOwnBytes(0x55);
    quire_pack_bytes(&w, own.data(), static_cast<std::int32_t>(own.size()));
    quire_end_pack(&w);
    EXPECT_EQ(StoredBytesOf(packed), StoredBytesOf(expected));
    EXPECT_EQ(QuireEmbedRecorded().Count(kQuireEmbedMsgSave), 1);
    quire_dispose_memory(packed);
    quire_dispose_memory(expected);
    // The record was not inserted into a document, so the test still owns it.
    quire_dispose_embed_ref(record);
}

TEST_F(QuireEmbedKeysTest, VerificationProbeThreeItemsThroughAFile)
{
    QuireInsertData(mDocument, "abc", 0);
    const std::vector<std::string> data = {"first item", "second, longer item data", "3rd"};
    // An item takes two characters in the text, shown as "[]", so the places shift as items go in:
    // 1 follows the "a", 4 the "b" and 7 the "c".
    for (int i = 0; i < 3; ++i)
        InsertAt(i * 3 + 1, Item(data[i], 100 + i));
    ASSERT_EQ(QuireDocumentText(mDocument), "a[]b[]c[]");

    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "quire-embed-probe.bin";
    {
        std::FILE* file = std::fopen(path.c_str(), "wb+");
        ASSERT_NE(file, nullptr);
        std::int32_t position = 0;
        EXPECT_EQ(quire_save_document(mDocument, &position, nullptr, 0, quire_file_stream_output,
                                      file, 0),
                  0);
        EXPECT_EQ(quire_enumerate_embeds(mDocument, quire_file_stream_output,
                                         quire_file_stream_output, &position, file),
                  0);
        EXPECT_EQ(quire_terminate_save(mDocument, &position, quire_file_stream_output, file), 0);
        // Closing writes out what the stream still buffers, so it has to come before the file is
        // opened for reading.
        std::fclose(file);
    }
    EXPECT_EQ(QuireEmbedRecorded().Count(kQuireEmbedMsgSave), 3);

    mRead = quire_new_default_document(&mGlobals);
    // Forgets the three save messages, so that what follows counts messages of the read.
    QuireEmbedRecorded() = {};
    {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        std::int32_t position = 0;
        EXPECT_EQ(quire_read_document(mRead, &position, nullptr, 0, quire_file_stream_input, file),
                  0);
        std::fclose(file);
    }
    std::filesystem::remove(path);
    EXPECT_EQ(QuireDocumentText(mRead), "a[]b[]c[]");

    // Message 15 gave back exactly what message 14 saved.
    std::vector<std::string> own;
    for (int i = 0; i < 3; ++i)
        own.push_back(QuireEmbedOwnBytes(100 + i));
    EXPECT_EQ(QuireEmbedRecorded().read_back, own);
    EXPECT_EQ(mNoticed.size(), 3u);

    // Each carrying style has a new record holding its data, and heard of it
    // once.
    const std::vector<quire_style_info> styles = CarryingStyles(mRead);
    ASSERT_EQ(styles.size(), 3u);
    EXPECT_EQ(QuireEmbedRecorded().Count(kQuireEmbedMsgAttachedRead), 3);
    for (const quire_style_info& style : styles) {
        const quire_embed_record* r = EmbedKeysTestRecord(style.embed_ref);
        // The order of the style table is not relied on: the reference value, 100 to 102, tells
        // which item this is. The check below keeps a wrong value from indexing outside data.
        const int i = r->reference_value - 100;
        ASSERT_TRUE(i >= 0 && i < 3);
        EXPECT_EQ(StoredBytesOf(reinterpret_cast<quire_memory_ref>(r->data)), data[i]);
        EXPECT_EQ(r->use_count, 1);
        EXPECT_EQ(r->level, kQuireEmbedLevel);
        // The read has to leave the style with working procedures as well as a record: the item
        // procedure from the globals, and the drawing and character procedures for items.
        EXPECT_EQ(reinterpret_cast<quire_embed_proc>(style.embed_proc), QuireRecordingEmbedProc);
        EXPECT_EQ(style.procs.draw_text, quire_embed_draw_text);
        EXPECT_EQ(style.procs.char_info, quire_embed_char_info);
        EXPECT_NE(std::find(mNoticed.begin(), mNoticed.end(), style.embed_ref), mNoticed.end());
    }
    for (const QuireEmbedMessage& m : QuireEmbedRecorded().messages) {
        if (m.message == kQuireEmbedMsgAttachedRead) {
            EXPECT_EQ(m.style_embed, m.record) << "message 0 names the style that took it";
        }
    }
}

TEST_F(QuireEmbedKeysTest, EveryStyleCarryingTheOldRecordTakesTheNewOne)
{
    QuireInsertData(mDocument, "plain", 0);
    InsertAt(0, Item("shared", 7));
    // A second style carrying the same record, as copying a style makes.
    quire_style_info carrier = QuireStyleAt(mDocument, 0);
    // Copying the whole style copies its embed_ref too. The bold bit makes it differ from the
    // first style, so the table holds two styles with one record.
    QuireEditStyles(mDocument, 3, 5, [&](quire_style_info& s) {
        s = carrier;
        s.styles[kQuireBold] = 1;
    });
    ASSERT_EQ(CarryingStyles(mDocument).size(), 2u);
    SaveToMemory(mDocument);
    ASSERT_EQ(ReadFromMemory(), 0);
    const std::vector<quire_style_info> styles = CarryingStyles(mRead);
    ASSERT_EQ(styles.size(), 2u);
    EXPECT_EQ(styles[0].embed_ref, styles[1].embed_ref);
    // The record was written once and is read once, but both styles take it, so it has two uses
    // and two attached messages.
    EXPECT_EQ(EmbedKeysTestRecord(styles[0].embed_ref)->use_count, 2);
    EXPECT_EQ(QuireEmbedRecorded().Count(kQuireEmbedMsgAttachedRead), 2);
    EXPECT_EQ(QuireEmbedRecorded().Count(kQuireEmbedMsgRead), 1) << "one record written";
}

TEST_F(QuireEmbedKeysTest, ASharedRecordReadGoesWithTheLastStyleCarryingIt)
{
    QuireInsertData(mDocument, "plain", 0);
    // The last argument makes the item shared: the maker keeps a use of its own beside those of
    // the styles.
    quire_memory_ref shared =
        quire_new_embed_ref(&mGlobals, kQuireEmbedCallerData, "shared", 6, 0, 0, 7, true);
    InsertAt(0, shared);
    quire_style_info carrier = QuireStyleAt(mDocument, 0);
    QuireEditStyles(mDocument, 3, 5, [&](quire_style_info& s) {
        s = carrier;
        s.styles[kQuireBold] = 1;
    });
    SaveToMemory(mDocument);
    // The maker's own use stays with the maker.
    quire_dispose_document(mDocument);
    mDocument = nullptr;
    // The document's two styles gave up their uses, and the one left is the maker's, which the
    // next line ends.
    EXPECT_EQ(EmbedKeysTestRecord(shared)->use_count, 1);
    quire_dispose_embed_ref(shared);

    // Counted after the original document and item are gone, so the difference below belongs to
    // the read document alone.
    const int beforeRead = LiveBlocks();
    ASSERT_EQ(ReadFromMemory(), 0);
    const std::vector<quire_style_info> styles = CarryingStyles(mRead);
    ASSERT_EQ(styles.size(), 2u);
    EXPECT_EQ(styles[0].embed_ref, styles[1].embed_ref);
    // The shared mark comes back from the stream, but the read document has no maker holding a
    // use. A third use counted for one would keep the record alive after both styles had gone.
    EXPECT_TRUE(EmbedKeysTestRecord(styles[0].embed_ref)->type_word & kQuireEmbedMadeShared);
    EXPECT_EQ(EmbedKeysTestRecord(styles[0].embed_ref)->use_count, 2)
        << "carried by its two styles and nothing else";
    quire_dispose_document(mRead);
    mRead = nullptr;
    EXPECT_EQ(LiveBlocks(), beforeRead) << "the read record went with its document";
}

TEST_F(QuireEmbedKeysTest, ARecordWhoseStylesAStylesRecordReplacesGoesAtTheEndOfTheRead)
{
    // The styles record of a document without items, written again after
    // the item records: reading it lets go of the styles that took that
    // item, while the read still lists it.
    QuireInsertData(mDocument, "plain", 0);
    InsertAt(0, Item("taken", 3));
    quire_document_ref plain = quire_new_default_document(&mGlobals);
    mStream = quire_new_memory(&mMemory, 1, 0, 0, true);
    std::int32_t position = 0;
    ASSERT_EQ(
        quire_save_document(mDocument, &position, nullptr, 0, quire_memory_output, mStream, 0), 0);
    ASSERT_EQ(quire_enumerate_embeds(mDocument, quire_memory_output, quire_memory_output, &position,
                                     mStream),
              0);
    // A list of record keys limits the save to those records, so this second save writes just the
    // styles record.
    const std::int16_t styles[] = {6};
    ASSERT_EQ(quire_save_document(plain, &position, styles, 1, quire_memory_output, mStream, 0), 0);
    ASSERT_EQ(quire_terminate_save(mDocument, &position, quire_memory_output, mStream), 0);
    quire_dispose_document(plain);

    const int before = LiveBlocks();
    // The order in the stream decides the case: styles with the item, the item, then styles
    // without it. The last step takes the record's styles away while the read still has it listed,
    // so it must be freed neither too early nor twice.
    ReadFromMemory();
    EXPECT_EQ(QuireEmbedRecorded().Count(kQuireEmbedMsgRead), 1);
    EXPECT_TRUE(CarryingStyles(mRead).empty());
    quire_dispose_document(mRead);
    mRead = nullptr;
    EXPECT_EQ(LiveBlocks(), before) << "the record went once, at the end of the read";
}

TEST_F(QuireEmbedKeysTest, RecordsNoStyleTakesAreDisposedHoweverTheReadEnds)
{
    // A stream whose key-20 record matches no style: the styles are written
    // from a document without items.
    quire_memory_ref orphan = Item("orphan", 2);
    mStream = quire_new_memory(&mMemory, 1, 0, 0, true);
    std::int32_t position = 0;
    ASSERT_EQ(
        quire_save_document(mDocument, &position, nullptr, 0, quire_memory_output, mStream, 0), 0);
    // Written directly, because enumerating the document's items would not reach a record that no
    // style carries.
    ASSERT_EQ(quire_write_embed_chain(mDocument, orphan, 0, quire_memory_output,
                                      quire_memory_output, &position, mStream),
              0);
    ASSERT_EQ(quire_terminate_save(mDocument, &position, quire_memory_output, mStream), 0);
    quire_dispose_embed_ref(orphan);
    const std::int32_t whole = quire_get_memory_count(mStream);

    struct Case
    {
        const char* name;
        bool stop;        // the notice ends the read with 1023
        std::int32_t cut; // bytes cut off the end of the stream
        std::int32_t result;
    };
    // Static, because a lambda that captures cannot become the plain function pointer the notice
    // needs; a static variable can be used without capturing it.
    static quire_memory_globals* memory = nullptr;
    memory = &mMemory;
    // A stop requested by the notice counts as a normal end and gives 0, while a stream short by
    // 10 bytes gives kQuireEndOfInput. The cut case comes last, since nothing here writes the
    // dropped bytes again.
    for (const Case c : {Case{"read to the end", false, 0, 0}, Case{"stopped", true, 0, 0},
                         Case{"failed", false, 10, kQuireEndOfInput}}) {
        quire_set_memory_count(mStream, whole - c.cut);
        mNoticed.clear();
        // Set on each pass before the read, so that the stopping notice does not stay in force for
        // the failed case.
        mGlobals.embed_read_notice =
            c.stop ? [](quire_document_ref, quire_memory_ref,
                        std::int16_t) { quire_raise_failure(memory, kQuireStopReading, nullptr); }
                   : RecordEmbedNotice;
        const int before = LiveBlocks();
        EXPECT_EQ(ReadFromMemory(), c.result) << c.name;
        // The item is read once in all three cases: the 10 missing bytes lie behind its record, so
        // even the failed read has a record to give back.
        EXPECT_EQ(QuireEmbedRecorded().Count(kQuireEmbedMsgRead), 1) << c.name;
        EXPECT_TRUE(CarryingStyles(mRead).empty());
        quire_dispose_document(mRead);
        mRead = nullptr;
        EXPECT_EQ(LiveBlocks(), before) << c.name << ": the unmatched record went with the read";
    }
}

TEST_F(QuireEmbedKeysTest, ChainedRecordsFollowTheirHeadAndGoWithIt)
{
    quire_memory_ref head = Item("head", 1);
    // Just the head is inserted. The second record hangs on its next field, has no style of its
    // own, and is written and freed through the head.
    EmbedKeysTestRecord(head)->next = Item("chained", 2);
    InsertAt(0, head);
    SaveToMemory(mDocument);
    ASSERT_EQ(ReadFromMemory(), 0);
    const std::vector<quire_style_info> styles = CarryingStyles(mRead);
    ASSERT_EQ(styles.size(), 1u);
    const quire_embed_record* r = EmbedKeysTestRecord(styles[0].embed_ref);
    ASSERT_NE(r->next, nullptr);
    EXPECT_EQ(StoredBytesOf(reinterpret_cast<quire_memory_ref>(EmbedKeysTestRecord(r->next)->data)),
              "chained");
    // Both records got their own bytes back, although one style carries the pair.
    EXPECT_EQ(QuireEmbedRecorded().read_back.size(), 2u);
}

// An image numbers its items and their records itself: a document whose
// session handed out item numbers and record serials before (items made and
// thrown away, as idle work and every save of a script do) writes the same
// bytes as one that never did, a record chained behind another included.
// Read back, each item keeps a number of its own and the next item made is
// numbered past them.
TEST_F(QuireEmbedKeysTest, AnImageNumbersItsItemsWhateverTheSessionHandedOut)
{
    // Builds the same document after using up the given number of item numbers and record serials,
    // and returns the bytes it saves. If a session number reached the stream, the results would
    // differ with the argument.
    const auto image = [this](int taken) {
        quire_document_ref document = quire_new_default_document(&mGlobals);
        for (int i = 0; i < taken; ++i) {
            quire_next_chain_number(document);
            quire_dispose_embed_ref(Item("thrown away", 9));
        }
        QuireInsertData(document, "abc", 0);
        quire_memory_ref chained = Item("head", 1);
        // A chained record is included because it has a serial but no style to take a number from.
        EmbedKeysTestRecord(chained)->next = Item("chained", 2);
        quire_insert_embed(document, chained, 1, 0, QuireRecordingEmbedProc, 0, 0);
        quire_insert_embed(document, Item("second", 3), 4, 0, QuireRecordingEmbedProc, 0, 0);
        quire_insert_embed(document, Item("third", 4), 7, 0, QuireRecordingEmbedProc, 0, 0);
        SaveToMemory(document);
        const std::string bytes = StoredBytesOf(mStream);
        quire_dispose_document(document);
        // Leaves mStream empty, so that the next call can save again without losing a block.
        mStream = quire_dispose_memory(mStream);
        return bytes;
    };
    const std::string fresh = image(0);
    // Comparing inside EXPECT_TRUE keeps a failure from printing two whole binary images.
    for (const int taken : {1, 7, 300})
        EXPECT_TRUE(image(taken) == fresh) << taken << " numbers taken before";

    // The lambda disposed its streams, so the saved bytes are put back into a new one for reading.
    mStream = quire_new_memory(&mMemory, 1, 0, 0, true);
    quire_set_memory_count(mStream, static_cast<std::int32_t>(fresh.size()));
    std::memcpy(quire_memory_data(mStream), fresh.data(), fresh.size());
    ASSERT_EQ(ReadFromMemory(), 0);
    EXPECT_EQ(QuireDocumentText(mRead), "a[]b[]c[]");
    std::vector<std::int32_t> numbers;
    for (const quire_style_info& style : CarryingStyles(mRead))
        numbers.push_back(style.longs24_tail[kQuireStyleEmbedId]);
    ASSERT_EQ(numbers.size(), 3u);
    // std::unique finds equal neighbours, so the numbers are sorted first; sorting also puts the
    // largest at the back for the next check.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(std::unique(numbers.begin(), numbers.end()), numbers.end());
    EXPECT_GT(quire_next_chain_number(mRead), numbers.back());
    // Three items in the text and the one chained behind the first make four.
    EXPECT_EQ(QuireEmbedRecorded().read_back.size(), 4u);
}

TEST_F(QuireEmbedKeysTest, PicturesAndNumbersRoundTrip)
{
    // A line picture, an element picture with one element, and a number item.
    std::vector<std::uint8_t> line(8 + 2 * 8, 0);
    // An 8-byte header whose last field counts the points, followed by two points of 8 bytes each:
    // 24 bytes in all.
    const quire_line_picture header{10, 20, 0, 2};
    std::memcpy(line.data(), &header, sizeof header);
    const quire_point points[2] = {{1, 2}, {3, 4}};
    std::memcpy(line.data() + 8, points, sizeof points);
    quire_memory_ref picture = quire_new_memory_from_bytes(&mMemory, line.data(), 1,
                                                           static_cast<std::int32_t>(line.size()));
    quire_memory_ref line_item =
        quire_new_embed_ref(&mGlobals, kQuireEmbedLinePicture, picture, 0, 0, 0, 10, false);
    // The picture is disposed before the item is saved, so the item must hold its own copy for the
    // bytes to match later.
    quire_dispose_memory(picture);

    // Header of 8 bytes, element of 28 and 4 bytes of element data. The element's size field
    // covers the last two parts, 28 + 4 = 32, and its data starts at 8 + 28 = 36.
    std::vector<std::uint8_t> element(8 + 28 + 4, 0);
    const quire_element_picture eh{30, 40, 0, 1};
    std::memcpy(element.data(), &eh, sizeof eh);
    const quire_picture_element e{7, 1, 99, {1, 2, 3, 4}, 32};
    std::memcpy(element.data() + 8, &e, sizeof e);
    const std::int32_t value = 1234;
    std::memcpy(element.data() + 36, &value, sizeof value);
    picture = quire_new_memory_from_bytes(&mMemory, element.data(), 1,
                                          static_cast<std::int32_t>(element.size()));
    quire_memory_ref element_item =
        quire_new_embed_ref(&mGlobals, kQuireEmbedElementPicture, picture, 0, 0, 0, 11, false);
    quire_dispose_memory(picture);

    // A number item keeps the value itself in its data field, not a reference to a block, which is
    // why it is compared directly below.
    quire_memory_ref number_item =
        quire_new_embed_ref(&mGlobals, kQuireEmbedNumber,
                            reinterpret_cast<void*>(std::intptr_t{777}), 0, 0, 0, 12, false);
    InsertAt(0, line_item);
    InsertAt(2, element_item);
    InsertAt(4, number_item);
    SaveToMemory(mDocument);
    ASSERT_EQ(ReadFromMemory(), 0);
    for (const quire_style_info& style : CarryingStyles(mRead)) {
        const quire_embed_record* r = EmbedKeysTestRecord(style.embed_ref);
        // Chosen by type, so the check does not depend on the order in which the styles come back.
        switch (quire_embed_type(r)) {
        case kQuireEmbedLinePicture:
            EXPECT_EQ(StoredBytesOf(reinterpret_cast<quire_memory_ref>(r->data)),
                      std::string(line.begin(), line.end()));
            break;
        case kQuireEmbedElementPicture:
            EXPECT_EQ(StoredBytesOf(reinterpret_cast<quire_memory_ref>(r->data)),
                      std::string(element.begin(), element.end()));
            break;
        case kQuireEmbedNumber:
            EXPECT_EQ(r->data, 777);
            break;
        default:
            ADD_FAILURE() << "type " << quire_embed_type(r);
        }
    }
    // Without this count the loop above would also pass with no items at all.
    EXPECT_EQ(CarryingStyles(mRead).size(), 3u);
}

// An item's sizes read from damaged bytes are brought within the stored-
// coordinate limit, so the metrics its style takes from them (height and
// inset less descent) are worked out without overflow.
TEST_F(QuireEmbedKeysTest, AnItemsStoredSizesAreReadWithinTheCoordinateLimit)
{
    struct Case
    {
        std::int32_t mWidth;
        std::int32_t mHeight;
        std::int32_t mDescent;
    };
    // The first case is ordinary and must come back unchanged. The others lie beyond the limit in
    // both directions, and must come back as the limit with the matching sign.
    const Case cases[] = {
        {20, 12, 3}, {INT32_MAX, INT32_MAX, INT32_MIN}, {INT32_MIN, 268435457, -2138861312}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mHeight);
        // Each round needs an empty mRead and mStream, since ReadFromMemory and SaveToMemory
        // overwrite them. What the last round leaves is freed by TearDown.
        if (mRead) {
            quire_dispose_document(mRead);
            mRead = nullptr;
        }
        quire_dispose_memory_or_null(mStream);
        mStream = nullptr;
        quire_dispose_document(mDocument);
        mDocument = quire_new_default_document(&mGlobals);
        quire_memory_ref record = Item("DATA", 0x55);
        InsertAt(0, record);
        // The sizes a damaged file could hold, set after the item took its place.
        EmbedKeysTestRecord(record)->width = c.mWidth;
        EmbedKeysTestRecord(record)->height = c.mHeight;
        EmbedKeysTestRecord(record)->descent = c.mDescent;
        SaveToMemory(mDocument);
        ASSERT_EQ(ReadFromMemory(), 0);
        const std::vector<quire_style_info> styles = CarryingStyles(mRead);
        ASSERT_EQ(styles.size(), 1u);
        const quire_embed_record* r = EmbedKeysTestRecord(styles[0].embed_ref);
        const auto limited = [](std::int32_t value) {
            return std::clamp(value, -kQuireStoredCoordinateLimit, kQuireStoredCoordinateLimit);
        };
        EXPECT_EQ(r->width, limited(c.mWidth));
        EXPECT_EQ(r->height, limited(c.mHeight));
        EXPECT_EQ(r->descent, limited(c.mDescent));
    }
}

TEST_F(QuireEmbedKeysTest, EmptyPicturesWriteOnlyTheirByteCount)
{
    quire_memory_ref packed = quire_new_memory(&mMemory, 1, 0, 0, true);
    struct Case
    {
        std::vector<std::uint8_t> picture;
        bool element;
        std::int32_t byte_count;
    };
    // A header of zeros: a picture that exists but has no elements. It differs from a null
    // picture, which has no header to write.
    std::vector<std::uint8_t> empty_elements(8, 0);
    for (const Case& c : {Case{{}, false, 0}, Case{{}, true, 0}, Case{empty_elements, true, 8}}) {
        quire_memory_ref picture =
            c.picture.empty()
                ? nullptr
                : quire_new_memory_from_bytes(&mMemory, c.picture.data(), 1,
                                              static_cast<std::int32_t>(c.picture.size()));
        quire_unpack_walker w{};
        quire_init_unpack(&w, packed, 0);
        if (c.element)
            quire_pack_element_picture(&w, picture);
        else
            quire_pack_line_picture(&w, picture);
        quire_end_pack(&w);
        quire_unpack_walker r{};
        quire_init_unpack(&r, packed, 0);
        EXPECT_EQ(quire_unpack_num(&r), c.byte_count);
        // A byte count of 8 is followed by the header's four shorts, all 0 here; a byte count of 0
        // is followed by nothing.
        if (c.byte_count) {
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(quire_unpack_num(&r), 0) << "the header follows";
        }
        EXPECT_EQ(quire_get_packed_size(&r), 0) << "nothing more";
        // Read back: none for a byte count of 0.
        quire_unpack_walker back{};
        quire_init_unpack(&back, packed, 0);
        quire_memory_ref read = c.element ? quire_unpack_element_picture(&back, &mMemory, 0)
                                          : quire_unpack_line_picture(&back, &mMemory, 0);
        // A null picture comes back as null, while the empty element picture comes back as a
        // block.
        EXPECT_EQ(read != nullptr, c.byte_count != 0);
        quire_dispose_memory_or_null(read);
        // Two unlocks for the two readers, r and back, whose set-up locked the block; the writer's
        // lock ended with quire_end_pack.
        quire_unlock_memory(packed);
        quire_unlock_memory(packed);
        quire_dispose_memory_or_null(picture);
    }
    quire_dispose_memory(packed);
}

} // namespace

namespace {

TEST_F(QuireEmbedKeysTest, ALinePictureRecordWithByteCountZeroHasNoData)
{
    // A type-6 record that says it has data, whose picture is 0 bytes.
    quire_memory_ref packed = quire_new_memory(&mMemory, 1, 0, 0, true);
    quire_unpack_walker w{};
    quire_init_unpack(&w, packed, 0);
    // The tenth value, 1, marks the record as having data, which sends the reader on to the
    // picture, where it finds a byte count of 0.
    for (const std::int32_t value :
         {9, 5, static_cast<std::int32_t>(kQuireEmbedLinePicture), 20, 12, 3, 0, 0, 0, 1, 0})
        quire_pack_num(&w, L, value);
    for (int i = 0; i < 4; ++i)
        quire_pack_num(&w, S, 1);
    const std::uint8_t zeros[44] = {};
    quire_pack_bytes(&w, zeros, 44);
    quire_pack_bytes(&w, zeros, 14);
    quire_pack_num(&w, L, 0); // the picture's byte count
    // These bytes follow the picture directly. If the reader took too many or too few bytes for
    // the empty picture, they would come back changed.
    quire_pack_bytes(&w, "own", 3);
    quire_end_pack(&w);
    {
        StLockedDocument d(mDocument);
        // The handler is called directly and not through quire_read_document, so the test gives
        // the document its version.
        d->version = 0x20001;
    }
    // Holds the read's state from the handler call until quire_end_embed_read is given it.
    void* extra = nullptr;
    std::int32_t value = 0;
    std::int32_t length = quire_get_memory_count(packed);
    EXPECT_EQ(quire_read_embed_handler(mDocument, kQuireEmbedKey, packed, &value, &extra, &length),
              1);
    ASSERT_EQ(mNoticed.size(), 1u);
    const quire_embed_record* r = EmbedKeysTestRecord(mNoticed[0]);
    EXPECT_EQ(quire_embed_type(r), kQuireEmbedLinePicture);
    EXPECT_EQ(r->data, 0);
    EXPECT_EQ(r->width, 20);
    EXPECT_EQ(QuireEmbedRecorded().read_back, std::vector<std::string>{"own"})
        << "the stream stayed aligned";
    // No style takes this record, so ending the read has to free it; otherwise the block count in
    // TearDown would not balance.
    quire_end_embed_read(mDocument, &extra);
    quire_dispose_memory(packed);
}

// A stored element size no picture holds (a damaged file) ends the picture
// at the elements before it; no size overflows the reader's arithmetic.
TEST_F(QuireEmbedKeysTest, AnElementOfADamagedSizeEndsThePictureBeforeIt)
{
    // 27 is one byte less than the 28 an element needs before its data, and 4000 is more than the
    // 72-byte picture can hold. The rest are zero, negative or at the ends of the range, where
    // adding to the size could overflow.
    for (const std::int32_t size : {INT32_MIN, -1, 0, 27, 4000, INT32_MAX}) {
        SCOPED_TRACE(size);
        quire_memory_ref packed = quire_new_memory(&mMemory, 1, 0, 0, true);
        quire_unpack_walker w{};
        quire_init_unpack(&w, packed, 0);
        quire_pack_num(&w, L, 8 + 2 * 32); // the picture's byte count
        for (const std::int32_t value : {30, 40, 0, 2})
            quire_pack_num(&w, S, value);
        const quire_rect rect{1, 2, 3, 4};
        // The first element is sound and the second differs from it in the size alone, so the size
        // is the one thing that can end the picture early.
        for (const std::int32_t element_size : {32, size}) {
            quire_pack_num(&w, S, 7);
            quire_pack_num(&w, S, 1);
            quire_pack_num(&w, L, 99);
            // In the stream the size comes before the rectangle, although the element structure in
            // memory has it after.
            quire_pack_num(&w, L, element_size);
            quire_pack_rect(&w, &rect);
            quire_pack_num(&w, L, 1234);
        }
        quire_end_pack(&w);
        quire_unpack_walker r{};
        quire_init_unpack(&r, packed, 0);
        quire_memory_ref read = quire_unpack_element_picture(&r, &mMemory, 0);
        ASSERT_NE(read, nullptr);
        quire_element_picture header{};
        std::memcpy(&header, quire_memory_data(read), sizeof header);
        // The header promised two elements; the count is brought down to the one that could be
        // read.
        EXPECT_EQ(header.count, 1);
        quire_dispose_memory(read);
        quire_unlock_memory(packed);
        quire_dispose_memory(packed);
    }
}

} // namespace
