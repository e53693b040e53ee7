/*
 * Tests the keyed stream format through which a document is saved and read back as a run of
 * records, each with a key, a data length and a value. The handler tests check the table in the
 * shared globals that maps a key to its reader, writer, input and output procedures. The stream
 * tests save or build bytes by hand, read them into a document and inspect the runs, styles or
 * blocks that result. Callbacks get no pointer to the test, so they report through file-level
 * globals, which a test sets before the engine can call them.
 */
#include "QuireKeyedTestSupport.h"

#include "QuireAttributes.h"
#include "QuireDefaultKeys.h"
#include "QuireDeletion.h"
#include "QuireDocuments.h"
#include "QuireFailure.h"
#include "QuireInsertion.h"
#include "QuirePacking.h"
#include "QuireRecordAccess.h"
#include "QuireRun.h"
#include "QuireSelection.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Gives each test one default document bound to the fixture's globals, so handlers and limits
// changed in those globals also govern this document.
class QuireKeyedStreamsTest : public QuireKeyedFixture
{
protected:
    void SetUp() override { mDocument = quire_new_default_document(&mGlobals); }
    void TearDown() override { quire_dispose_document(mDocument); }

    // Copies the keys in stored order without sorting, so comparing the result with a literal list
    // checks the order of the table as well as its contents.
    std::vector<std::int16_t> Keys() const
    {
        std::vector<std::int16_t> keys;
        const auto* entries = quire_records_of<quire_keyed_handler>(mGlobals.keyed_handlers);
        for (std::int32_t i = 0; i < quire_get_memory_count(mGlobals.keyed_handlers); ++i)
            keys.push_back(entries[i].key);
        return keys;
    }

    quire_document_ref mDocument = nullptr;
};

// Writer that packs the single number 42 from offset 0 of the memory it is handed. In a saved
// stream this appears as four bytes of data, '2' and 'A' being 42 in hexadecimal. It leaves the
// value argument alone, and the saved record shows a value of 0.
std::int16_t CallerWriter(quire_document_ref, std::int16_t, quire_memory_ref pack, std::int32_t*,
                          void*, std::int32_t*)
{
    quire_unpack_walker walker;
    quire_init_unpack(&walker, pack, 0);
    quire_pack_num(&walker, 1, 42);
    quire_end_pack(&walker);
    return 1;
}

// Does no work: the tests only need an address that differs from the default reader's.
std::int16_t Reader(quire_document_ref, std::int16_t, quire_memory_ref, std::int32_t*, void*,
                    std::int32_t*)
{
    return 1;
}

// Fixes the exact default table: 26 entries in ascending order, with gaps at 3, 20 and 24. Other
// tests rely on those gaps for keys that have no handler.
TEST_F(QuireKeyedStreamsTest, TheDefaultListHoldsTheEngineKeysInOrder)
{
    quire_install_default_handlers(&mGlobals);
    EXPECT_EQ(Keys(),
              (std::vector<std::int16_t>{0,  1,  2,  4,  5,  6,  7,  8,  9,  10, 11, 12,  13,
                                         14, 15, 16, 17, 18, 19, 21, 22, 23, 25, 26, 296, 297}));
    // The entry is both input and output: the caller fills in the key, and the lookup fills in the
    // procedures and flags.
    quire_keyed_handler entry{};
    entry.key = 7;
    ASSERT_EQ(quire_get_handler(&mGlobals, &entry), 0);
    EXPECT_EQ(entry.flags, 3);
    EXPECT_EQ(entry.read_proc, quire_default_read_handler);
    EXPECT_EQ(entry.write_proc, quire_default_write_handler);
    EXPECT_EQ(entry.input_proc, quire_file_input);
    EXPECT_EQ(entry.output_proc, quire_file_output);
    entry.key = 3;
    EXPECT_EQ(quire_get_handler(&mGlobals, &entry), kQuireNoHandler);
}

