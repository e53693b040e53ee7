/*
 * Saves documents as streams of keyed records and checks what comes back when such streams are
 * read, including records in older layouts and streams with damaged bytes. Fill gives a document
 * known contents, Save turns it into bytes, and Read puts those bytes into a second document from
 * Fresh, which ExpectSameDocument or ExpectConsistent then examines. For layouts that are no
 * longer written, Packed, Record and Settings build the bytes by hand, to be set between the
 * header record and the end record. The documents share the fixture's globals, so a setting or
 * handler changed there also affects later saves and reads in the same test.
 */
#include "QuireKeyedTestSupport.h"

#include "QuireConvenience.h"
#include "QuireDefaultKeys.h"
#include "QuireDeletion.h"
#include "QuireDocuments.h"
#include "QuireEmbedIdentifiers.h"
#include "QuireExclusionAnchor.h"
#include "QuireFailure.h"
#include "QuireGeometry.h"
#include "QuireLink.h"
#include "QuireLinks.h"
#include "QuirePacking.h"
#include "QuireRecords.h"
#include "QuireRuns.h"
#include "QuireScraps.h"
#include "QuireSelectionRecord.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <set>
#include <utility>

namespace {

// Records of a table as a vector, for comparing tables field by field.
template <typename Record> std::vector<Record> Table(quire_memory_ref ref)
{
    // The records are copied into the vector, so it stays usable after the document's lock is gone
    // or the table has moved. Refs inside the records are copied as refs and still point at the
    // document's own memory.
    const auto* first = quire_records_of<Record>(ref);
    return {first, first + quire_get_memory_count(ref)};
}

std::vector<quire_rect> ShapeRectsOf(quire_shape shape)
{
    // A shape's memory is read as a plain row of rects. The tests that look for a rect given to
    // quire_set_shape_rect find it at index 1, not at 0.
    return Table<quire_rect>(shape);
}

// Owns one document made before each test and a list of further ones made on demand. TearDown
// disposes of both, so a test must not dispose of a document it got from here, or it would go
// twice.
class QuireKeyRecordsTest : public QuireKeyedFixture
{
protected:
    void SetUp() override { mDocument = quire_new_default_document(&mGlobals); }
    void TearDown() override
    {
        for (quire_document_ref d : mOthers)
            quire_dispose_document(d);
        quire_dispose_document(mDocument);
    }

    quire_document_ref Fresh()
    {
        // The ref is returned by value, so it stays good when later calls make the vector grow.
        mOthers.push_back(quire_new_default_document(&mGlobals));
        return mOthers.back();
    }

    // Three styles, two paragraphs and two fonts over text in three blocks,
    // with areas, a selection range and doc info set.
    void Fill(quire_document_ref document)
    {
        // The three lengths add up to the text: 17 for the first line with its return, 5 for the
        // second and 13 for the third, 35 in all. The run offsets below rest on that total.
        SetText(document, "INT. HOUSE - DAY\rJOHN\rHello there.\r", {17, 5, 13});
        StLockedDocument d(document);
        // This is a copy, taken before the count changes, so the loop does not depend on where the
        // resized table keeps its records.
        quire_style_info style = quire_records_of<quire_style_info>(d->style_table)[0];
        quire_set_memory_count(d->style_table, 3);
        for (int i = 0; i < 3; ++i) {
            quire_style_info s = style;
            // The size sits in the upper 16 bits, so the three styles get 12, 13 and 14 there and
            // differ from each other in more than their colour.
            s.point_size = (12 + i) << 16;
            s.styles[kQuireBold] = static_cast<std::int16_t>(i == 1 ? -1 : 0);
            s.fg_color[0] = static_cast<std::uint16_t>(0xFFFF - i);
            // Gives 0, 1, 0. Each index must name one of the two fonts stored further down.
            s.font_index = static_cast<std::int16_t>(i % 2);
            s.style_sheet_id = -i;
            s.small_caps_style = i;
            // Neighbouring elements get different numbers, so a value read back into the wrong
            // place makes the styles unequal.
            s.words7[0] = 5;
            s.words7[1] = 6;
            s.words7[3] = 8;
            s.longs24[1] = 77;
            s.longs24_tail[2] = 99;
            s.named_style_index = i;
            // One run names each style. Style 0 gets a second use below, for the terminator.
            s.used_ctr = 1;
            QuireTestInitStyle(document, &s, nullptr);
            quire_records_of<quire_style_info>(d->style_table)[i] = s;
        }
        par_info par = quire_records_of<par_info>(d->par_table)[0];
        quire_set_memory_count(d->par_table, 2);
        for (int i = 0; i < 2; ++i) {
            par_info p = par;
            // Paragraph 0 gets no indent and one tab, paragraph 1 an indent of 72 and two tabs, so
            // the records differ in length once their tabs are written.
            p.indents.left_indent = 72 * i;
            p.num_tabs = static_cast<std::uint16_t>(i + 1);
            p.tabs[0] = tab_stop{1, 2, 3, 4};
            if (i == 1)
                p.tabs[1] = tab_stop{5, 6, 7, -8};
            // The number needs 17 bits; kept in a short it would come back as 0x2345.
            p.style_sheet_id = 0x12345;
            p.outline_level = static_cast<std::int16_t>(i);
            p.used_ctr = 1;
            quire_records_of<par_info>(d->par_table)[i] = p;
        }
        // Fonts as reading leaves them: no transient flags, a language.
        quire_font_info font = quire_records_of<quire_font_info>(d->font_table)[0];
        font.font_flags = 0;
        font.language = 3;
        quire_set_memory_count(d->font_table, 2);
        d->hooks.normalize_font(document, &font);
        quire_records_of<quire_font_info>(d->font_table)[0] = font;
        // The name is a length byte of 7 followed by seven letters, 8 bytes in all. The literal is
        // split because C is a hexadecimal digit and would otherwise be taken into the escape. The
        // rest of the record carries over from the first font.
        std::memcpy(font.name,
                    "\x07"
                    "Courier",
                    8);
        d->hooks.normalize_font(document, &font);
        quire_records_of<quire_font_info>(d->font_table)[1] = font;

        quire_set_memory_count(d->style_runs, 4);
        auto* runs = quire_records_of<quire_run>(d->style_runs);
        // Each run is an offset and the index of the record that holds from there on. The first
        // style covers 0 to 5, the second 5 to 17, the third the rest. The last run only closes
        // the list, at 35 + 2 = 37, the text size plus the terminator pad. Runs need not start
        // where a block does: 5 lies inside the first block.
        runs[0] = {0, 0};
        runs[1] = {5, 1};
        runs[2] = {17, 2};
        runs[3] = {37, 0};
        // The terminator holds a use of its record, as the engine counts it.
        quire_records_of<quire_style_info>(d->style_table)[0].used_ctr = 2;
        quire_set_memory_count(d->par_runs, 3);
        runs = quire_records_of<quire_run>(d->par_runs);
        // The first paragraph record covers the first line up to 17, the second the two lines
        // after it, and the closing run stands at 37 as in the style runs.
        runs[0] = {0, 0};
        runs[1] = {17, 1};
        runs[2] = {37, 0};

        const quire_rect page{0, 0, 720, 540};
        quire_set_shape_rect(d->page_area, &page);
        const quire_rect exclude{100, 100, 200, 200};
        quire_set_shape_rect(d->exclude_area, &exclude);

        // A count of 1 means one range, which takes two records: its start at offset 3 and its end
        // at offset 9. An insertion point has a count of 0 and uses the first record alone.
        d->selection_count = 1;
        auto* sel = quire_records_of<quire_selection_record>(d->selections);
        sel[0] = quire_selection_record{3, 0, 4, 10, 20, 1, 0, 0, 7, 8};
        sel[1] = quire_selection_record{9, 5, 9, 30, 40, 2, 2, 0, 9, 10};

        // Links, one with a name too long for its record, then the marker.
        quire_set_memory_count(d->source_links, 3);
        auto* links = quire_records_of<quire_link>(d->source_links);
        links[0] = quire_link{};
        links[0].start = 5;
        links[0].end = 9;
        std::strcpy(links[0].name, "scene");
        links[0].state_styles[1] = 2;
        links[1] = quire_link{};
        links[1].start = 17;
        links[1].end = 21;
        // The 70 letters and their closing zero make the 71 bytes stored in memory of their own,
        // while the link's name field stays as it was initialised. ExpectSameDocument compares
        // both places.
        const std::string long_name(70, 'n');
        links[1].long_name =
            quire_new_memory_from_bytes(d->globals->memory_globals, long_name.c_str(), 1, 71);
        links[2] = quire_link{};
        // The marker starts and ends at 37, the same offset as the terminators of the runs. It
        // gets the default procedure too, since the comparison checks the procedure of each link
        // in the table.
        links[2].start = links[2].end = 37;
        for (std::int32_t i = 0; i < 3; ++i)
            links[i].procedure = quire_default_source_link_proc;

        quire_set_memory_count(d->exclusion_anchors, 1);
        quire_records_of<quire_exclusion_anchor>(d->exclusion_anchors)[0] = {17, 1};
        quire_set_memory_count(d->exclusion_values, 1);
        quire_records_of<std::int32_t>(d->exclusion_values)[0] = 42;
        quire_set_memory_count(d->page_values, 1);
        quire_records_of<std::int32_t>(d->page_values)[0] = -7;
        // One record of 8 bytes holds two 32-bit numbers, the start and the end of a range. Only
        // the end is set here, to 5.
        d->copied_ranges = quire_new_memory(d->globals->memory_globals, 8, 1, 4, true);
        quire_records_of<std::int32_t>(d->copied_ranges)[1] = 5;
        quire_set_memory_count(d->named_styles, 1);
        std::uint8_t* named = quire_memory_data(d->named_styles);
        // The record is cleared as a whole because the round trip compares the entire memory,
        // including the bytes behind the end of the name.
        std::memset(named, 0, 68);
        std::strcpy(reinterpret_cast<char*>(named), "Scene Heading");
        named[64] = 1;
        named[66] = 2;

        d->doc_info.flags = 0x41;
        d->doc_info.f12 = quire_rect{1, 2, 3, 4};
        d->doc_info.f35[9][1] = -9;
        d->doc_info.f39[6] = 39;
        d->doc_info.f19 = 200;
        // The same resolution goes in both halves. A read scales distances when the stored
        // resolution differs from the device's, and the round trip expects the indents and tabs to
        // come back unscaled.
        d->resolution = (72 << 16) | 72;
        d->tab_base = -1;
        d->requested_scale = 0;
        d->scroll_position = quire_point{12, 0};
    }

