/*
 * Exercises the record tables of a document: adding styles, paragraph formats and fonts, finding
 * equal ones, counting uses, cleaning out unused records and working through field masks. The
 * fixture makes a default document whose tables already hold a record at index 0, so the first new
 * record a test adds gets index 1. Many tests build a record from the globals' defaults, change a
 * field or two, add it and read the table back under a document lock. Table data is fetched after
 * adding, because an add may grow the table. Later tests check masks, measures and string forms on
 * loose records.
 */
#include "QuireRecords.h"
#include "QuireEngineTestSupport.h"
#include "QuireRecordAccess.h"
#include "QuireRecordEdit.h"
#include "QuireRuns.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// The base fixture supplies mGlobals. Bases are built first and destroyed last, so the globals
// exist before the document is made and are still there when it is disposed.
class QuireRecordsTest : public QuireEngineFixture
{
protected:
    QuireRecordsTest() { mDocument = quire_new_default_document(&mGlobals); }
    ~QuireRecordsTest() override { quire_dispose_document(mDocument); }

    // Returns a copy of the default style, so tests can change it without touching the globals.
    // The bold value doubles as a label that tells records apart after they have been renumbered.
    quire_style_info Style(std::int16_t bold = 0) const
    {
        quire_style_info style = mGlobals.default_style;
        style.styles[kQuireBold] = bold;
        return style;
    }

    // Copies the whole style table while the document is locked; the vector is built before the
    // lock object is destroyed. The result is a snapshot that later table changes don't reach, so
    // a test has to call it again after changing a count.
    std::vector<quire_style_info> Styles() const
    {
        StLockedDocument d(mDocument);
        const auto* first = reinterpret_cast<quire_style_info*>(quire_memory_data(d->style_table));
        return {first, first + quire_get_memory_count(d->style_table)};
    }

    // Builds a font record in either of two name forms. The Pascal form puts the length in byte 0
    // and the characters after it; the C form starts at byte 0 and ends at a zero that the cleared
    // struct already provides. The alternate name is written in Pascal form in both cases. Lengths
    // aren't checked, so names have to fit their fields.
    static quire_font_info Font(const std::string& name, const std::string& alt = "",
                                bool c_form = false)
    {
        quire_font_info font{};
        if (c_form) {
            std::memcpy(font.name, name.data(), name.size());
            font.font_flags = kQuireFontNameIsC;
        } else {
            font.name[0] = static_cast<std::uint8_t>(name.size());
            std::memcpy(font.name + 1, name.data(), name.size());
        }
        font.alt_name[0] = static_cast<std::uint8_t>(alt.size());
        std::memcpy(font.alt_name + 1, alt.data(), alt.size());
        return font;
    }

    quire_document_ref mDocument = nullptr;
};

// Adding returns the index of an equal record if there is one. Bold 1 becomes record 1, its repeat
// gets 1 again, and the unchanged default style resolves to record 0, which leaves two records in
// the table.
TEST_F(QuireRecordsTest, EqualStyleIsFoundNotAdded)
{
    StLockedDocument d(mDocument);
    quire_style_info bold = Style(1);
    const std::uint16_t first = quire_add_style(d.Get(), nullptr, 0, &bold);
    EXPECT_EQ(first, 1);
    quire_style_info again = Style(1);
    EXPECT_EQ(quire_add_style(d.Get(), nullptr, 0, &again), first);
    quire_style_info plain = Style();
    EXPECT_EQ(quire_add_style(d.Get(), nullptr, 0, &plain), 0);
    EXPECT_EQ(quire_get_memory_count(d->style_table), 2);
    // Uses are the runs' to count.
    const auto* styles = reinterpret_cast<quire_style_info*>(quire_memory_data(d->style_table));
    EXPECT_EQ(styles[1].used_ctr, 0);
    EXPECT_EQ(styles[1].ascent, 9); // init_style measured it
}