TEST_F(QuireKeyedStreamsTest, HandlersAreInsertedInKeyOrderAndRemoved)
{
    // The list is made on first use.
    quire_set_handler(&mGlobals, 24, Reader, nullptr, nullptr, nullptr);
    std::vector<std::int16_t> keys = Keys();
    // When the key is absent, find gives the end and this index equals the size, which the
    // assertion below catches before the neighbours are read.
    const auto at = std::find(keys.begin(), keys.end(), 24) - keys.begin();
    ASSERT_LT(at, static_cast<long>(keys.size()));
    EXPECT_EQ(keys[at - 1], 23);
    EXPECT_EQ(keys[at + 1], 25);
    quire_keyed_handler entry{};
    entry.key = 24;
    ASSERT_EQ(quire_get_handler(&mGlobals, &entry), 0);
    // Only a reader was supplied, so the writer falls back to the default one and the flags record
    // that.
    EXPECT_EQ(entry.read_proc, Reader);
    EXPECT_EQ(entry.write_proc, quire_default_write_handler);
    EXPECT_EQ(entry.flags, kQuireDefaultWriter);

    // With a writer of the caller's own the default-writer flag must go. The lookup reuses the
    // same entry, whose key is still 24.
    quire_set_handler(&mGlobals, 24, nullptr, CallerWriter, nullptr, quire_memory_output);
    ASSERT_EQ(quire_get_handler(&mGlobals, &entry), 0);
    EXPECT_EQ(entry.flags, 0);
    EXPECT_EQ(entry.output_proc, quire_memory_output);

    // Negative keys never enter the list.
    quire_set_handler(&mGlobals, -1, Reader, nullptr, nullptr, nullptr);
    // The table is sorted, so an entry for -1 would have come before 0 and shown up at the front.
    EXPECT_EQ(Keys().front(), 0);

    // Key 3 has no default entry, and 24 has one only until its first removal, so a repeated
    // removal reports a missing handler rather than success.
    EXPECT_EQ(quire_remove_handler(&mGlobals, 3), kQuireNoHandler);
    EXPECT_EQ(quire_remove_handler(&mGlobals, 24), 0);
    EXPECT_EQ(quire_remove_handler(&mGlobals, 24), kQuireNoHandler);
}

// A selection is a new memory block that the caller disposes. Of 1, 3, 8 and 300, the keys 3 and
// 300 have no entry and drop out without an error, leaving two. A null key list selects the whole
// table, 26 entries.
TEST_F(QuireKeyedStreamsTest, ASelectionKeepsTheGivenKeysThatHaveEntries)
{
    const std::int16_t keys[] = {1, 3, 8, 300};
    quire_memory_ref selected = quire_select_handlers(&mGlobals, keys, 4);
    ASSERT_EQ(quire_get_memory_count(selected), 2);
    EXPECT_EQ(quire_records_of<quire_keyed_handler>(selected)[0].key, 1);
    EXPECT_EQ(quire_records_of<quire_keyed_handler>(selected)[1].key, 8);
    quire_dispose_memory(selected);
    quire_memory_ref all = quire_select_handlers(&mGlobals, nullptr, 0);
    EXPECT_EQ(quire_get_memory_count(all), 26);
    quire_dispose_memory(all);
}

// One row of the error-report table: whether the selection has an entry for key 22, whether the
// report comes from a save or a read, the code reported, and the code that must come out.
struct ReportCase
{
    bool with_key22;
    bool saving;
    std::int32_t code;
    std::int32_t expected;
};

// The direction matters as well as the code: kQuireNoHandler is dropped while reading but kept
// while saving. The rows with and without key 22 agree, so leaving that handler out of a selection
// can't hide a real error such as -36.
TEST_F(QuireKeyedStreamsTest, OnlyHarmlessCodesAreDroppedWithOrWithoutKey22)
{
    const std::int16_t with[] = {0, 22};
    const std::int16_t without[] = {0, 1};
    const std::vector<ReportCase> cases = {
        {true, true, kQuireCallerWrote, 0},
        {true, false, kQuireNoHandler, 0},
        {true, false, kQuireSettingsDiffer, 0},
        {true, false, -36, -36},
        {true, true, kQuireNoHandler, kQuireNoHandler},
        // No key-22 entry: an error must still come through.
        {false, true, kQuireCallerWrote, 0},
        {false, false, kQuireNoHandler, 0},
        {false, false, kQuireSettingsDiffer, 0},
        {false, false, -36, -36},
        {false, true, -34, -34},
        {false, false, kQuireEndOfInput, kQuireEndOfInput},
    };
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.with_key22 << c.saving << " " << c.code);
        // Both arrays hold two keys, so the count of 2 fits either choice.
        quire_memory_ref list = quire_select_handlers(&mGlobals, c.with_key22 ? with : without, 2);
        EXPECT_EQ(quire_report_error(mDocument, list, c.code, c.saving, nullptr), c.expected);
        // The last error must match the returned code, so a dropped code has to leave 0 here too,
        // not just in the return value.
        EXPECT_EQ(mMemory.last_error, c.expected);
        quire_dispose_memory(list);
    }
}