    quire_document_ref mDocument = nullptr;
    // Documents handed out by Fresh, kept here until TearDown disposes of them.
    std::vector<quire_document_ref> mOthers;
};

// Every table and setting a round trip must keep.
void ExpectSameDocument(quire_document_ref a_ref, quire_document_ref b_ref)
{
    // Both documents stay locked until the function returns. A failed ASSERT leaves only this
    // function, so the calling test goes on after it; the ASSERTs on sizes are there to keep the
    // loops from indexing past the shorter table.
    StLockedDocument a(a_ref);
    StLockedDocument b(b_ref);
    EXPECT_EQ(a->text_size, b->text_size);
    const auto blocks_a = Table<quire_text_block>(a->text_blocks);
    const auto blocks_b = Table<quire_text_block>(b->text_blocks);
    ASSERT_EQ(blocks_a.size(), blocks_b.size());
    for (std::size_t i = 0; i < blocks_a.size(); ++i) {
        EXPECT_EQ(blocks_a[i].start, blocks_b[i].start);
        EXPECT_EQ(blocks_a[i].end, blocks_b[i].end);
        // The two documents hold their text in different memory, so the contents are compared, not
        // the refs.
        EXPECT_TRUE(quire_equal_memory(blocks_a[i].text, blocks_b[i].text)) << i;
    }
    EXPECT_EQ(Table<quire_run>(a->style_runs), Table<quire_run>(b->style_runs));
    EXPECT_EQ(Table<quire_run>(a->par_runs), Table<quire_run>(b->par_runs));
    const auto styles_a = Table<quire_style_info>(a->style_table);
    const auto styles_b = Table<quire_style_info>(b->style_table);
    ASSERT_EQ(styles_a.size(), styles_b.size());
    for (std::size_t i = 0; i < styles_a.size(); ++i) {
        // The read leaves the platform's face bits to the style procedure.
        quire_style_identity x = styles_a[i];
        quire_style_identity y = styles_b[i];
        x.face_bits = y.face_bits = 0;
        x.long15 = y.long15 = 0;
        EXPECT_TRUE(x == y) << "style " << i;
        EXPECT_EQ(styles_a[i].used_ctr, styles_b[i].used_ctr);
    }
    const auto pars_a = Table<par_info>(a->par_table);
    const auto pars_b = Table<par_info>(b->par_table);
    ASSERT_EQ(pars_a.size(), pars_b.size());
    for (std::size_t i = 0; i < pars_a.size(); ++i)
        EXPECT_TRUE(static_cast<const par_identity&>(pars_a[i]) ==
                    static_cast<const par_identity&>(pars_b[i]))
            << "paragraph " << i;
    EXPECT_EQ(Table<quire_font_info>(a->font_table), Table<quire_font_info>(b->font_table));
    EXPECT_EQ(ShapeRectsOf(a->page_area), ShapeRectsOf(b->page_area));
    EXPECT_EQ(ShapeRectsOf(a->exclude_area), ShapeRectsOf(b->exclude_area));
    EXPECT_EQ(a->selection_count, b->selection_count);
    // One range is two records, so a count of 1 compares records 0 and 1. With a count of 0
    // nothing is compared here.
    for (int i = 0; i < 2 * a->selection_count; ++i) {
        const auto& x = quire_records_of<quire_selection_record>(a->selections)[i];
        const auto& y = quire_records_of<quire_selection_record>(b->selections)[i];
        EXPECT_EQ(x.offset, y.offset);
        EXPECT_EQ(x.unit_end, y.unit_end);
        EXPECT_EQ(x.hit_h, y.hit_h);
        EXPECT_EQ(x.remembered_distance, y.remembered_distance);
        // Reading without line records marks the selection for re-location.
        EXPECT_EQ(x.flags | kQuireSelectionStale, y.flags);
    }
    // The comparison stops in front of f36, because that array holds refs, whose values differ
    // between two documents even when the memory they name has the same content. Of the fields
    // behind it, one element of f39 is checked on its own.
    EXPECT_EQ(std::memcmp(&a->doc_info, &b->doc_info, offsetof(quire_doc_info, f36)), 0);
    EXPECT_EQ(a->doc_info.f39[6], b->doc_info.f39[6]);
    EXPECT_EQ(a->tab_base, b->tab_base);
    const auto links_a = Table<quire_link>(a->source_links);
    const auto links_b = Table<quire_link>(b->source_links);
    ASSERT_EQ(links_a.size(), links_b.size());
    for (std::size_t i = 0; i < links_a.size(); ++i) {
        EXPECT_EQ(links_a[i].start, links_b[i].start);
        EXPECT_EQ(links_a[i].end, links_b[i].end);
        EXPECT_STREQ(links_a[i].name, links_b[i].name);
        EXPECT_EQ(links_a[i].state_styles[1], links_b[i].state_styles[1]);
        EXPECT_EQ(links_b[i].procedure, quire_default_source_link_proc);
        // First both links must agree on whether there is a long name at all; the contents are
        // compared only where the written link has one.
        EXPECT_EQ(links_a[i].long_name == nullptr, links_b[i].long_name == nullptr);
        if (links_a[i].long_name) {
            EXPECT_TRUE(quire_equal_memory(links_a[i].long_name, links_b[i].long_name));
        }
    }
    // The anchors are viewed as runs here, which gives them the comparison and the printing that
    // runs have.
    EXPECT_EQ(Table<quire_run>(a->exclusion_anchors), Table<quire_run>(b->exclusion_anchors));
    EXPECT_EQ(Table<std::int32_t>(a->exclusion_values), Table<std::int32_t>(b->exclusion_values));
    EXPECT_EQ(Table<std::int32_t>(a->page_values), Table<std::int32_t>(b->page_values));
    // Fill made this memory itself and put it in the document, so the read has to create one as
    // well before there is a content to compare.
    ASSERT_NE(b->copied_ranges, nullptr);
    EXPECT_TRUE(quire_equal_memory(a->copied_ranges, b->copied_ranges));
    EXPECT_TRUE(quire_equal_memory(a->named_styles, b->named_styles));
    EXPECT_EQ(a->resolution, b->resolution);
}

TEST_F(QuireKeyRecordsTest, ADocumentRoundTripsThroughMemory)
{
    Fill(mDocument);
    const QuireBytes stream = Save(mDocument);
    quire_document_ref copy = Fresh();
    const quire_rect vis{5, 5, 50, 50};
    // The copy gets a vis area of its own before the read, so that the check below can tell a kept
    // area from one taken out of the stream. The temporary lock lasts until the end of this
    // statement.
    quire_set_shape_rect(StLockedDocument(copy)->vis_area, &vis);
    ASSERT_EQ(Read(copy, stream), 0);
    ExpectSameDocument(mDocument, copy);
    // The vis area is the reading document's own.
    EXPECT_EQ(ShapeRectsOf(StLockedDocument(copy)->vis_area)[1], vis);
    // The read must give back each lock it takes on a table; one left over would show as a count
    // above 0.
    EXPECT_EQ(quire_get_lock_count(StLockedDocument(copy)->style_table), 0);
}

TEST_F(QuireKeyRecordsTest, ADocumentRoundTripsThroughAFile)
{
    Fill(mDocument);
    // The file has no name to clean up and disappears when it is closed.
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    // The memory holds the FILE pointer itself, not the file's content. That is how the file
    // procedures get at the stream, so this ref has to live until the last read, and disposing of
    // it does not close the file.
    quire_memory_ref file_ref = quire_new_memory_from_bytes(&mMemory, &file, sizeof file, 1);
    std::int32_t position = 0;
    // No procedure given: every entry's default file procedures.
    ASSERT_EQ(quire_save_document(mDocument, &position, nullptr, 0, nullptr, file_ref, 0), 0);
    // Saving does not end the stream. The end record is written by this call, which goes on from
    // the position the save left and needs the output procedure named.
    ASSERT_EQ(quire_terminate_save(mDocument, &position, quire_file_output, file_ref), 0);
    std::fflush(file);

    std::rewind(file);
    // The header record takes the first 26 bytes of the stream; the tests that cut records out of
    // a stream count from there.
    QuireBytes start(26);
    ASSERT_EQ(std::fread(start.data(), 1, 26, file), 26u);
    EXPECT_EQ(start, QuireHeaderRecord());

    quire_document_ref copy = Fresh();
    // The check above left the file standing at byte 26, but the read has to begin with the
    // header, so the position goes back to 0.
    position = 0;
    ASSERT_EQ(quire_read_document(copy, &position, nullptr, 0, nullptr, file_ref), 0);
    ExpectSameDocument(mDocument, copy);
    std::int32_t size = 0;
    quire_file_size(file, &size);
    // The position has moved past the end record to the last byte, so the read has used up the
    // whole file.
    EXPECT_EQ(position, size);
    std::fclose(file);
    quire_dispose_memory(file_ref);
}

TEST_F(QuireKeyRecordsTest, AnEmptyBlockWritesNoTextRecord)
{
    // Asks for the blocks and the text only, so the stream has nothing else between its header and
    // its end.
    const std::int16_t keys[] = {1, 2};
    const QuireBytes stream = Save(mDocument, keys, 2);
    // Key 1 is there; no record of key 2 follows it.
    const QuireBytes blocks(stream.begin() + 26, stream.end() - 26);
    ASSERT_FALSE(blocks.empty());
    EXPECT_EQ(QuireBytes(blocks.begin(), blocks.begin() + 4), QuireText("0001"));
    // A record header is 20 hexadecimal characters: 4 for the key, 8 for the length of the data, 8
    // for a value. The length is read from characters 4 to 12, and header plus data must account
    // for all that is left. A text record behind it would make the total larger.
    const std::int32_t length =
        std::stoi(std::string(blocks.begin() + 4, blocks.begin() + 12), nullptr, 16);
    EXPECT_EQ(static_cast<std::int32_t>(blocks.size()), 20 + length);
}

TEST_F(QuireKeyRecordsTest, TextRecordsCarryEachBlocksBytesAtItsOffset)
{
    // Splits six letters into blocks of 4 and 2, so the second block starts at offset 4.
    SetText(mDocument, "abcdef", {4, 2});
    const std::int16_t keys[] = {2};
    // The first record has 3 + 4 + 1 = 8 bytes of data: the item's lead-in, the letters and the
    // closing byte. The second has 3 + 2 + 1 = 6. The value in each header is the offset of the
    // block, 0 and then 4, which tells the reader where the bytes belong.
    EXPECT_EQ(QuireShow(Save(mDocument, keys, 1)),
              QuireShow(QuireHeaderRecord() + QuireRecordHeader("0002", "00000008", "00000000") +
                        QuireBytes({0x00, '4', ','}) + QuireText("abcd") + QuireBytes({0x03}) +
                        QuireRecordHeader("0002", "00000006", "00000004") +
                        QuireBytes({0x00, '2', ','}) + QuireText("ef") + QuireBytes({0x03}) +
                        QuireEndRecord()));
}

TEST_F(QuireKeyRecordsTest, AnInsertionPointWritesOneSelectionRecord)
{
    {
        StLockedDocument d(mDocument);
        d->selection_count = 0;
        quire_records_of<quire_selection_record>(d->selections)[0] =
            quire_selection_record{0, 0, 0, 1, 2, 0, 0, 0, 0, 0};
    }
    // Key 12 is 000C in the header. The 14 data bytes make the length 0000000E, and the value 1
    // counts the one selection record, although the document's selection count is 0.
    const std::int16_t keys[] = {12};
    // offset, unit start and end, hit v and h, piece index, two distances, flags.
    const QuireBytes record = QuireRecordHeader("000C", "0000000E", "00000001") +
                              QuireBytes({0x02, '0', 0x82, 0x82, 0x02, '1', 0x02, '2', 0x01, '0',
                                          0x82, 0x82, 0x81, 0x03});
    const QuireBytes stream = Save(mDocument, keys, 1);
    EXPECT_EQ(QuireShow(stream), QuireShow(QuireHeaderRecord() + record + QuireEndRecord()));
    quire_document_ref copy = Fresh();
    ASSERT_EQ(Read(copy, stream), 0);
    StLockedDocument d(copy);
    // The single stored record must not turn into a range: the count stays 0 and the record's hit
    // point is kept.
    EXPECT_EQ(d->selection_count, 0);
    EXPECT_EQ(quire_records_of<quire_selection_record>(d->selections)[0].hit_h, 2);
}

TEST_F(QuireKeyRecordsTest, AStyleMarkedNotToSaveIsLeftOutOfTheCount)
{
    Fill(mDocument);
    {
        StLockedDocument d(mDocument);
        // The flag takes the middle one of the three styles out, so a count copied from the table
        // would say 3.
        quire_records_of<quire_style_info>(d->style_table)[1].style_flags |= 0x80000;
    }
    const std::int16_t keys[] = {6};
    const QuireBytes stream = Save(mDocument, keys, 1);
    // The header's value counts the two styles written.
    EXPECT_EQ(QuireBytes(stream.begin() + 26, stream.begin() + 46),
              QuireText("0006") + QuireBytes(stream.begin() + 30, stream.begin() + 38) +
                  QuireText("00000002"));
}

// Packs one record's data with the packing functions, for streams of older
// versions that this system no longer writes.
QuireBytes Packed(const std::function<void(quire_unpack_walker*)>& write,
                  quire_memory_globals* memory)
{
    // Starts as one-byte records with a count of 0; the walker makes it grow as numbers are
    // packed.
    quire_memory_ref buffer = quire_new_memory(memory, 1, 0, 0, true);
    quire_unpack_walker w;
    quire_init_unpack(&w, buffer, 0);
    write(&w);
    // Packing has to be ended before the size is asked for, and the bytes are copied out before
    // the buffer is disposed of.
    quire_end_pack(&w);
    const std::uint8_t* data = quire_memory_data(buffer);
    QuireBytes bytes(data, data + quire_get_memory_byte_size(buffer));
    quire_dispose_memory(buffer);
    return bytes;
}

// Puts a record header in front of the data. The key must be exactly four characters, for the
// buffer has room for 4 + 8 + 8 and the closing zero. Key 0006 with value 1 and 90 bytes of data
// gives 00060000005A00000001. The casts make a negative value come out as eight digits too.
QuireBytes Record(const char* key, std::int32_t value, const QuireBytes& data)
{
    char header[21];
    std::snprintf(header, sizeof header, "%s%08X%08X", key, static_cast<unsigned>(data.size()),
                  static_cast<unsigned>(value));
    return QuireText(header) + data;
}

// A key-0 record of the given stored version: nothing but the version.
QuireBytes Settings(std::int32_t version, quire_memory_globals* memory)
{
    // The version decides how later records are read, so the tests put this record directly behind
    // the header. The second number is the same one that the test of old font tables expects as a
    // language.
    return Record("0000", 0,
                  Packed(
                      [&](quire_unpack_walker* w) {
                          quire_pack_num(w, 2, version);
                          quire_pack_num(w, 2, 0x10000001);
                      },
                      memory));
}

TEST_F(QuireKeyRecordsTest, AnOlderStyleRecordReadsItsFaceBitsAfterTheColours)
{
    // The value 1 announces one style. Its numbers follow in the order the reader takes them, so
    // one number too many or too few would shift each field after it.
    const QuireBytes styles =
        Record("0006", 1,
               Packed(
                   [](quire_unpack_walker* w) {
                       quire_pack_num(w, 1, 0);    // insertion style
                       quire_pack_num(w, 1, 0);    // font index
                       for (int i = 0; i < 6; ++i) // char bytes .. shift unit
                           quire_pack_num(w, 1, i);
                       quire_pack_num(w, 2, 0x11); // style flags
                       quire_pack_num(w, 2, 0);    // sheet id
                       // The colours run from 0x100 to 0x107, so the fourth number, 0x103, must
                       // end up in fg_color[3].
                       for (int i = 0; i < 8; ++i) // two colours
                           quire_pack_num(w, 1, 0x100 + i);
                       quire_pack_num(w, 2, 0xFACE); // face bits
                       // These are 1000 to 1010. The eleventh, 1010, is the one that longs22[0]
                       // must hold.
                       for (int i = 0; i < 11; ++i)  // field 16 .. first of field 22
                           quire_pack_num(w, 2, 1000 + i);
                       quire_pack_num(w, 2, 0x44);   // replaces the style flags
                       quire_pack_num(w, 2, 0x1234); // embed refcon
                       quire_pack_num(w, 2, 3);      // used
                       for (int i = 0; i < 8; ++i)   // field 24 and the embed identifier
                           quire_pack_num(w, 2, 0);
                       for (int i = 0; i < 32; ++i) // styles
                           quire_pack_num(w, 1, i == 2 ? -1 : 0);
                       quire_pack_num(w, 2, 7);      // small caps style
                       // The reader has to leave this number alone for such a version: long23 and
                       // named_style_index are both expected to be 0 afterwards.
                       quire_pack_num(w, 2, 0x5555); // not a field of this version
                   },
                   &mMemory));
    // A key-24 handler sees the records before the end of reading resets
    // the platform's face bits.
    static std::uint32_t seen_face = 0;
    // The lambda captures nothing, so it can be passed as a plain procedure. It can still reach
    // seen_face, because a static variable needs no capture.
    quire_set_handler(
        &mGlobals, kQuireTranslateKey,
        [](quire_document_ref, std::int16_t, quire_memory_ref, std::int32_t*, void* extra,
           std::int32_t*) -> std::int16_t {
            const auto* notice = static_cast<quire_translate_notice*>(extra);
            // The notice's record is treated as a style only under this verb, so the cast has to
            // wait for the check.
            if (notice->verb == kQuireTranslateStyle)
                seen_face = static_cast<quire_style_info*>(notice->record)->face_bits;
            return 1;
        },
        nullptr, nullptr, nullptr);
    ASSERT_EQ(Read(mDocument,
                   QuireHeaderRecord() + Settings(0x1000A, &mMemory) + styles + QuireEndRecord()),
              0);
    EXPECT_EQ(seen_face, 0xFACEu);
    StLockedDocument d(mDocument);
    ASSERT_EQ(quire_get_memory_count(d->style_table), 1);
    const quire_style_info& s = quire_records_of<quire_style_info>(d->style_table)[0];
    // The later number wins: the flags were first packed as 0x11 and then again as 0x44.
    EXPECT_EQ(s.style_flags, 0x44u);
    EXPECT_EQ(s.fg_color[3], 0x103);
    EXPECT_EQ(s.longs22[0], 1010);
    EXPECT_EQ(s.longs22[1], 0);
    EXPECT_EQ(s.embed_refcon, 0x1234);
    EXPECT_EQ(s.styles[2], -1);
    EXPECT_EQ(s.small_caps_style, 7);
    EXPECT_EQ(s.long23, 0);
    EXPECT_EQ(s.named_style_index, 0);
    // Raised by one before version 0x10011.
    EXPECT_EQ(s.used_ctr, 4);
}

TEST_F(QuireKeyRecordsTest, TabsBeyondThirtyTwoAreReadAndDropped)
{
    // Packs one paragraph record in the order it is read. The number of tabs sets its length, and
    // the marker goes to the user variable, which shows whether the reader stood at the right item
    // when it began the record.
    auto paragraph = [](quire_unpack_walker* w, int tabs, int marker) {
        for (int i = 0; i < 3; ++i)
            quire_pack_num(w, 1, 0);
        for (int i = 0; i < 7 + 8; ++i)
            quire_pack_num(w, 2, 0);
        quire_pack_num(w, 1, 0);      // outline level
        quire_pack_num(w, 2, marker); // user var
        quire_pack_num(w, 2, 1);      // used
        for (int i = 0; i < 8; ++i)
            quire_pack_num(w, 2, 0);
        // The count is written as given, so the first record below announces 40 tabs although a
        // paragraph keeps at most 32.
        quire_pack_num(w, 1, tabs);
        for (int t = 0; t < tabs; ++t) {
            quire_pack_num(w, 2, 1);
            // The second of a tab's four numbers is its position, 100 plus the tab's index. The
            // last tab kept, number 31, is therefore at 131.
            quire_pack_num(w, 2, 100 + t);
            quire_pack_num(w, 2, 0);
            quire_pack_num(w, 2, t);
        }
        quire_pack_num(w, 2, 36);
        quire_pack_num(w, 1, 0);
        quire_pack_num(w, 2, 0);
        for (int i = 0; i < 3; ++i)
            quire_pack_num(w, 1, 0);
        quire_pack_num(w, 2, 0);
    };
    const QuireBytes pars = Record("0007", 2,
                                   Packed(
                                       [&](quire_unpack_walker* w) {
                                           // Eight tabs of four numbers, 32 items, have to be read
                                           // past and thrown away. If they were left in place, the
                                           // fields behind the tabs and the second paragraph would
                                           // start at the wrong item.
                                           paragraph(w, 40, 111);
                                           paragraph(w, 1, 222);
                                       },
                                       &mMemory));
    ASSERT_EQ(Read(mDocument,
                   QuireHeaderRecord() + Settings(0x20001, &mMemory) + pars + QuireEndRecord()),
              0);
    StLockedDocument d(mDocument);
    ASSERT_EQ(quire_get_memory_count(d->par_table), 2);
    const par_info& first = quire_records_of<par_info>(d->par_table)[0];
    const par_info& second = quire_records_of<par_info>(d->par_table)[1];
    EXPECT_EQ(first.num_tabs, 32);
    EXPECT_EQ(first.tabs[31].position, 131);
    EXPECT_EQ(first.user_var.refcon, 111);
    // This field is packed behind the tabs, so 36 shows that the dropped ones were read to their
    // end.
    EXPECT_EQ(first.def_tab_space, 36);
    // The second record starts where the first ended.
    EXPECT_EQ(second.user_var.refcon, 222);
    EXPECT_EQ(second.num_tabs, 1);
    EXPECT_EQ(second.tabs[0].position, 100);
}

TEST_F(QuireKeyRecordsTest, AFontTableOlderThan0x100HasTheDefaultLanguage)
{
    const QuireBytes fonts = Record(
        "0008", 2,
        Packed(
            [](quire_unpack_walker* w) {
                // The second literal is split for the same reason as in Fill: its first letter
                // would be taken as part of the hexadecimal escape.
                for (const char* name : {"\x05Times", "\x07"
                                                      "Courier"}) {
                    std::uint8_t field[64] = {};
                    // strlen works here because the length byte in front is not zero; it gives 6
                    // and 8. The field was cleared, so no closing zero has to be copied.
                    std::memcpy(field, name, std::strlen(name));
                    quire_pack_bytes(w, field, 64);
                    quire_pack_num(w, 1, 0x0002); // flags, with the bit the old version clears
                    quire_pack_num(w, 1, 0);
                    quire_pack_num(w, 1, 0);
                    quire_pack_num(w, 1, 9);     // first short of field 6, dropped
                    quire_pack_num(w, 2, 0x1FF); // field 8
                    quire_pack_num(w, 2, 0);     // refcon
                    for (int i = 0; i < 8; ++i)
                        quire_pack_num(w, 2, 0);
                }
            },
            &mMemory));
    // 0xFF is the last version before 0x100, the one at which the layout with a language begins.
    ASSERT_EQ(
        Read(mDocument, QuireHeaderRecord() + Settings(0xFF, &mMemory) + fonts + QuireEndRecord()),
        0);
    StLockedDocument d(mDocument);
    ASSERT_EQ(quire_get_memory_count(d->font_table), 2);
    for (const quire_font_info& f : Table<quire_font_info>(d->font_table)) {
        EXPECT_EQ(f.language, 0x10000001);
        EXPECT_EQ(f.script, 0);
        EXPECT_EQ(f.font_flags & 0x2, 0);
        EXPECT_EQ(f.words6[0], 0);
        // Field 8 keeps its low byte only for such a language.
        EXPECT_EQ(f.long8, 0xFF);
        EXPECT_EQ(f.font_flags & 0x100, 0);
    }
    // The second name shows that the first font's record was read to its exact end.
    EXPECT_EQ(std::memcmp(quire_records_of<quire_font_info>(d->font_table)[1].name,
                          "\x07"
                          "Courier",
                          8),
              0);
}

TEST_F(QuireKeyRecordsTest, ChangedEngineSettingsAreAcceptedByDefault)
{
    Fill(mDocument);
    QuireBytes stream = Save(mDocument);
    // The control code is changed for one save only and put back at once, so that both reads below
    // meet a stream that differs from the globals they run with.
    mGlobals.control_codes[kQuireTabCode] = 0x0B;
    const QuireBytes changed = Save(mDocument);
    mGlobals.control_codes[kQuireTabCode] = '\t';
    // Makes sure the setting does reach the stream; otherwise the reads below would prove nothing.
    EXPECT_NE(stream, changed);
    quire_document_ref copy = Fresh();
    EXPECT_EQ(Read(copy, changed), 0);
    // Without key 22 the difference is still no error.
    quire_document_ref other = Fresh();
    const std::int16_t keys[] = {0, 19};
    EXPECT_EQ(Read(other, changed, nullptr, keys, 2), 0);
    // The instance's own settings never change.
    EXPECT_EQ(mGlobals.control_codes[kQuireTabCode], '\t');
}

#ifndef NDEBUG
// NDEBUG switches assertions off, and the last save here is expected to die, so the test exists
// only in builds without it.
TEST_F(QuireKeyRecordsTest, DocInfoRefsMustBeFilledFromTheFirstOn)
{
    quire_memory_ref a = quire_new_memory_from_bytes(&mMemory, "ab", 1, 2);
    quire_memory_ref b = quire_new_memory_from_bytes(&mMemory, "cd", 1, 2);
    {
        StLockedDocument d(mDocument);
        // The document gets the test's own refs, not copies, which is why they are taken out again
        // at the end.
        d->doc_info.f36[0] = a;
        d->doc_info.f36[1] = b;
    }
    const std::int16_t keys[] = {15};
    // Leading refs round-trip.
    const QuireBytes stream = Save(mDocument, keys, 1);
    quire_document_ref copy = Fresh();
    ASSERT_EQ(Read(copy, stream), 0);
    {
        StLockedDocument d(copy);
        // The copy has memory of its own with the same content, so the comparison is by content
        // and not by ref.
        EXPECT_TRUE(quire_equal_memory(d->doc_info.f36[0], a));
        EXPECT_TRUE(quire_equal_memory(d->doc_info.f36[1], b));
        EXPECT_EQ(d->doc_info.f36[2], nullptr);
    }
    // A gap before a filled ref would shift it into the gap on reading.
    {
        StLockedDocument d(mDocument);
        d->doc_info.f36[0] = nullptr;
    }
    // The save runs in a child process and dies there; the test itself goes on with its document
    // as it was.
    EXPECT_DEATH(Save(mDocument, keys, 1), "doc-info refs");
    // Slot 0 was emptied above. Emptying this one too leaves no ref in the document to memory that
    // the next two lines dispose of.
    StLockedDocument(mDocument)->doc_info.f36[1] = nullptr;
    quire_dispose_memory(a);
    quire_dispose_memory(b);
}
#endif

// An embed record in the tests: a ref whose first long is its serial number.
std::int32_t TestEmbedIdentifier(quire_memory_ref embed)
{
    return *quire_records_of<std::int32_t>(embed);
}

// What a key-20 reader does with the identifiers: attaches the record to the
// styles that were stored with its identifier.
quire_memory_ref gReadEmbed = nullptr;

// Takes one identifier from the record and gives gReadEmbed to each style that was stored with it.
// It is called with fixed parameters, so the record to attach comes through a global, which the
// test must set before it reads.
std::int16_t TestEmbedReader(quire_document_ref document, std::int16_t, quire_memory_ref data,
                             std::int32_t*, void*, std::int32_t*)
{
    quire_unpack_walker w;
    quire_init_unpack(&w, data, 0);
    const std::int32_t identifier = quire_unpack_num(&w);
    // Gives back the hold that unpacking took on the data; the identifier has already been copied
    // out.
    quire_unlock_memory(data);
    // The search resumes behind the last hit and ends with a negative result. With the styles
    // stored by the test below it finds 1, then 2, then nothing.
    for (std::int32_t i = quire_find_embed_identifier(document, identifier, 0); i >= 0;
         i = quire_find_embed_identifier(document, identifier, i + 1)) {
        StLockedDocument d(document);
        quire_records_of<quire_style_info>(d->style_table)[i].embed_ref = gReadEmbed;
        // Reports the style as served. A style whose identifier finds no record ends the read with
        // a null ref, as the plain copy below shows.
        quire_embed_identifier_matched(document, i);
    }
    return 1;
}

TEST_F(QuireKeyRecordsTest, EmbedRecordsAreStoredAsIdentifiersAndMatchedOnReading)
{
    Fill(mDocument);
    // From here on the engine asks this function for the number to store in place of the ref.
    quire_set_embed_identifier_proc(&mGlobals, TestEmbedIdentifier);
    const std::int32_t serial = quire_new_embed_serial(&mGlobals);
    EXPECT_EQ(serial, 1);
    // The embed's content is just its serial number, 1, in the first four bytes, where
    // TestEmbedIdentifier looks for it.
    quire_memory_ref embed = quire_new_memory_from_bytes(&mMemory, &serial, 4, 1);
    {
        StLockedDocument d(mDocument);
        auto* styles = quire_records_of<quire_style_info>(d->style_table);
        // Two styles share one embed, so the reader has to find more than the first match. Style 0
        // has none and must stay without.
        styles[1].embed_ref = embed;
        styles[1].embed_proc = reinterpret_cast<std::intptr_t>(&TestEmbedIdentifier);
        styles[2].embed_ref = embed;
    }
    const QuireBytes saved = Save(mDocument);
    // The stream's identifier is the serial number, as an item of its own.
    const std::string text(saved.begin(), saved.end());
    // Searches the stream for the raw bytes of the ref. An address means nothing to the document
    // that reads the stream, so it must not be in there.
    EXPECT_EQ(text.find(reinterpret_cast<const char*>(&embed), 0, sizeof embed), std::string::npos);

    // Without a key-20 record no style keeps a record.
    quire_document_ref plain = Fresh();
    ASSERT_EQ(Read(plain, saved), 0);
    // The vector is a copy, so the loop may go on after the temporary lock has been released.
    for (const quire_style_info& s :
         Table<quire_style_info>(StLockedDocument(plain)->style_table)) {
        EXPECT_EQ(s.embed_ref, nullptr);
        EXPECT_EQ(s.embed_proc, 0);
    }

    // With one, the styles stored with its identifier get it.
    const QuireBytes embed_record = Record(
        "0014", 0, Packed([](quire_unpack_walker* w) { quire_pack_num(w, 2, 1); }, &mMemory));
    // Cuts off the 26 bytes of the end record, so that the embed record can be added and the end
    // put back behind it. The embed record has to follow the styles, because its reader looks
    // through styles already read.
    QuireBytes with_embed(saved.begin(), saved.end() - 26);
    with_embed = with_embed + embed_record + QuireEndRecord();
    // The handler is installed only now, so the plain read above ran without one.
    quire_set_handler(&mGlobals, kQuireEmbedKey, TestEmbedReader, nullptr, nullptr, nullptr);
    gReadEmbed = quire_new_memory(&mMemory, 4, 1, 0, true);
    quire_document_ref copy = Fresh();
    ASSERT_EQ(Read(copy, with_embed), 0);
    const auto styles = Table<quire_style_info>(StLockedDocument(copy)->style_table);
    EXPECT_EQ(styles[0].embed_ref, nullptr);
    EXPECT_EQ(styles[1].embed_ref, gReadEmbed);
    EXPECT_EQ(styles[2].embed_ref, gReadEmbed);
    // The list of identifiers waiting for their record exists only during a read and must be gone
    // after it.
    EXPECT_EQ(mGlobals.pending_embed_ids, nullptr);
    // The refs are taken out of both documents before their memory is disposed of. Otherwise
    // TearDown would dispose of documents whose styles still name memory that is gone.
    for (quire_document_ref d : {mDocument, copy}) {
        StLockedDocument locked(d);
        for (std::int32_t i = 0; i < 3; ++i) {
            quire_records_of<quire_style_info>(locked->style_table)[i].embed_ref = nullptr;
            quire_records_of<quire_style_info>(locked->style_table)[i].embed_proc = 0;
        }
    }
    quire_dispose_memory(gReadEmbed);
    quire_dispose_memory(embed);
}

TEST_F(QuireKeyRecordsTest, EmbedSerialsSkipZeroAndMinusOne)
{
    // The next numbers after -2 would be -1 and 0. Both are passed over, which makes 1 the next
    // serial.
    mGlobals.embed_serial = -2;
    EXPECT_EQ(quire_new_embed_serial(&mGlobals), 1);
    // A missing embed has the identifier 0, so no real one may have it.
    EXPECT_EQ(quire_embed_identifier(&mGlobals, nullptr), 0);
}

// The live display states a reader drops (the caret's blink, the active
// state, an untouched drawing) do not reach the image: an unchanged
// document writes the same bytes whenever it is saved.
TEST_F(QuireKeyRecordsTest, TheCaretsBlinkAndOtherLiveDisplayStatesAreNotStored)
{
    Fill(mDocument);
    const std::uint32_t live = StLockedDocument(mDocument)->attributes;
    const QuireBytes still = Save(mDocument);
    // One bit is flipped at a time. The exclusive or changes it whether it was set or clear, so
    // the test does not depend on the state a new document starts in.
    for (const std::uint32_t state : {0x00010000u, 0x00040000u, 0x00200000u}) {
        StLockedDocument(mDocument)->attributes = live ^ state;
        EXPECT_TRUE(Save(mDocument) == still) << std::hex << state;
    }
    StLockedDocument(mDocument)->attributes = live;
}

TEST_F(QuireKeyRecordsTest, TheUserPointerIsNeitherStoredNorReplaced)
{
    int owner = 0;
    int reader = 0;
    quire_set_user_pointer(mDocument, &owner);
    const std::int16_t keys[] = {0};
    const QuireBytes stream = Save(mDocument, keys, 1);
    const std::string text(stream.begin(), stream.end());
    void* pointer = &owner;
    // Only the first four bytes of the pointer are looked for, so a pointer stored in part would
    // be found as well.
    EXPECT_EQ(text.find(reinterpret_cast<const char*>(&pointer), 0, 4), std::string::npos);
    quire_document_ref copy = Fresh();
    quire_set_user_pointer(copy, &reader);
    ASSERT_EQ(Read(copy, stream), 0);
    // The copy was given a pointer to a different variable before the read, and must still have
    // that one.
    EXPECT_EQ(quire_get_user_pointer(copy), &reader);
}

} // namespace