// The record is zero apart from its size, so its procedure pointers start out null. The stored
// copy must carry the default style's procedures instead.
TEST_F(QuireRecordsTest, StyleWithoutProceduresTakesTheDefaults)
{
    StLockedDocument d(mDocument);
    quire_style_info bare{};
    // Sizes are 16.16 fixed point, so shifting by 16 gives twelve whole points.
    bare.point_size = 12 << 16;
    const std::uint16_t index = quire_add_style(d.Get(), nullptr, 0, &bare);
    const auto* styles = reinterpret_cast<quire_style_info*>(quire_memory_data(d->style_table));
    EXPECT_EQ(styles[index].procs, mGlobals.default_style.procs);
}

// The sign of a stored sheet id tells the two kinds apart. A style that merely refers to sheet 4
// is stored with -4, while the definition keeps 4 and enters with one use already counted. Entry
// also clears the low bits of maintenance: 0xF005 is stored as 0xF000.
TEST_F(QuireRecordsTest, SheetIdsAndMaintenanceOnEntry)
{
    StLockedDocument d(mDocument);
    quire_style_info derived = Style(1);
    derived.style_sheet_id = 4;
    derived.maintenance = 0xF005;
    const std::uint16_t a = quire_add_style(d.Get(), nullptr, 0, &derived);
    quire_style_info sheet = Style(2);
    sheet.style_sheet_id = 4;
    sheet.maintenance = kQuireSheetDefinition;
    const std::uint16_t b = quire_add_style(d.Get(), nullptr, 0, &sheet);
    const auto* styles = reinterpret_cast<quire_style_info*>(quire_memory_data(d->style_table));
    EXPECT_EQ(styles[a].style_sheet_id, -4);
    EXPECT_EQ(styles[a].maintenance, 0xF000u);
    EXPECT_EQ(styles[a].used_ctr, 0);
    EXPECT_EQ(styles[b].style_sheet_id, 4);
    EXPECT_EQ(styles[b].used_ctr, 1);
    // Looking up sheet 4 must give the definition at b and not the derived style at a, whose
    // stored id is -4.
    EXPECT_EQ(quire_find_style_sheet(d.Get(), 4), &styles[b]);
    quire_unlock_memory(d->style_table);
    EXPECT_EQ(quire_find_style_sheet(d.Get(), 0), nullptr);
    // A positive id counts as derived when probing: it finds the derived record.
    quire_style_info probe = derived;
    // The result is the index plus one, which leaves 0 free to mean "not found". The last argument
    // is where the search begins: from 0 it reaches record a, and from a + 1 it has passed that
    // record and the definition at b doesn't match.
    EXPECT_EQ(quire_find_equal_style(d->style_table, &probe, 0), a + 1);
    EXPECT_EQ(quire_find_equal_style(d->style_table, &probe, a + 1), 0);
}