TEST_F(QuireKeyedStreamsTest, AStreamBeginsWithTheHeaderAndEndsWithTheEndRecord)
{
    // The array is there to give a non-null pointer. With a count of 0 nothing in it is selected,
    // while a null list would select every handler.
    const std::int16_t none[] = {0};
    EXPECT_EQ(QuireShow(Save(mDocument, none, 0)),
              QuireShow(QuireHeaderRecord() + QuireEndRecord()));

    // The style runs of a new document: {0, 0} and the terminator {2, 0}.
    const std::int16_t runs[] = {4};
    // The record header carries the key, then the data length and the value, all as hexadecimal
    // digits. Here the data is 8 bytes long and the value 2 is the number of runs.
    EXPECT_EQ(QuireShow(Save(mDocument, runs, 1)),
              QuireShow(QuireHeaderRecord() + QuireRecordHeader("0004", "00000008", "00000002") +
                        QuireBytes({0x02, '0', 0x81, 0x02, '2', 0x01, '0', 0x03}) +
                        QuireEndRecord()));
}

// Covers the status a caller's writer produces at two levels: a single record write returns
// kQuireCallerWrote, while a whole save with key 22 selected turns it into 0.
TEST_F(QuireKeyedStreamsTest, ARecordOfACallerWriterIsFlaggedAndTheDefaultKey22PassesIt)
{
    quire_set_handler(&mGlobals, 21, nullptr, CallerWriter, nullptr, nullptr);
    quire_memory_ref out = quire_new_memory(&mMemory, 1, 0, 0, true);
    quire_memory_ref data = Stream({0x01, '1', 0x03});
    std::int32_t position = 0;
    EXPECT_EQ(quire_write_key_record(mDocument, 21, data, 3, 5, quire_memory_output,
                                     quire_memory_output, &position, out),
              kQuireCallerWrote);
    EXPECT_EQ(QuireShow(Content(out)), QuireShow(QuireRecordHeader("0015", "00000003", "00000005") +
                                                 QuireBytes({0x01, '1', 0x03})));
    // Nothing at all for no data.
    EXPECT_EQ(quire_write_key_record(mDocument, 21, data, 0, 5, quire_memory_output,
                                     quire_memory_output, &position, out),
              0);
    // The position counts the 20 characters of the record header, 4 for the key and 8 each for
    // length and value, plus 3 bytes of data. The empty write must not move it.
    EXPECT_EQ(position, 23);

    const std::int16_t keys[] = {21, 22};
    std::int32_t result = -1;
    const QuireBytes stream = Save(mDocument, keys, 2, &result);
    EXPECT_EQ(result, 0);
    // Key 22 was selected as well but leaves no record of its own between the header and the end
    // record.
    EXPECT_EQ(QuireShow(stream),
              QuireShow(QuireHeaderRecord() + QuireRecordHeader("0015", "00000004", "00000000") +
                        QuireBytes({0x01, '2', 'A', 0x03}) + QuireEndRecord()));
    quire_dispose_memory(out);
    quire_dispose_memory(data);
}

// Stands in for an output that takes less than it is offered. The reduced length is a local copy,
// so the caller's length keeps its old value and the shortfall has to be found from the position.
// The length is read for every verb, so each call must supply one.
std::int32_t ShortDataOutput(void* data, std::int16_t verb, std::int32_t* position,
                             std::int32_t* length, void* reference)
{
    // Writes one byte less of every record's data.
    std::int32_t shorter = *length;
    if (verb == kQuireTransferMemory)
        shorter = *length - 1;
    return quire_memory_output(data, verb, position, &shorter, reference);
}