namespace {

// What every read must leave, whatever the bytes: blocks that chain and hold
// the text, runs that end past it and name existing records.
void ExpectConsistent(quire_document_ref document)
{
    // Safe to call after a read that ended in an error, since the document has to hold together
    // then too. A failed ASSERT returns from here, so the later checks can rely on the earlier
    // ones.
    StLockedDocument d(document);
    // The end of the block before. For blocks of 17, 5 and 13 it goes 0, 17, 22, 35, and the last
    // must be the text size. An offset range must also match the bytes the block really holds.
    std::int32_t at = 0;
    for (const quire_text_block& block : Table<quire_text_block>(d->text_blocks)) {
        ASSERT_EQ(block.start, at);
        ASSERT_EQ(block.end - block.start, quire_get_memory_byte_size(block.text));
        at = block.end;
    }
    ASSERT_EQ(at, d->text_size);
    for (const auto& [runs, table] :
         {std::pair{d->style_runs, d->style_table}, std::pair{d->par_runs, d->par_table}}) {
        const auto list = Table<quire_run>(runs);
        // The least there can be is one run at offset 0 and the terminator.
        ASSERT_GE(list.size(), 2u);
        EXPECT_EQ(list.front().offset, 0);
        EXPECT_EQ(list.back().offset, d->text_size + kQuireTerminatorPad);
        // The terminator is included: its index must name an existing record although it has no
        // text.
        for (const quire_run& run : list)
            ASSERT_LT(run.index, quire_get_memory_count(table));
    }
    ASSERT_GE(quire_get_memory_count(d->font_table), 1);
    for (const quire_style_info& style : Table<quire_style_info>(d->style_table))
        ASSERT_LT(style.font_index, quire_get_memory_count(d->font_table));
    // A record counts at least the runs that name it, so that no edit can
    // remove a record a run still names.
    auto uses = [](quire_memory_ref runs, std::uint16_t index) {
        // Leaving out the last run is possible only because each list was found above to have at
        // least two.
        const auto list = Table<quire_run>(runs);
        // The terminator names a record without using it.
        return static_cast<std::int32_t>(
            std::count_if(list.begin(), list.end() - 1,
                          [index](const quire_run& run) { return run.index == index; }));
    };
    // Walks along with the table, in the same type that runs use for their index. A count may be
    // higher than the number of runs, as in Fill, where style 0 counts its terminator too; a lower
    // one is the failure.
    std::uint16_t index = 0;
    for (const quire_style_info& style : Table<quire_style_info>(d->style_table))
        EXPECT_GE(style.used_ctr, uses(d->style_runs, index++));
    index = 0;
    for (const par_info& par : Table<par_info>(d->par_table))
        EXPECT_GE(par.used_ctr, uses(d->par_runs, index++));
}

TEST_F(QuireKeyRecordsTest, StoredCoordinatesBeyondTheEnginesRangeAreClampedWhenRead)
{
    // The smallest and the largest number stand for damaged values: scaling or adding to them
    // without a limit would overflow.
    constexpr std::int32_t kLow = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kHigh = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kLimit = kQuireStoredCoordinateLimit;
    Fill(mDocument);
    std::int16_t device_resolution = 0;
    {
        StLockedDocument d(mDocument);
        device_resolution = d->device.resolution[0];
        par_info& par = quire_records_of<par_info>(d->par_table)[1];
        par.indents.left_indent = kLow;
        par.indents.right_indent = kHigh;
        // An ordinary distance among the extreme ones, which must come through unclamped.
        par.indents.first_indent = -72;
        par.tabs[0].position = kHigh;
        par.def_tab_space = kLow;
        quire_records_of<quire_style_info>(d->style_table)[2].longs18[0] = kLow;
        // A bottom above its top, as the damaged image had it.
        const quire_rect page{1914720114, 0, -1986095949, 540};
        quire_set_shape_rect(d->page_area, &page);
        d->scaling.origin_h = kLow;
    }
    // Read at the resolution it was written at, and at another, where the
    // read scales every distance.
    for (const std::int16_t stored : {device_resolution, std::int16_t(device_resolution * 2)}) {
        SCOPED_TRACE(stored);
        // The resolution is stored in both halves. At twice the device's resolution the read has
        // to halve the distances.
        StLockedDocument(mDocument)->resolution = (std::int32_t{stored} << 16) | stored;
        const QuireBytes stream = Save(mDocument);
        quire_document_ref copy = Fresh();
        ASSERT_EQ(Read(copy, stream), 0);
        ExpectConsistent(copy);
        StLockedDocument d(copy);
        const par_info& par = quire_records_of<par_info>(d->par_table)[1];
        // Index 1 is the rect that was set; at() stops the test if the shape came back without it.
        const quire_rect page = ShapeRectsOf(d->page_area).at(1);
        if (stored == device_resolution) {
            EXPECT_EQ(par.indents.left_indent, -kLimit);
            EXPECT_EQ(par.indents.right_indent, kLimit);
            EXPECT_EQ(par.indents.first_indent, -72);
            EXPECT_EQ(par.tabs[0].position, kLimit);
            EXPECT_EQ(par.def_tab_space, -kLimit);
            EXPECT_EQ(quire_records_of<quire_style_info>(d->style_table)[2].longs18[0], -kLimit);
            // The top is cut down to the limit and the bottom up to its negative. As the bottom
            // would then lie above the top, it is moved to the top, which leaves an empty but
            // ordered rect.
            EXPECT_EQ(page, (quire_rect{kLimit, 0, kLimit, 540}));
            EXPECT_EQ(d->scaling.origin_h, -kLimit);
        } else {
            // Halved about the device's origin, and never wrapped round.
            EXPECT_LT(par.indents.left_indent, -kLimit / 3);
            EXPECT_GT(par.indents.right_indent, kLimit / 3);
            EXPECT_EQ(par.indents.first_indent, -36);
            EXPECT_LE(page.top, page.bottom);
            // 540 halved.
            EXPECT_EQ(page.right, 270);
        }
    }
}

TEST_F(QuireKeyRecordsTest, StoredScalesWithAZeroHalfOrBeyondTheLargestEnlargementReadAsNone)
{
    // Numerator in the high half, denominator in the low; a negative factor
    // scales by the inverse ratio.
    const auto packed = [](std::int32_t numerator, std::int32_t denominator) {
        // The shift is done unsigned so that a negative numerator is well defined. The denominator
        // is cut to 16 bits first; a negative one would otherwise fill the upper half with ones
        // and destroy the numerator.
        return static_cast<std::int32_t>((static_cast<std::uint32_t>(numerator) << 16) |
                                         static_cast<std::uint16_t>(denominator));
    };
    struct Case
    {
        const char* what;
        std::int32_t stored;
        std::int32_t read;
    };
    // A ratio counts only if both halves are positive and it does not enlarge too much: 32767 to
    // 1000, about 32.8 times, is kept, while 32767 to 1 is not. The limit holds for inverses too:
    // 1 to 1000 inverted would enlarge a thousand times. -1 is the inverse of 0 over 1, and the
    // lowest number cannot be negated within 32 bits. What is refused reads as 0, no scale.
    const Case cases[] = {
        {"twice", packed(2000, 1000), packed(2000, 1000)},
        {"a tenth", packed(100, 1000), packed(100, 1000)},
        {"the largest view scale", packed(32767, 1000), packed(32767, 1000)},
        {"halved, inverted", -packed(2000, 1000), -packed(2000, 1000)},
        {"none", 0, 0},
        {"inverse of nothing", -1, 0},
        {"over nothing", packed(1, 0), 0},
        {"nothing over one", packed(0, 1), 0},
        {"a negative half", packed(-2, 1), 0},
        {"a negative denominator", packed(2, -1000), 0},
        {"enlarged 32767 times", packed(32767, 1), 0},
        {"inverse of a 1/1000 ratio", -packed(1, 1000), 0},
        {"the lowest number", std::numeric_limits<std::int32_t>::min(), 0},
    };
    Fill(mDocument);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            StLockedDocument d(mDocument);
            // The scale is stored in two places, so both are set to the same number.
            d->requested_scale = c.stored;
            d->scaling.factor = c.stored;
        }
        const QuireBytes stream = Save(mDocument);
        quire_document_ref copy = Fresh();
        ASSERT_EQ(Read(copy, stream), 0);
        quire_scaling scaling{};
        quire_get_scaling(copy, &scaling);
        // The scale is checked through the function that reports it and then in the field itself,
        // since a bad number left in either would be used later.
        EXPECT_EQ(scaling.factor, c.read);
        EXPECT_EQ(StLockedDocument(copy)->scaling.factor, c.read);
    }
}