// Records that differ from one another in one field each, early or deep in
// the record, find themselves and no other.
TEST_F(QuireRecordsTest, EachRecordOfATableIsFoundByTheFieldThatTellsItApart)
{
    StLockedDocument d(mDocument);
    using StyleEdit = void (*)(quire_style_info&);
    // Each edit is applied twice to a fresh default, once to make the record and once to make the
    // probe, so both sides differ from the default in exactly the same way. The empty edit stands
    // for the default itself.
    const std::vector<StyleEdit> styleEdits = {
        [](quire_style_info&) {},
        [](quire_style_info& s) { s.style_sheet_id = -3; },
        [](quire_style_info& s) { s.point_size = 14 << 16; },
        [](quire_style_info& s) { s.font_index = 2; },
        [](quire_style_info& s) { s.face_bits = 1; },
        [](quire_style_info& s) { s.styles[kQuireBold] = 1; },
        [](quire_style_info& s) { s.fg_color[1] = 0x8000; },
        [](quire_style_info& s) { s.embed_refcon = 7; },
    };
    // The search has to start here because the empty edit equals record 0, which would otherwise
    // be found first. With one record present beforehand, the edit at position 2 lands at index 3
    // and its probe must return 4.
    const std::int32_t firstStyle = quire_get_memory_count(d->style_table);
    // Records are appended straight to the table, past the sharing and corrections of
    // quire_add_style, so each edit gets its own slot with its values as given. That is why the
    // sheet id is written as -3, the form a derived record has once stored.
    for (const StyleEdit edit : styleEdits) {
        quire_style_info style = Style();
        edit(style);
        *static_cast<quire_style_info*>(quire_append_records_in_place(d->style_table, 1, false)) =
            style;
    }
    for (std::size_t i = 0; i < styleEdits.size(); ++i) {
        quire_style_info probe = Style();
        styleEdits[i](probe);
        EXPECT_EQ(quire_find_equal_style(d->style_table, &probe, firstStyle),
                  firstStyle + static_cast<std::int32_t>(i) + 1)
            << "style " << i;
    }

    using ParEdit = void (*)(par_info&);
    // The edit of tabs[3] leaves num_tabs alone, so the comparison has to look at the tab
    // positions themselves and not just at their number.
    const std::vector<ParEdit> parEdits = {
        [](par_info&) {},
        [](par_info& p) { p.style_sheet_id = -5; },
        [](par_info& p) { p.indents.left_indent = 720; },
        [](par_info& p) { p.indents.first_indent = 36; },
        [](par_info& p) { p.num_tabs = 1; },
        [](par_info& p) { p.spacing = 2; },
        [](par_info& p) { p.top_extra = 12; },
        [](par_info& p) { p.justification = 1; },
        [](par_info& p) { p.tabs[3].position = 100; },
        [](par_info& p) { p.user_data = 9; },
    };
    const std::int32_t firstPar = quire_get_memory_count(d->par_table);
    for (const ParEdit edit : parEdits) {
        par_info par = mGlobals.default_par;
        edit(par);
        *static_cast<par_info*>(quire_append_records_in_place(d->par_table, 1, false)) = par;
    }
    for (std::size_t i = 0; i < parEdits.size(); ++i) {
        par_info probe = mGlobals.default_par;
        parEdits[i](probe);
        EXPECT_EQ(quire_find_equal_par(d->par_table, &probe, firstPar),
                  firstPar + static_cast<std::int32_t>(i) + 1)
            << "paragraph " << i;
    }
}

// A font without a name is refused with -1. Language, script and name form don't make a font
// different, so those variants share Courier's index 1. An alternate name does: Courier with
// "Mono" becomes record 2, for three records in all.
TEST_F(QuireRecordsTest, FontsAreOneByTheirNames)
{
    StLockedDocument d(mDocument);
    quire_font_info empty{};
    EXPECT_EQ(quire_add_font(d.Get(), &empty), -1);
    quire_font_info courier = Font("Courier");
    const std::int16_t index = quire_add_font(d.Get(), &courier);
    EXPECT_EQ(index, 1);
    quire_font_info other = Font("Courier");
    other.language = 77;
    other.script = 3;
    EXPECT_EQ(quire_add_font(d.Get(), &other), index);
    quire_font_info c_form = Font("Courier", "", true);
    EXPECT_EQ(quire_add_font(d.Get(), &c_form), index);
    quire_font_info alt = Font("Courier", "Mono");
    EXPECT_EQ(quire_add_font(d.Get(), &alt), 2);
    EXPECT_EQ(quire_get_memory_count(d->font_table), 3);
}