// The header goes out before the data, so its length is a forecast that must be corrected
// afterwards. Offered 3 bytes, the data output takes 2: the header must end up saying 2, and the
// position must be 20 + 2 = 22, past the data rather than back at the header.
TEST_F(QuireKeyedStreamsTest, AHeaderIsRewrittenWithTheLengthActuallyWritten)
{
    quire_memory_ref out = quire_new_memory(&mMemory, 1, 0, 0, true);
    quire_memory_ref data = Stream({0x01, '1', 0x03});
    std::int32_t position = 0;
    EXPECT_EQ(quire_write_key_record(mDocument, 4, data, 3, 1, quire_memory_output, ShortDataOutput,
                                     &position, out),
              0);
    EXPECT_EQ(QuireShow(Content(out)), QuireShow(QuireRecordHeader("0004", "00000002", "00000001") +
                                                 QuireBytes({0x01, '1'})));
    EXPECT_EQ(position, 22);
    quire_dispose_memory(out);
    quire_dispose_memory(data);
}

// Fails both kinds of transfer and accepts the other verbs, so the error arises while writing and
// not while the output is being prepared.
std::int32_t FailingOutput(void*, std::int16_t verb, std::int32_t*, std::int32_t*, void*)
{
    return verb == kQuireTransferBytes || verb == kQuireTransferMemory ? -36 : 0;
}

TEST_F(QuireKeyedStreamsTest, AnOutputErrorFailsTheSaveEvenWithoutKey22)
{
    const std::int16_t without22[] = {0, 1, 4};
    // The first pass gives no key list and the second gives three keys without 22. The same
    // document serves both, so the second pass also shows that a failed save leaves it usable.
    for (const std::int16_t* keys : {static_cast<const std::int16_t*>(nullptr), without22}) {
        std::int32_t position = 0;
        EXPECT_EQ(quire_save_document(mDocument, &position, keys, 3, FailingOutput, nullptr, 0),
                  -36);
        // An error leaves the save midway, so these checks make sure that the document's state bit
        // and the lock on its text blocks are undone on that path too.
        StLockedDocument d(mDocument);
        EXPECT_EQ(d->attributes & 0x8000u, 0u);
        EXPECT_EQ(quire_get_lock_count(d->text_blocks), 0);
    }
    EXPECT_EQ(mGlobals.keyed_handlers != nullptr, true);
    EXPECT_EQ(quire_get_memory_count(mGlobals.keyed_handlers), 26);
}

// Recognition needs both the header's key and the mark in its data. Index 22 is the third data
// byte after the 20-character record header, and index 3 is the last digit of the key. The third
// sample has 8 characters, too few for even one record header.
TEST_F(QuireKeyedStreamsTest, AStreamMustStartWithItsHeader)
{
    EXPECT_EQ(quire_verify_keyed_stream(Stream(QuireHeaderRecord()), nullptr, 0), 0);
    QuireBytes wrong_mark = QuireHeaderRecord();
    wrong_mark[22] = '8';
    QuireBytes wrong_key = QuireHeaderRecord();
    wrong_key[3] = 'E';
    for (const QuireBytes& bytes : {wrong_mark, wrong_key, QuireText("FFFF0000")}) {
        quire_memory_ref ref = Stream(bytes);
        EXPECT_EQ(quire_verify_keyed_stream(ref, nullptr, 0), kQuireNotKeyedStream);
        quire_dispose_memory(ref);
    }

    // A first record of key 5 is refused before anything is read.
    const QuireBytes runs = QuireRecordHeader("0005", "00000005", "00000002") +
                            QuireBytes({0x02, '0', 0x81, 0x81, 0x03});
    EXPECT_EQ(Read(mDocument, runs + QuireEndRecord()), kQuireNotKeyedStream);
    // A header record without the mark is refused too.
    EXPECT_EQ(Read(mDocument, wrong_mark + QuireEndRecord()), kQuireNotKeyedStream);
}

// Key 012C is 300, which has no handler, so the reader must use the record's length to step over
// its 3 bytes. Reading ends at the end record and not at the end of the input, which lets streams
// lie one after another: the position left by one read is the start of the next.
TEST_F(QuireKeyedStreamsTest, UnknownKeysAreSkippedAndReadingStopsAtTheEndRecord)
{
    const QuireBytes unknown =
        QuireRecordHeader("012C", "00000003", "00000000") + QuireBytes({0x01, '1', 0x03});
    const QuireBytes runs = QuireRecordHeader("0004", "00000008", "00000002") +
                            QuireBytes({0x02, '0', 0x81, 0x02, '7', 0x01, '1', 0x03});
    const QuireBytes first = QuireHeaderRecord() + unknown + QuireEndRecord();
    const QuireBytes second = QuireHeaderRecord() + runs + QuireEndRecord();
    std::int32_t position = 0;
    EXPECT_EQ(Read(mDocument, first + second + QuireText("tail"), &position), 0);
    EXPECT_EQ(position, static_cast<std::int32_t>(first.size()));
    // The second stream reads from there.
    EXPECT_EQ(Read(mDocument, first + second + QuireText("tail"), &position), 0);
    EXPECT_EQ(position, static_cast<std::int32_t>(first.size() + second.size()));
}