TEST_F(QuireKeyRecordsTest, StoredBlockOffsetsOutsideTheTextReadAsTheTextItHolds)
{
    constexpr std::int32_t kLow = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kHigh = std::numeric_limits<std::int32_t>::max();
    Fill(mDocument);
    const std::int32_t size = StLockedDocument(mDocument)->text_size;
    // The damaged image's block first: an end far before its start.
    for (const auto& [start, end] : {std::pair{268435457, -2138861312}, std::pair{kLow, kHigh},
                                     std::pair{kHigh, kLow}, std::pair{0, kHigh}}) {
        // The message names only the start; the four cases have different starts except that the
        // last begins at 0.
        SCOPED_TRACE(start);
        // The document's records, then its blocks record again with the
        // damaged offsets, then the end.
        quire_memory_ref out = quire_new_memory(&mMemory, 1, 0, 0, true);
        // Both saves and the end share this position, so each goes on where the one before
        // stopped.
        std::int32_t position = 0;
        ASSERT_EQ(
            quire_save_document(mDocument, &position, nullptr, 0, quire_memory_output, out, 0), 0);
        quire_text_block kept{};
        {
            StLockedDocument d(mDocument);
            quire_text_block& block = quire_records_of<quire_text_block>(d->text_blocks)[0];
            // The whole record is kept, because the block needs its true offsets back for the next
            // round. Its text ref is not touched, so only the offsets are wrong in the stream.
            kept = block;
            block.start = start;
            block.end = end;
        }
        const std::int16_t blocks[] = {1};
        // The result is held back and asserted only after the block has been restored. An ASSERT
        // at this point could leave the test while the document still has the false offsets, and
        // TearDown would then dispose of it in that state.
        const std::int32_t written =
            quire_save_document(mDocument, &position, blocks, 1, quire_memory_output, out, 0);
        {
            StLockedDocument d(mDocument);
            quire_records_of<quire_text_block>(d->text_blocks)[0] = kept;
        }
        ASSERT_EQ(written, 0);
        ASSERT_EQ(quire_terminate_save(mDocument, &position, quire_memory_output, out), 0);
        const QuireBytes stream = Content(out);
        quire_dispose_memory(out);

        quire_document_ref copy = Fresh();
        ASSERT_EQ(Read(copy, stream), 0);
        ExpectConsistent(copy);
        // The size must come from the text that was read, 35, not from the stored ends.
        EXPECT_EQ(StLockedDocument(copy)->text_size, size);
    }
}