// Each record's own flag decides how its name is read, so a Pascal "Times" equals a C "Times".
// Case and length count, and two empty names are equal whatever their forms.
TEST_F(QuireRecordsTest, FontNamesCompareEachInItsOwnForm)
{
    struct Case
    {
        quire_font_info a;
        quire_font_info b;
        bool equal;
    };
    const Case cases[] = {
        {Font("Times"), Font("Times", "", true), true},
        {Font("Times"), Font("times"), false},
        {Font("Times"), Font("Time"), false},
        {Font(""), Font("", "", true), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(quire_equal_font_names(&c.a, &c.b, 0), c.equal);
    quire_font_info c_form = Font("Helvetica", "", true);
    // Rewrites the name in place as a Pascal string: "Helvetica" gets the length byte 9 and the C
    // flag is cleared.
    quire_normalize_font_names(&c_form);
    EXPECT_EQ(c_form.font_flags, 0);
    EXPECT_EQ(c_form.name[0], 9);
    // With 1 as the last argument the alternate names are compared. Helvetica and Times differ,
    // but both alternates are empty, so the answer is true.
    EXPECT_TRUE(quire_equal_font_names(&c_form, &cases[0].a, 1));
}

// Negative values in the first two places become 0. The third may be negative, but only as far as
// the first reaches: 20 with -30 becomes -20, while 30 with -30 stands. The first value is
// corrected before it serves as the limit, so -10 with -5 ends as 0 and 0.
TEST_F(QuireRecordsTest, ParagraphIndentsAreCorrectedOnEntry)
{
    struct Case
    {
        pg_indents given;
        pg_indents stored;
    };
    const Case cases[] = {
        {{-10, 0, 5}, {0, 0, 5}},  {{20, 0, -30}, {20, 0, -20}},   {{0, -4, 0}, {0, 0, 0}},
        {{-10, 0, -5}, {0, 0, 0}}, {{30, 10, -30}, {30, 10, -30}},
    };
    StLockedDocument d(mDocument);
    for (const auto& c : cases) {
        par_info par = mGlobals.default_par;
        par.indents = c.given;
        // The third and fourth cases end with the same indents, so without differing ids the
        // fourth could be answered with the third's record.
        par.user_id = c.given.left_indent * 1000 + c.given.first_indent; // keep them distinct
        const std::uint16_t index = quire_add_par(d.Get(), nullptr, 0, &par);
        const auto* pars = reinterpret_cast<par_info*>(quire_memory_data(d->par_table));
        EXPECT_EQ(pars[index].indents, c.stored);
        EXPECT_EQ(pars[index].used_ctr, 0);
    }
}

TEST_F(QuireRecordsTest, SmallCapsCompanionIsThreeQuartersInWholePoints)
{
    struct Case
    {
        std::int32_t size;
        std::int16_t percent;
        std::int32_t companion;
    };
    const Case cases[] = {{10, -1, 7}, {12, -1, 9}, {13, -1, 9}, {10, 50, 5}, {0, -1, 9}};
    for (const auto& c : cases) {
        StLockedDocument d(mDocument);
        quire_style_info style = Style();
        style.point_size = c.size << 16;
        style.styles[kQuireSmallCaps] = c.percent;
        style.styles[kQuireAllCaps] = 1;
        const std::uint16_t index = quire_add_style(d.Get(), nullptr, 0, &style);
        const auto* styles = reinterpret_cast<quire_style_info*>(quire_memory_data(d->style_table));
        const quire_style_info& companion = styles[styles[index].small_caps_style];
        EXPECT_EQ(companion.point_size, c.companion << 16) << c.size;
        // The companion has both capital settings cleared, so it doesn't call for a companion of
        // its own.
        EXPECT_EQ(companion.styles[kQuireSmallCaps], 0);
        EXPECT_EQ(companion.styles[kQuireAllCaps], 0);
    }
}

// Moving a run's use to a style must count for its companion too, or cleaning could remove a
// record the style still points to. The new document has two uses of record 0, one for each entry
// in its style runs, so one move leaves 1 there.
TEST_F(QuireRecordsTest, UsesMoveWithTheSmallCapsCompanion)
{
    StLockedDocument d(mDocument);
    quire_style_info style = Style();
    style.styles[kQuireSmallCaps] = -1;
    const std::uint16_t index = quire_add_style(d.Get(), nullptr, 0, &style);
    quire_change_run_use(d->style_table, true, 0, index);
    auto styles = Styles();
    EXPECT_EQ(styles[0].used_ctr, 1);
    EXPECT_EQ(styles[index].used_ctr, 1);
    EXPECT_EQ(styles[styles[index].small_caps_style].used_ctr, 1);
    // A target of -1 gives the use up without handing it to another record; the style and its
    // companion both drop back to 0.
    quire_change_run_use(d->style_table, true, index, -1);
    styles = Styles();
    EXPECT_EQ(styles[index].used_ctr, 0);
    EXPECT_EQ(styles[styles[index].small_caps_style].used_ctr, 0);
}

// Records the records removed as unused.
struct RemovedLog
{
    static inline std::vector<std::int16_t> sBold;
    static inline std::vector<std::int16_t> sVerbs;
    static void Proc(quire_document_ref, quire_globals*, std::int16_t verb, quire_memory_ref,
                     void* record)
    {
        sVerbs.push_back(verb);
        sBold.push_back(static_cast<quire_style_info*>(record)->styles[kQuireBold]);
    }
};

// Bold 1 to 4 enter at indices 1 to 4. Cleaning removes records 0 and 1, and the survivors close
// up: 2 becomes 0, 3 becomes 1 and 4 becomes 2. Whatever names a record by index must follow: the
// insertion style, the default style and both style runs.
TEST_F(QuireRecordsTest, CleaningRemovesUnusedStylesButKeepsInsertionAndSheets)
{
    RemovedLog::sBold.clear();
    RemovedLog::sVerbs.clear();
    StLockedDocument d(mDocument);
    std::vector<std::uint16_t> added;
    for (std::int16_t bold = 1; bold <= 4; ++bold) {
        quire_style_info style = Style(bold);
        // Only the four added styles carry the logging procedure. The default record goes as well
        // but isn't logged, which is why the log holds a single entry.
        style.procs.delete_style = RemovedLog::Proc;
        if (bold == 3)
            style.maintenance = kQuireSheetDefinition;
        added.push_back(quire_add_style(d.Get(), nullptr, 0, &style));
    }
    // Bold 2 has no uses from runs, so being the insertion style is what keeps it.
    d->insertion_style = added[1]; // bold 2: the insertion style
    d->default_style = added[3];   // bold 4, renumbered below
    auto* runs = reinterpret_cast<quire_run*>(quire_memory_data(d->style_runs));
    runs[0].index = added[3];
    runs[1].index = added[3];
    // Writing an index into a run doesn't change any count, so the uses are moved by hand, once
    // for each of the two runs. Together the calls bring record 0 down to no uses.
    quire_change_run_use(d->style_table, true, 0, added[3]);
    quire_change_run_use(d->style_table, true, 0, added[3]);
    // The two flags choose which tables are cleaned, styles first and paragraphs second.
    quire_clean_document_runs(d.Get(), true, false);

    // The default (0) and bold 1 had no uses left.
    EXPECT_EQ(RemovedLog::sBold, (std::vector<std::int16_t>{1}));
    EXPECT_EQ(RemovedLog::sVerbs, (std::vector<std::int16_t>{10}));
    const auto styles = Styles();
    ASSERT_EQ(styles.size(), 3u);
    EXPECT_EQ(styles[0].styles[kQuireBold], 2);
    EXPECT_EQ(styles[1].styles[kQuireBold], 3);
    EXPECT_EQ(styles[2].styles[kQuireBold], 4);
    EXPECT_EQ(d->insertion_style, 0);
    EXPECT_EQ(d->default_style, 2);
    EXPECT_EQ(Runs(d->style_runs), (std::vector<quire_run>{{0, 2}, {2, 2}}));
}

// The terminator names a paragraph record without using it: when that record
// goes as unused, the terminator takes the last one left, never one past the
// table.
TEST_F(QuireRecordsTest, TheTerminatorOfARemovedParagraphRecordTakesTheLastOneLeft)
{
    StLockedDocument d(mDocument);
    par_info par = mGlobals.default_par;
    par.indents.left_indent = 720;
    const std::uint16_t added = quire_add_par(d.Get(), nullptr, 0, &par);
    ASSERT_EQ(added, 1);
    ASSERT_EQ(quire_records_of<par_info>(d->par_table)[added].used_ctr, 0);
    auto* runs = reinterpret_cast<quire_run*>(quire_memory_data(d->par_runs));
    // Only the last entry is redirected, and no use is counted for it. Record 1 therefore still
    // has 0 uses and is removed, which leaves index 0 as the last valid one for the terminator.
    runs[quire_get_memory_count(d->par_runs) - 1].index = added;
    quire_clean_document_runs(d.Get(), false, true);
    EXPECT_EQ(quire_get_memory_count(d->par_table), 1);
    EXPECT_EQ(Runs(d->par_runs).back().index, 0);
}

// The same unused record survives the first cleaning and goes in the second, so the attribute is
// read at each cleaning and leaves no lasting mark on the record. The default stays both times
// because the runs use it.
TEST_F(QuireRecordsTest, KeepFlagLeavesUnusedRecords)
{
    StLockedDocument d(mDocument);
    quire_style_info style = Style(1);
    quire_add_style(d.Get(), nullptr, 0, &style);
    d->extended_attributes = kQuireKeepUnusedRecords;
    quire_clean_document_runs(d.Get(), true, false);
    EXPECT_EQ(quire_get_memory_count(d->style_table), 2);
    d->extended_attributes = 0;
    quire_clean_document_runs(d.Get(), true, false);
    EXPECT_EQ(quire_get_memory_count(d->style_table), 1);
}

// The last argument chooses the direction. With 0 the mask starts full and fields that differ are
// cleared; with 1 it starts empty and fields that agree are set. The use count is left as it was
// either way, so it stays -1 in the first mask and 0 in the second.
TEST_F(QuireRecordsTest, CompareMaskedKeepsOnlyEqualFields)
{
    quire_style_info a = Style(1);
    quire_style_info b = Style(1);
    b.styles[kQuireItalic] = 1;
    b.point_size = 9 << 16;
    b.used_ctr = 40; // never compared
    quire_style_info mask{};
    quire_init_style_mask(&mask, 0xFF);
    quire_compare_masked(&a, &b, &mask, kQuireStyleKind, 0);
    EXPECT_EQ(mask.styles[kQuireBold], -1);
    EXPECT_EQ(mask.styles[kQuireItalic], 0);
    EXPECT_EQ(mask.point_size, 0);
    EXPECT_EQ(mask.font_index, -1);
    EXPECT_EQ(mask.used_ctr, -1);
    // The bits stand for the entries of styles, and italic is the one cleared, which takes out bit
    // 1. The differing point size has no bit here.
    EXPECT_EQ(quire_mask_to_bits(&mask), 0xFFFFFFFDu);

    quire_style_info set{};
    quire_compare_masked(&a, &b, &set, kQuireStyleKind, 1);
    EXPECT_EQ(set.styles[kQuireBold], -1);
    EXPECT_EQ(set.styles[kQuireItalic], 0);
    EXPECT_EQ(set.used_ctr, 0);

    quire_font_info f1 = Font("Times");
    quire_font_info f2 = Font("Times", "", true);
    f2.language = 3;
    quire_font_info font_mask{};
    quire_init_font_mask(&font_mask, 0xFF);
    quire_compare_masked(&f1, &f2, &font_mask, kQuireFontKind, 0);
    // A name is kept or cleared as a whole. Byte 10 lies beyond both spellings of "Times" and
    // still keeps its mask, even though the raw bytes of the two forms differ.
    EXPECT_EQ(font_mask.name[10], 0xFF); // same name, other forms
    EXPECT_EQ(font_mask.font_flags, 0);
    EXPECT_EQ(font_mask.language, 0);

    const std::int32_t longs_a[3] = {1, 2, 3};
    const std::int32_t longs_b[3] = {1, 5, 3};
    std::int32_t longs_mask[3] = {-1, -1, -1};
    // A negative kind gives the size in bytes of a plain array of longs, here three of four bytes.
    // Just the middle pair, 2 and 5, differs and loses its mask.
    quire_compare_masked(longs_a, longs_b, longs_mask, -12, 0);
    EXPECT_EQ(longs_mask[1], 0);
    EXPECT_EQ(longs_mask[2], -1);
}

// The mask covers bold alone, so the source's italic isn't copied. The result tells whether
// anything changed, so repeating the same call returns false.
TEST_F(QuireRecordsTest, ApplyAndMatchUnderAMask)
{
    quire_style_info destination = Style();
    quire_style_info source = Style(1);
    source.styles[kQuireItalic] = 1;
    quire_style_info mask{};
    quire_bits_to_mask(1u << kQuireBold, &mask);
    EXPECT_TRUE(quire_apply_masked(&destination, &source, &mask, sizeof destination));
    EXPECT_EQ(destination.styles[kQuireBold], 1);
    EXPECT_EQ(destination.styles[kQuireItalic], 0);
    EXPECT_FALSE(quire_apply_masked(&destination, &source, &mask, sizeof destination));

    EXPECT_TRUE(quire_match_masked(&destination, &source, &mask, nullptr, sizeof destination));
    // Without a mask the whole record is compared, and the italic that was not copied makes the
    // two differ.
    EXPECT_FALSE(quire_match_masked(&destination, &source, nullptr, nullptr, sizeof destination));
    // Without a source the masked fields are tested for being set: bold is 1 and passes, while
    // italic is 0 and fails below.
    EXPECT_TRUE(quire_match_masked(&destination, nullptr, &mask, nullptr, sizeof destination));
    quire_style_info italic_mask{};
    quire_bits_to_mask(1u << kQuireItalic, &italic_mask);
    EXPECT_FALSE(
        quire_match_masked(&destination, nullptr, &italic_mask, nullptr, sizeof destination));
}

// Entries 7, 9, 8 and 18 give 1, 2, 4 and 0x10, which add up to 0x17. Flag 0x1000 turns the 4 of
// entry 8 into 8 and lets entry 2 give 8 as well. Entry 7 goes first: with 8 under that flag the
// result is 1, not 9.
TEST_F(QuireRecordsTest, DecorationBits)
{
    struct Case
    {
        std::vector<int> on;
        std::uint32_t flags;
        std::uint32_t bits;
    };
    const Case cases[] = {
        {{7}, 0, 1},         {{9}, 0, 2},      {{8}, 0, 4}, {{8}, 0x1000, 8},
        {{18}, 0, 0x10},     {{2}, 0x1000, 8}, {{2}, 0, 0}, {{7, 9, 8, 18}, 0, 0x17},
        {{7, 8}, 0x1000, 1},
    };
    for (const auto& c : cases) {
        quire_style_info style{};
        for (int i : c.on)
            style.styles[i] = 1;
        style.style_flags = c.flags;
        EXPECT_EQ(quire_decoration_bits(&style), c.bits);
    }
}

// Size 0 counts as 12 points and the fraction is dropped, so 10.5 gives 10. The relative size is
// in twelfths, with 0 meaning no change: 12 at 6 twelfths is 6, and 10 at 18 twelfths is 15.
TEST_F(QuireRecordsTest, EffectivePointSize)
{
    struct Case
    {
        std::int32_t size;
        std::int16_t twelfths;
        std::int32_t points;
    };
    for (const auto& c : {Case{0, 0, 12}, Case{10 << 16, 0, 10}, Case{12 << 16, 6, 6},
                          Case{10 << 16, 18, 15}, Case{(10 << 16) + 0x8000, 0, 10}}) {
        quire_style_info style{};
        style.point_size = c.size;
        style.styles[kQuireRelativeSize] = c.twelfths;
        EXPECT_EQ(quire_effective_point_size(&style), c.points);
    }
}

// Indents are positions, so they are scaled by their distance from the origin's 10: 20 becomes (20
// - 10) * 2 + 10 = 30, and 40 becomes 70. Extra space and tab positions are multiplied directly, 5
// to 10 and 36 to 72.
TEST_F(QuireRecordsTest, ScalingAParagraphScalesIndentsAboutTheDeviceOrigin)
{
    StLockedDocument d(mDocument);
    d->device.origin = {0, 10};
    par_info par = mGlobals.default_par;
    par.indents = {20, 30, 40};
    par.top_extra = 5;
    par.num_tabs = 1;
    par.tabs[0].position = 36;
    quire_scale_par(d.Get(), &par, 2, 1);
    EXPECT_EQ(par.indents, (pg_indents{30, 50, 70}));
    EXPECT_EQ(par.top_extra, 10);
    EXPECT_EQ(par.def_tab_space, 48);
    EXPECT_EQ(par.tabs[0].position, 72);

    quire_style_info style = Style();
    style.longs18[0] = 4;
    style.longs19[1] = 6;
    style.longs19[2] = 6;
    // The factor is a numerator over a denominator, so 1 and 2 halve the values. The last entry
    // checked must stay at 6, as not all of these longs are scaled.
    quire_scale_style(d.Get(), &style, 1, 2);
    EXPECT_EQ(style.longs18[0], 2);
    EXPECT_EQ(style.longs19[1], 3);
    EXPECT_EQ(style.longs19[2], 6);
}

// Hidden text is cleared from the insertion style only while the document hides such text. The
// result, 0 or 1, tells whether the style was changed.
TEST_F(QuireRecordsTest, InsertionStyleAdjustmentClearsHiddenText)
{
    quire_style_info style = Style();
    style.styles[kQuireHidden] = 1;
    EXPECT_EQ(quire_default_adjust_insertion_style(mDocument, &style, 0), 0);
    EXPECT_EQ(style.styles[kQuireHidden], 1);
    quire_set_attributes(mDocument, kQuireHideText);
    EXPECT_EQ(quire_default_adjust_insertion_style(mDocument, &style, 0), 1);
    EXPECT_EQ(style.styles[kQuireHidden], 0);
}

TEST_F(QuireRecordsTest, StringForms)
{
    const std::uint8_t c_form[] = "Palatino";
    std::uint8_t pascal[64] = {};
    quire_c_to_pascal(c_form, pascal);
    EXPECT_EQ(pascal[0], 8);
    std::uint8_t back[64] = {};
    quire_pascal_to_c(pascal, back);
    EXPECT_EQ(quire_text_length(back), 8);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(back)), "Palatino");
    std::uint8_t long_name[80];
    std::memset(long_name, 'a', 79);
    long_name[79] = 0;
    // The 79 characters are cut to 63, which together with the length byte exactly fills the
    // 64-byte buffer.
    quire_c_to_pascal(long_name, pascal);
    EXPECT_EQ(pascal[0], 63);
}