TEST_F(QuireKeyedStreamsTest, LengthsBeyondTheInputAndReadsAtTheEndGiveEndOfInput)
{
    const QuireBytes stream = QuireHeaderRecord() + QuireEndRecord();
    std::int32_t position = static_cast<std::int32_t>(stream.size());
    EXPECT_EQ(Read(mDocument, stream, &position), kQuireEndOfInput);

    // The record claims 0x7FFFFFF0 bytes where 3 follow. The read must fail on the claim, and the
    // live block count must be the same afterwards, so nothing allocated for the record may be
    // left behind.
    const QuireBytes too_long = QuireHeaderRecord() +
                                QuireRecordHeader("0004", "7FFFFFF0", "00000002") +
                                QuireBytes({0x02, '0', 0x03});
    const std::int32_t blocks = LiveBlocks();
    EXPECT_EQ(Read(mDocument, too_long), kQuireEndOfInput);
    EXPECT_EQ(LiveBlocks(), blocks);
    // A header cut short.
    EXPECT_EQ(Read(mDocument, QuireHeaderRecord() + QuireText("0004000")), kQuireEndOfInput);
}

// Fails only transfers into a memory block and passes the other verbs to the real memory input, so
// the read gets under way before it meets the error.
std::int32_t FailingInput(void* data, std::int16_t verb, std::int32_t* position,
                          std::int32_t* length, void* reference)
{
    if (verb == kQuireTransferMemory)
        return -36;
    return quire_memory_input(data, verb, position, length, reference);
}

TEST_F(QuireKeyedStreamsTest, AnInputErrorFailsTheReadEvenWithoutKey22)
{
    const QuireBytes stream = QuireHeaderRecord() + QuireEndRecord();
    const std::int16_t keys[] = {0, 1, 2};
    for (const std::int16_t* selected : {static_cast<const std::int16_t*>(nullptr), keys}) {
        quire_memory_ref in = Stream(stream);
        std::int32_t position = 0;
        EXPECT_EQ(quire_read_document(mDocument, &position, selected, 3, FailingInput, in), -36);
        quire_dispose_memory(in);
    }
}

// Lets Stopper reach the memory globals it raises the failure on, since its arguments don't
// include them. It must be set before a read can call the handler.
quire_globals* gStopGlobals = nullptr;

std::int16_t Stopper(quire_document_ref, std::int16_t, quire_memory_ref, std::int32_t*, void*,
                     std::int32_t*)
{
    quire_raise_failure(gStopGlobals->memory_globals, kQuireStopReading, nullptr);
    return 1;
}

// Key 5 sits between two copies of the same runs, so the read stops with more records waiting.
// kQuireStopReading must come out as 0, keep the runs already read and leave no lock on them,
// though the failure is raised inside a handler.
TEST_F(QuireKeyedStreamsTest, AHandlerCanEndTheReadWithoutError)
{
    gStopGlobals = &mGlobals;
    quire_set_handler(&mGlobals, 5, Stopper, nullptr, nullptr, nullptr);
    const QuireBytes runs = QuireRecordHeader("0004", "00000008", "00000002") +
                            QuireBytes({0x02, '0', 0x81, 0x02, '7', 0x01, '1', 0x03});
    const QuireBytes stop =
        QuireRecordHeader("0005", "00000003", "00000000") + QuireBytes({0x01, '1', 0x03});
    EXPECT_EQ(Read(mDocument, QuireHeaderRecord() + runs + stop + runs + QuireEndRecord()), 0);
    StLockedDocument d(mDocument);
    // What came before stays.
    EXPECT_EQ(quire_records_of<quire_run>(d->style_runs)[1].offset, 7);
    EXPECT_EQ(quire_get_lock_count(d->style_runs), 0);
}

std::vector<std::pair<std::int16_t, std::int32_t>>* gStreamProgress = nullptr;