TEST_F(QuireKeyRecordsTest, StoredCharacterWidthsOutsideOneOrTwoBytesAreClampedWhenRead)
{
    // A width of 273 bytes once made a forced line break land far past the
    // text and the line builder read beyond its measured positions.
    Fill(mDocument);
    {
        StLockedDocument d(mDocument);
        // The field holds the width less one, so 272 means 273 bytes and -3 means no width at all.
        quire_records_of<quire_style_info>(d->style_table)[1].char_bytes = -3;
        quire_records_of<quire_style_info>(d->style_table)[2].char_bytes = 272;
    }
    quire_document_ref copy = Fresh();
    ASSERT_EQ(Read(copy, Save(mDocument)), 0);
    ExpectConsistent(copy);
    StLockedDocument d(copy);
    // Out of range goes to the nearest end: -3 to 0, one byte, and 272 to 1, two bytes.
    EXPECT_EQ(quire_records_of<quire_style_info>(d->style_table)[1].char_bytes, 0);
    EXPECT_EQ(quire_records_of<quire_style_info>(d->style_table)[2].char_bytes, 1);
}

// A small-caps style's companion record is used by every run of the style
// it serves, and the engine moves that use with each run. Read from damaged
// bytes, a companion whose count left those uses out, or whose index lay
// past the table until a new record filled it, lost uses it never had: an
// edit took its count to 0 while a run still named it, and it went from the
// table.
TEST_F(QuireKeyRecordsTest, ASmallCapsCompanionReadFromDamagedBytesKeepsEveryRunItServes)
{
    // One damaged table: the index stored as the companion of the small-caps style, and the use
    // count stored with the plain style that should be that companion.
    struct Case
    {
        const char* what;
        std::int32_t companion;
        std::int32_t plainUses;
    };
    // The table has two records, the small capitals at 0 and the plain style at 1. So 1 is the
    // true companion, 2 is the first index past the end, which the next new record would fill, and
    // -5 lies before the start.
    const Case cases[] = {
        {"a count without the companion's uses", 1, 1},
        {"a companion past the table", 2, 1},
        {"a companion before the table", -5, 1},
        {"an undamaged count", 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        quire_document_ref written = Fresh();
        SetText(written, "abc", {3});
        std::int32_t plainSize = 0;
        {
            StLockedDocument d(written);
            quire_style_info plain = quire_records_of<quire_style_info>(d->style_table)[0];
            plain.point_size = 14 << 16;
            QuireTestInitStyle(written, &plain, nullptr);
            // Read back after the style was initialised, which may have changed it, so the
            // comparison at the end uses the size that was really stored.
            plainSize = plain.point_size;
            quire_style_info capitals = plain;
            capitals.point_size = 12 << 16;
            capitals.styles[kQuireSmallCaps] = -1;
            capitals.small_caps_style = c.companion;
            QuireTestInitStyle(written, &capitals, nullptr);
            // One use for the run over the third letter and one for the terminator, which names
            // this record too.
            capitals.used_ctr = 2;
            // The true count is 3: the run over the first two letters, the insertion style, and
            // the run of small capitals this record is the companion of.
            plain.used_ctr = c.plainUses;
            quire_set_memory_count(d->style_table, 2);
            quire_records_of<quire_style_info>(d->style_table)[0] = capitals;
            quire_records_of<quire_style_info>(d->style_table)[1] = plain;
            quire_set_memory_count(d->style_runs, 3);
            quire_run* runs = quire_records_of<quire_run>(d->style_runs);
            // The letters a and b are plain and c is in small capitals; the terminator stands at 3
            // plus the pad.
            runs[0] = quire_run{0, 1};
            runs[1] = quire_run{2, 0};
            runs[2] = quire_run{3 + kQuireTerminatorPad, 0};
            d->insertion_style = 1;
        }
        quire_document_ref copy = Fresh();
        ASSERT_EQ(Read(copy, Save(written)), 0);
        {
            StLockedDocument d(copy);
            // Whatever was stored, the index must now lie inside the table.
            const std::int32_t companion =
                quire_records_of<quire_style_info>(d->style_table)[0].small_caps_style;
            EXPECT_GE(companion, 0);
            EXPECT_LT(companion, quire_get_memory_count(d->style_table));
        }

        // A new record at the end of the table, then the small capitals go.
        const std::int32_t first[2] = {0, 1};
        // Making only the first letter bold leaves b as the last text in the plain style.
        quire_set_text_styles(copy, 1u << kQuireBold, 1u << kQuireBold, first, 0);
        const std::int32_t last[2] = {2, 3};
        // Removing c takes away the run of small capitals, and with it one use of the companion.
        // If that use had not been counted, the plain record would go from the table while b still
        // needs it.
        quire_delete_text(copy, last, 0);
        ExpectConsistent(copy);
        for (const std::int32_t at : {0, 1}) {
            const std::int32_t character[2] = {at, at + 1};
            quire_style_info style{};
            quire_style_info mask{};
            quire_get_style_info(copy, character, false, &style, &mask);
            EXPECT_EQ(style.point_size, plainSize) << at;
            EXPECT_EQ(style.styles[kQuireSmallCaps], 0) << at;
            // Only the first letter was made bold, so b must have kept the plain record unchanged.
            EXPECT_EQ(style.styles[kQuireBold] != 0, at == 0) << at;
        }
    }
}

// An edit cleans up only the runs around what it changed, so runs read from
// the bytes come clean: no run at or before the offset of the one before it,
// none naming the record the one before names.
TEST_F(QuireKeyRecordsTest, RunsThatAddNothingToTheOneBeforeAreDroppedWhenRead)
{
    SetText(mDocument, "abcdefgh", {8});
    {
        StLockedDocument d(mDocument);
        quire_style_info style = quire_records_of<quire_style_info>(d->style_table)[0];
        quire_set_memory_count(d->style_table, 3);
        for (int i = 0; i < 3; ++i) {
            style.point_size = (10 + i) << 16;
            style.used_ctr = 2;
            quire_records_of<quire_style_info>(d->style_table)[i] = style;
        }
        // Taken in order: {0, 1} and {3, 2} go because they start where the run before them does,
        // and {6, 2} goes because the run at 5 already names record 2. {3, 1} stays, since after
        // the first drop the run before it names record 0. The terminator is at 8 + 2 = 10.
        const quire_run stored[] = {{0, 0}, {0, 1}, {3, 1}, {3, 2}, {5, 2}, {6, 2}, {10, 0}};
        quire_set_memory_count(d->style_runs, 7);
        std::copy(std::begin(stored), std::end(stored), quire_records_of<quire_run>(d->style_runs));
    }
    quire_document_ref copy = Fresh();
    ASSERT_EQ(Read(copy, Save(mDocument)), 0);
    ExpectConsistent(copy);
    {
        StLockedDocument d(copy);
        std::uint16_t index = 0;
        EXPECT_EQ(quire_find_redundant_run(d->style_runs, d.Get(), &index), 0);
        const std::vector<quire_run> expected = {{0, 0}, {3, 1}, {5, 2}, {10, 0}};
        EXPECT_EQ(Table<quire_run>(d->style_runs), expected);
    }
    // An edit inside the last run, away from the places where runs were dropped.
    const std::int32_t range[2] = {6, 7};
    quire_set_text_styles(copy, 1u << kQuireBold, 1u << kQuireBold, range, 0);
    ExpectConsistent(copy);
    EXPECT_EQ(quire_get_text_size(copy), 8);
}

// A scrap's copied ranges place the pieces of its text where it is pasted,
// one after another: read from the bytes they are put in that order, and a
// piece that starts far past the text pastes at its end.
TEST_F(QuireKeyRecordsTest, StoredCopiedRangesAreReadInOrderAndPastedWithinTheText)
{
    constexpr std::int32_t kHigh = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kLow = std::numeric_limits<std::int32_t>::min();
    SetText(mDocument, "abcdefgh", {8});
    {
        StLockedDocument d(mDocument);
        // Five pairs of start and end. The second starts before the first has ended, the third
        // starts at the lowest number, the fourth ends before it starts, and the last lies far
        // beyond the eight letters.
        const std::int32_t stored[] = {2, 5, 0, 3, kLow, 1, 6, 4, kHigh - 1, kHigh};
        d->copied_ranges = quire_new_memory(d->globals->memory_globals, 8, 5, 4, true);
        std::copy(std::begin(stored), std::end(stored),
                  quire_records_of<std::int32_t>(d->copied_ranges));
    }
    quire_document_ref scrap = Fresh();
    ASSERT_EQ(Read(scrap, Save(mDocument)), 0);
    {
        StLockedDocument d(scrap);
        // The end of the range before. Each range must start there or later and must not end
        // before its own start; gaps between them are allowed.
        std::int32_t end = 0;
        for (const quire_text_range& r : Table<quire_text_range>(d->copied_ranges)) {
            EXPECT_GE(r.start, end);
            EXPECT_GE(r.end, r.start);
            end = r.end;
        }
        // The far range is not pulled back to the text when read. Keeping the paste within the
        // text is left to quire_paste_text.
        EXPECT_EQ(end, kHigh);
    }
    quire_document_ref target = Fresh();
    SetText(target, "0123456789", {10});
    quire_paste_text(target, scrap, 4, false, 0);
    ExpectConsistent(target);
    EXPECT_GT(quire_get_text_size(target), 10);
    // Ten characters plus the eight of the scrap are the most there can be; the check above wants
    // at least one pasted.
    EXPECT_LE(quire_get_text_size(target), 18);
}

TEST_F(QuireKeyRecordsTest, DamagedStreamsReadWithinTheirBytesAndLeaveADocumentThatHolds)
{
    Fill(mDocument);
    const QuireBytes stream = Save(mDocument);
    // The results a damaged stream may give. 0 is among them, because a changed byte inside the
    // text, for one, leaves a stream that can still be read.
    const std::set<std::int32_t> codes = {0, kQuireEndOfInput, kQuireNotKeyedStream,
                                          kQuireOutOfMemory};
    // Makes and disposes of its own document for each stream. Fresh would keep the copies of this
    // long loop alive until TearDown. The document has to hold together whatever code the read
    // returned.
    auto check = [&](const QuireBytes& bytes) {
        quire_document_ref copy = quire_new_default_document(&mGlobals);
        const std::int32_t code = Read(copy, bytes);
        EXPECT_TRUE(codes.count(code)) << code;
        ExpectConsistent(copy);
        quire_dispose_document(copy);
    };
    // Every cut.
    for (std::size_t cut = 0; cut < stream.size(); cut += 3)
        check(QuireBytes(stream.begin(), stream.begin() + static_cast<long>(cut)));
    // Bytes changed to item codes, digits and the like.
    for (std::size_t at = 0; at < stream.size(); at += 5) {
        // Seven values are tried in turn at every fifth byte. 0x30 and 0x46 are the characters 0
        // and F, so a changed header can still be a valid number, only a wrong one.
        for (const std::uint8_t value : {0x00, 0x03, 0x30, 0x46, 0x82, 0xC2, 0xFF}) {
            // Starts again from the undamaged stream, so at most one byte is wrong at a time.
            QuireBytes damaged = stream;
            damaged[at] = value;
            check(damaged);
        }
    }
}

} // namespace