// The masked copy takes a 16-bit unit whole when any bit of its mask is set,
// whatever the length and wherever the set bit stands in the unit; a trailing
// odd byte is never taken.
TEST_F(QuireRecordsTest, AMaskedCopyTakesEachUnitWithAnyMaskBitSet)
{
    // A fixed seed gives the same sequence on each run, so a reported length and round can be
    // reproduced.
    std::mt19937 random(63);
    // The lengths include 0, odd values and both sides of 8 and 16, where a copy working in wider
    // steps would have to switch to its remainder.
    for (const std::int32_t length : {0, 1, 2, 7, 8, 9, 16, 17, 30, 64, 65}) {
        for (int round = 0; round < 200; ++round) {
            std::vector<unsigned char> to(length), from(length), mask(length);
            for (std::int32_t i = 0; i < length; ++i) {
                to[i] = static_cast<unsigned char>(random());
                // About a third of the source bytes repeat the target, so that some masked units
                // are copied without a change and the result can be false.
                from[i] = static_cast<unsigned char>(random() % 3 == 0 ? to[i] : random());
                // Mostly clear masks, single bits in either byte of a unit.
                const unsigned pick = random() % 8;
                mask[i] = pick < 5 ? 0 : pick == 5 ? 0x01 : pick == 6 ? 0x80 : 0xFF;
            }
            std::vector<unsigned char> expected = to;
            bool expected_change = false;
            // The expected bytes are worked out one unit at a time. Stopping at at + 1 < length
            // leaves out an odd last byte; with length 1 the loop doesn't run at all.
            for (std::int32_t at = 0; at + 1 < length; at += 2) {
                if (!mask[at] && !mask[at + 1])
                    continue;
                // Compared before the copy below, since afterwards the bytes would be equal and no
                // change could be seen.
                if (expected[at] != from[at] || expected[at + 1] != from[at + 1])
                    expected_change = true;
                expected[at] = from[at];
                expected[at + 1] = from[at + 1];
            }
            const bool changed = quire_apply_masked(to.data(), from.data(), mask.data(), length);
            ASSERT_EQ(to, expected) << "length " << length << ", round " << round;
            ASSERT_EQ(changed, expected_change) << "length " << length << ", round " << round;
        }
    }
}

} // namespace