// Stores -1 in place of the amount done once it equals the total. The test can then check that the
// last call reached the end without knowing the stream's total in advance.
void RecordStreamProgress(quire_document_ref, std::int16_t verb, std::int32_t done,
                          std::int32_t total)
{
    gStreamProgress->push_back({verb, done == total ? -1 : done});
}

TEST_F(QuireKeyedStreamsTest, ProgressRunsFromZeroToTheTotal)
{
    std::vector<std::pair<std::int16_t, std::int32_t>> calls;
    gStreamProgress = &calls;
    quire_hook_record hooks;
    // Fetching the current hooks first means that setting them back changes the progress hook
    // alone.
    quire_get_hooks(mDocument, &hooks);
    hooks.progress = RecordStreamProgress;
    quire_set_hooks(mDocument, &hooks, false);
    const QuireBytes stream = Save(mDocument);
    ASSERT_GE(calls.size(), 3u);
    // Verb 3 marks progress of a save, and verb 4 below marks progress of a read.
    EXPECT_EQ(calls.front(), (std::pair<std::int16_t, std::int32_t>{3, 0}));
    EXPECT_EQ(calls.back(), (std::pair<std::int16_t, std::int32_t>{3, -1}));
    calls.clear();
    quire_document_ref fresh = quire_new_default_document(&mGlobals);
    quire_set_hooks(fresh, &hooks, false);
    EXPECT_EQ(Read(fresh, stream), 0);
    EXPECT_EQ(calls.front(), (std::pair<std::int16_t, std::int32_t>{4, 0}));
    EXPECT_EQ(calls.back(), (std::pair<std::int16_t, std::int32_t>{4, -1}));
    quire_dispose_document(fresh);
    // The vector is local to this test, so the global must not go on pointing at it.
    gStreamProgress = nullptr;
}

} // namespace

namespace {

quire_document_ref gSubDocument = nullptr;

// Returns 0 for an empty list, so a document that got no page values differs from the 7 and 9 used
// in the test.
std::int32_t FirstPageValue(quire_document_ref document)
{
    StLockedDocument d(document);
    return quire_get_memory_count(d->page_values)
               ? quire_records_of<std::int32_t>(d->page_values)[0]
               : 0;
}
std::int32_t gSubValue = 0;

// Keeps the value from the record that starts the sub-document and hands the document back through
// the extra argument, which here points to a document reference.
std::int16_t SupplySubDocument(quire_document_ref, std::int16_t, quire_memory_ref,
                               std::int32_t* value, void* extra, std::int32_t*)
{
    gSubValue = *value;
    *static_cast<quire_document_ref*>(extra) = gSubDocument;
    return 1;
}

TEST_F(QuireKeyedStreamsTest, AKeyZeroRecordWithAValueStartsASubDocument)
{
    const QuireBytes settings = QuireBytes({0x02, '2', '0', '0', '0', '1', 0x03});
    // A page value each: 7 for the document, 9 for the sub-document.
    const QuireBytes main_runs =
        QuireRecordHeader("0010", "00000003", "00000001") + QuireBytes({0x02, '7', 0x03});
    const QuireBytes sub_runs =
        QuireRecordHeader("0010", "00000003", "00000001") + QuireBytes({0x02, '9', 0x03});
    // The first key-0 record has value 0 and belongs to the main document; the second has value 7
    // and opens the sub-document, to which the records after it belong. The 00000007 before each
    // value is the length of the settings data.
    const QuireBytes stream = QuireHeaderRecord() +
                              QuireRecordHeader("0000", "00000007", "00000000") + settings +
                              main_runs + QuireRecordHeader("0000", "00000007", "00000007") +
                              settings + sub_runs + QuireEndRecord();

    // Nobody supplies one: the sub-document's records are skipped.
    EXPECT_EQ(Read(mDocument, stream), 0);
    // A result of 9 would mean that the sub-document's record had been applied to the main
    // document.
    EXPECT_EQ(FirstPageValue(mDocument), 7);

    gSubDocument = quire_new_default_document(&mGlobals);
    quire_set_handler(&mGlobals, kQuireSubDocumentKey, SupplySubDocument, nullptr, nullptr,
                      nullptr);
    quire_document_ref main = quire_new_default_document(&mGlobals);
    EXPECT_EQ(Read(main, stream), 0);
    // This 7 is the value in the second key-0 record, not the main document's page value, which
    // happens to be the same number.
    EXPECT_EQ(gSubValue, 7);
    EXPECT_EQ(FirstPageValue(main), 7);
    EXPECT_EQ(FirstPageValue(gSubDocument), 9);
    // Both are left as reading leaves a document.
    EXPECT_EQ(StLockedDocument(gSubDocument)->attributes & 0x20000000u, 0u);
    EXPECT_EQ(StLockedDocument(main)->attributes & 0x20000000u, 0u);
    // The read does not take over the supplied document, so the test disposes both.
    quire_dispose_document(main);
    quire_dispose_document(gSubDocument);
    gSubDocument = nullptr;
}

// Blocks come back as they were stored; one longer than the reading engine
// allows is split before anything lays it out.
TEST_F(QuireKeyedStreamsTest, AReadBlockLongerThanTheLimitIsSplit)
{
    // The limit is above 30000, so the text is stored as one block. It is lowered to 4000 after
    // the save, which makes the stored block too long for the reading side.
    mGlobals.limits[kQuireMaxBlockSize] = 32767;
    quire_document_ref written = quire_new_default_document(&mGlobals);
    const std::string text(30000, 'x');
    quire_insert_text(written, text.data(), static_cast<std::int32_t>(text.size()), 0,
                      kQuireDataInsert, 0, 0);
    ASSERT_EQ(quire_get_memory_count(StLockedDocument(written)->text_blocks), 1);
    const QuireBytes stream = Save(written);
    quire_dispose_document(written);

    mGlobals.limits[kQuireMaxBlockSize] = 4000;
    quire_document_ref read = quire_new_default_document(&mGlobals);
    ASSERT_EQ(Read(read, stream), 0);
    {
        StLockedDocument d(read);
        const std::int32_t count = quire_get_memory_count(d->text_blocks);
        // 30000 / 4000 is 7.5, so no fewer than 8 blocks can hold the text.
        EXPECT_GE(count, 8);
        std::int32_t at = 0;
        for (std::int32_t i = 0; i < count; ++i) {
            const quire_text_block& block = quire_records_of<quire_text_block>(d->text_blocks)[i];
            // Each block must start where the one before it ended, so the split may leave no gap
            // or overlap, and the last end must be the full 30000.
            EXPECT_EQ(block.start, at);
            EXPECT_LE(block.end - block.start, 4000);
            at = block.end;
        }
        EXPECT_EQ(at, 30000);
    }
    quire_dispose_document(read);
}

// The insertion style is stored as an index into the style table; one the
// table lacks is dropped, so that typing into the document read is safe.
TEST_F(QuireKeyedStreamsTest, AStoredInsertionStyleTheTableLacksIsDropped)
{
    quire_document_ref written = quire_new_default_document(&mGlobals);
    quire_insert_text(written, "abc", 3, 0, kQuireDataInsert, 0, 0);
    // Puts an index into the document that its small style table doesn't reach; the save stores it
    // as it is, and the check falls to the read.
    StLockedDocument(written)->insertion_style = 200;
    const QuireBytes stream = Save(written);
    quire_dispose_document(written);

    quire_document_ref read = quire_new_default_document(&mGlobals);
    ASSERT_EQ(Read(read, stream), 0);
    EXPECT_EQ(StLockedDocument(read)->insertion_style, kQuireNoRecord);
    quire_set_selection(read, 3, 3, 0, false);
    quire_insert_text(read, "d", 1, 3, kQuireDataInsert, 0, 0);
    EXPECT_EQ(quire_get_text_size(read), 4);
    quire_dispose_document(read);
}

// Read without an insertion style, the caret's attributes are the style at
// the caret, never a record past the table; setting one makes it the
// insertion style.
TEST_F(QuireKeyedStreamsTest, TheCaretsAttributesOfADocumentReadWithoutAnInsertionStyle)
{
    quire_document_ref written = quire_new_default_document(&mGlobals);
    quire_insert_text(written, "abc", 3, 0, kQuireDataInsert, 0, 0);
    StLockedDocument(written)->insertion_style = kQuireNoRecord;
    const QuireBytes stream = Save(written);
    quire_dispose_document(written);

    quire_document_ref read = quire_new_default_document(&mGlobals);
    ASSERT_EQ(Read(read, stream), 0);
    ASSERT_EQ(StLockedDocument(read)->insertion_style, kQuireNoRecord);
    const std::int32_t text[2] = {0, 3};
    quire_style_info textStyle{};
    quire_style_info caretStyle{};
    quire_style_info styleMask{};
    // A range asks for the style of that text, while a null range in the next call asks for the
    // style at the caret. With no insertion style set, the two must agree.
    quire_get_style_info(read, text, false, &textStyle, &styleMask);
    quire_get_style_info(read, nullptr, false, &caretStyle, &styleMask);
    EXPECT_EQ(caretStyle.font_index, textStyle.font_index);
    EXPECT_EQ(caretStyle.point_size, textStyle.point_size);
    quire_font_info textFont{};
    quire_font_info caretFont{};
    quire_font_info fontMask{};
    quire_get_font_info(read, text, false, &textFont, &fontMask);
    quire_get_font_info(read, nullptr, false, &caretFont, &fontMask);
    // Compares the whole array and not just the name's characters; both structures start zeroed,
    // so unused bytes don't differ by chance.
    EXPECT_EQ(std::memcmp(caretFont.name, textFont.name, sizeof caretFont.name), 0);

    // The null range applies the change to the caret, which must create a usable insertion style:
    // an index inside the table and no longer kQuireNoRecord.
    quire_set_style_flags(read, nullptr, ~0u, 1, 0);
    {
        StLockedDocument d(read);
        EXPECT_NE(d->insertion_style, kQuireNoRecord);
        EXPECT_LT(d->insertion_style, quire_get_memory_count(d->style_table));
    }
    quire_insert_text(read, "d", 1, 3, kQuireDataInsert, 0, 0);
    EXPECT_EQ(quire_get_text_size(read), 4);
    quire_dispose_document(read);
}

// A stored use count may leave out the terminator's use, which the engine
// counts and moves when the last run changes: read, the record keeps a use
// for every run naming it, so a deletion to the end of the text leaves the
// style of the text before it alone.
TEST_F(QuireKeyedStreamsTest, UsesReadShortOfTheTerminatorsAreRaisedToIt)
{
    quire_document_ref written = quire_new_default_document(&mGlobals);
    quire_insert_text(written, "aaabbbcccddd", 12, 0, kQuireDataInsert, 0, 0);
    const std::int32_t first[2] = {0, 3};
    const std::int32_t last[2] = {9, 12};
    // Styling 0-3 and 9-12 alike gives runs at 0, 3 and 9 plus the terminator. The first, third
    // and terminator share one style record, which makes three uses.
    quire_set_style_flags(written, first, ~0u, 0x0100, 0);
    quire_set_style_flags(written, last, ~0u, 0x0100, 0);
    std::uint16_t bold = 0;
    {
        StLockedDocument d(written);
        const auto* runs = quire_records_of<quire_run>(d->style_runs);
        const std::int32_t count = quire_get_memory_count(d->style_runs);
        // The index is kept for use after the read, where the same style is expected at the same
        // place in the table.
        bold = runs[0].index;
        ASSERT_EQ(runs[count - 1].index, bold);
        // Its runs at 0 and 9 are counted; the terminator's use is not.
        quire_records_of<quire_style_info>(d->style_table)[bold].used_ctr = 2;
    }
    const QuireBytes stream = Save(written);
    quire_dispose_document(written);

    quire_document_ref read = quire_new_default_document(&mGlobals);
    ASSERT_EQ(Read(read, stream), 0);
    {
        StLockedDocument d(read);
        EXPECT_EQ(quire_records_of<quire_style_info>(d->style_table)[bold].used_ctr, 3);
    }
    const std::int32_t end[2] = {6, 12};
    // Deleting 6-12 removes the run at 9 and moves the terminator to the plain style, two uses
    // fewer. From 3 that leaves 1 for the run at 0; from the stored 2 it would reach 0 while that
    // run still named the record.
    quire_delete_text(read, end, 0);
    ASSERT_EQ(quire_get_text_size(read), 6);
    std::int32_t run[2] = {};
    // The first three characters must keep their flags as a run from 0 to 3, and offset 4 must
    // still be plain.
    EXPECT_EQ(quire_get_style_flags_at(read, 1, run), 0x0100u);
    EXPECT_EQ(run[0], 0);
    EXPECT_EQ(run[1], 3);
    EXPECT_EQ(quire_get_style_flags_at(read, 4, run), 0u);
    quire_dispose_document(read);
}

} // namespace
