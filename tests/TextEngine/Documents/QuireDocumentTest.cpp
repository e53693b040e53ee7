/*
 * Exercises the life of a document and the accessors around it: creation, duplication, disposal,
 * attributes, areas, page rectangles, user items, hooks and default records. Documents are made
 * from the fixture's shared mGlobals, so a test that needs other defaults changes the globals
 * before it makes the document. State that is checked or planted directly is reached through
 * StLockedDocument, often in an inner block that ends before the document is disposed. Ownership
 * is checked by taking LiveBlocks() first and comparing it after disposal, which balances when
 * every block made in between is freed.
 */
#include "QuireDocuments.h"
#include "QuireEngineTestSupport.h"
#include "QuireLink.h"
#include "QuireMemoryTestSupport.h"
#include "QuireRecords.h"
#include "QuireSelectionRecord.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class QuireDocumentTest : public QuireEngineFixture
{
protected:
    // A failed creation is reported but the null is still returned, because gtest's ASSERT macros
    // cannot be used in a function that returns a value.
    quire_document_ref Make(std::intptr_t mode = kQuireDefaultDevice, std::uint32_t attributes = 0)
    {
        quire_document_ref document =
            quire_new_document(&mGlobals, mode, nullptr, nullptr, nullptr, attributes);
        EXPECT_NE(document, nullptr);
        return document;
    }

    // Starts from an empty shape and adds the rectangles one at a time. The caller disposes the
    // result. Rectangles read top, left, bottom, right, so {0, 60, 100, 110} is 100 high and 50
    // wide; points likewise give the vertical value first.
    static quire_shape Shape(quire_memory_globals* memory, const std::vector<quire_rect>& rects)
    {
        quire_shape shape = quire_new_shape(memory, nullptr);
        for (const auto& rect : rects)
            quire_add_rect_to_shape(shape, &rect);
        return shape;
    }

    // Page numbers run from 1 to the count inclusive, so entry 0 of the result belongs to page 1.
    static std::vector<std::int32_t> PageValues(quire_document_ref document)
    {
        std::vector<std::int32_t> values;
        for (std::int32_t n = 1; n <= quire_get_page_rect_count(document); ++n)
            values.push_back(quire_get_page_value(document, n));
        return values;
    }
};

TEST_F(QuireDocumentTest, NewDocumentStartsFromTheDefaults)
{
    quire_document_ref document = Make();
    {
        StLockedDocument d(document);
        EXPECT_EQ(d->version, 0x00020001u);
        EXPECT_EQ(d->version2, 0x10000001u);
        EXPECT_EQ(d->drag_draw_mode, 9);
        EXPECT_EQ(d->scroll_masks[0], -1);
        EXPECT_EQ(d->scroll_masks[1], -1);
        EXPECT_EQ(d->doc_info.flags, 0x40);
        EXPECT_EQ(d->platform_word, 1);
        EXPECT_EQ(d->self, document);
        EXPECT_EQ(d->root, document);
        // Both 16-bit halves hold 72, which makes the whole value 4718664.
        EXPECT_EQ(d->resolution, (72 << 16) | 72);
        // An empty document already has two entries in each run table, at 0 and at 2. The single
        // entry in each link table below starts and ends at that same 2.
        EXPECT_EQ(Runs(d->style_runs), (std::vector<quire_run>{{0, 0}, {2, 0}}));
        EXPECT_EQ(Runs(d->par_runs), (std::vector<quire_run>{{0, 0}, {2, 0}}));
        for (quire_memory_ref links : {d->source_links, d->target_links}) {
            ASSERT_EQ(quire_get_memory_count(links), 1);
            const auto* marker = reinterpret_cast<const quire_link*>(quire_memory_data(links));
            EXPECT_EQ(marker->start, 2);
            EXPECT_EQ(marker->end, 2);
        }
        const auto* style =
            reinterpret_cast<const quire_style_info*>(quire_memory_data(d->style_table));
        // Both entries of style_runs carry 0 as their second value, and the first style record
        // counts two uses.
        EXPECT_EQ(style->used_ctr, 2);
        EXPECT_EQ(style->ascent, 9); // init_style ran on the default style
        EXPECT_EQ(reinterpret_cast<const par_info*>(quire_memory_data(d->par_table))->used_ctr, 2);
        EXPECT_EQ(quire_get_memory_count(d->text_blocks), 1);
        // The mask leaves out the other bits of the purge word, so just the priority is compared:
        // 160 for the run table, 255 for the document's own block.
        EXPECT_EQ(quire_get_memory_purge(d->style_runs) & kQuirePurgePriorityMask, 160);
        EXPECT_EQ(quire_get_memory_purge(document) & kQuirePurgePriorityMask, 255);
        // Every table bears the document's id; later blocks do not.
        for (quire_memory_ref ref : {document, d->style_table, d->text_blocks, d->vis_area})
            EXPECT_EQ(quire_get_memory_id(ref), d->memory_id);
        EXPECT_NE(mMemory.current_id, d->memory_id);
    }
    quire_dispose_document(document);
}

TEST_F(QuireDocumentTest, AttributesAtCreation)
{
    struct Case
    {
        std::intptr_t mode;
        std::uint32_t given;
        std::uint32_t expected;
    };
    // kQuireDeviceNotOwned follows the mode and not the caller: the third row passes it with the
    // globals context and gets 0 back. kQuireAttribute30 brings the two low bits with it, so 0x10
    // in the last row becomes 0x13.
    const Case cases[] = {
        {kQuireDefaultDevice, 0, kQuireDeviceNotOwned},
        {kQuireDeviceOnGlobalsContext, 0, 0},
        {kQuireDeviceOnGlobalsContext, kQuireDeviceNotOwned, 0},
        {kQuireDeviceOnGlobalsContext, kQuireAttribute30, kQuireAttribute30 | 3},
        {kQuireDefaultDevice, kQuireAttribute30 | 0x10,
         kQuireAttribute30 | kQuireDeviceNotOwned | 0x13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        quire_document_ref document = Make(c.mode, c.given);
        EXPECT_EQ(quire_get_attributes(document), c.expected);
        quire_dispose_document(document);
    }
}

TEST_F(QuireDocumentTest, SettingADeviceMakesItTheDocuments)
{
    // Taken before the document is made, so that the document's own blocks and those of the new
    // device are both in the balance.
    const int baseline = LiveBlocks();
    quire_document_ref document = Make();
    quire_device device{};
    quire_new_device_like(document, &device);
    // The document takes over what the local device holds. The test never disposes that device
    // itself, and the block count still returns to the baseline once the document goes.
    quire_set_device(document, &device);
    EXPECT_EQ(quire_get_attributes(document) & kQuireDeviceNotOwned, 0u);
    // Disposal now disposes the device, saved-device list included.
    quire_dispose_document(document);
    EXPECT_EQ(LiveBlocks(), baseline);
    EXPECT_NE(mGlobals.default_device.saved_devices, nullptr); // the shared one stays
}

TEST_F(QuireDocumentTest, AttributesChangeWithTheirEffects)
{
    quire_document_ref document = Make();
    const std::int32_t counter = quire_get_change_counter(document);
    // Setting the value already in force returns false and leaves the change counter alone. The
    // check for counter + 1 below covers this call and the next, so a bump here would show as + 2.
    EXPECT_FALSE(quire_set_attributes(document, quire_get_attributes(document)));
    EXPECT_TRUE(quire_set_attributes(document, kQuireHideText));
    EXPECT_EQ(quire_get_change_counter(document), counter + 1);
    // Ownership of the device stays as it is.
    EXPECT_EQ(quire_get_attributes(document), kQuireHideText | kQuireDeviceNotOwned);
    {
        StLockedDocument d(document);
        // A nonzero offset is planted so that the reset to {0, 0} by kQuireFixedDisplayOffset can
        // be seen.
        d->display_offset = {5, 6};
    }
    // The new value replaces the old one instead of being added to it: kQuireHideText is gone from
    // the expected result, while the ownership bit stays and kQuireAttribute30 again brings the
    // low bits 3.
    EXPECT_TRUE(quire_set_attributes(document, kQuireFixedDisplayOffset | kQuireAttribute30));
    EXPECT_EQ(quire_get_attributes(document),
              kQuireFixedDisplayOffset | kQuireAttribute30 | 3 | kQuireDeviceNotOwned);
    // The temporary lives until the comparison has been made, so the field is read while the
    // document is still held. The same form is used for single reads throughout.
    EXPECT_EQ(StLockedDocument(document)->display_offset, (quire_point{0, 0}));
    quire_dispose_document(document);
}

TEST_F(QuireDocumentTest, ScalingKeepsTheRequestAndStoresEqualHalvesAsNone)
{
    quire_document_ref document = Make();
    // The factor's halves are both 2, a ratio of one, so the document and its device store factor
    // 0. The request is kept apart from that, which is why quire_get_scaling still returns
    // 0x00020002.
    const quire_scaling requested{3, 4, 0x00020002};
    quire_set_scaling(document, &requested, 0);
    quire_scaling out{};
    quire_get_scaling(document, &out);
    EXPECT_EQ(out, requested);
    {
        StLockedDocument d(document);
        EXPECT_EQ(d->scaling, (quire_scaling{3, 4, 0}));
        EXPECT_EQ(d->device.scaling, (quire_scaling{3, 4, 0}));
        EXPECT_NE(d->device.change_flags & kQuireScalingChanged, 0);
        // Puts the requested factor, equal halves included, back into d->scaling, where 0 stood
        // until now.
        quire_apply_scaling(d.Get());
        EXPECT_EQ(d->scaling.factor, 0x00020002);
    }
    // Here the halves differ, 2 and 1, so the factor is stored as given.
    const quire_scaling twice{0, 0, 0x00020001};
    quire_set_scaling(document, &twice, 0);
    EXPECT_EQ(StLockedDocument(document)->scaling.factor, 0x00020001);
    quire_dispose_document(document);
}

TEST_F(QuireDocumentTest, OwnerTagIsRefusedOverAnotherTag)
{
    quire_document_ref document = Make();
    // A tag that is set can be set again to the same value or cleared to 0, but a different one
    // needs the clear first: 7 is refused over 5 and accepted after 0.
    EXPECT_TRUE(quire_set_owner_tag(document, 5));
    EXPECT_FALSE(quire_set_owner_tag(document, 7));
    EXPECT_EQ(quire_get_owner_tag(document), 5);
    EXPECT_TRUE(quire_set_owner_tag(document, 5));
    EXPECT_TRUE(quire_set_owner_tag(document, 0));
    EXPECT_EQ(quire_get_owner_tag(document), 0);
    EXPECT_TRUE(quire_set_owner_tag(document, 7));
    EXPECT_EQ(quire_get_owner_tag(document), 7);
    quire_dispose_document(document);
}

TEST_F(QuireDocumentTest, UserItemsAreIndexedFromMinusSixteen)
{
    quire_document_ref document = Make();
    EXPECT_EQ(quire_next_user_item(document), 16);
    int a = 0;
    int b = 0;
    // Reads are answered with null before any table exists, both below the lowest index and at it.
    EXPECT_EQ(quire_get_user_item(document, -17), nullptr);
    EXPECT_EQ(quire_get_user_item(document, -16), nullptr);
    quire_set_user_item(document, -16, &a);
    {
        StLockedDocument d(document);
        ASSERT_NE(d->user_table, nullptr);
        // Storing the lowest item creates a table of 16 slots, enough for indexes -16 to -1. Slot
        // number is index plus 16, so -16 is slot 0.
        EXPECT_EQ(quire_get_memory_count(d->user_table), 16);
        EXPECT_EQ(quire_get_memory_id(d->user_table), d->memory_id);
    }
    EXPECT_EQ(quire_get_user_item(document, -16), &a);
    EXPECT_EQ(quire_get_user_item(document, -17), nullptr);
    EXPECT_EQ(quire_next_user_item(document), 16);
    quire_set_user_item(document, 3, &b);
    // Index 3 is slot 19, so the table grows to 20 slots.
    EXPECT_EQ(quire_get_memory_count(StLockedDocument(document)->user_table), 20);
    EXPECT_EQ(quire_get_user_item(document, 3), &b);
    // Index 4 would be slot 20, one past the last, and reads as null like the far larger 400.
    EXPECT_EQ(quire_get_user_item(document, 4), nullptr);
    EXPECT_EQ(quire_get_user_item(document, 400), nullptr);
    EXPECT_EQ(quire_next_user_item(document), 17);
    quire_set_user_pointer(document, &a);
    EXPECT_EQ(quire_get_user_pointer(document), &a);
    quire_dispose_document(document);
}

TEST_F(QuireDocumentTest, PageValuesFollowThePageRectangles)
{
    quire_shape page = Shape(&mMemory, {{0, 0, 100, 50}, {0, 60, 100, 110}, {0, 120, 100, 170}});
    quire_document_ref document =
        quire_new_document(&mGlobals, kQuireDefaultDevice, nullptr, page, nullptr, 0);
    // The document works on its own copy of the area, so the shape can go before the pages are
    // read.
    quire_dispose_shape(page);
    EXPECT_EQ(quire_get_page_rect_count(document), 3);
    EXPECT_EQ(PageValues(document), (std::vector<std::int32_t>{0, 0, 0}));
    // The value table has one entry for each page rectangle and starts out zeroed; the calls below
    // must keep the two in step.
    EXPECT_EQ(quire_get_memory_count(StLockedDocument(document)->page_values), 3);
    // Distinct values show which entry travelled with which rectangle when pages are deleted,
    // inserted or swapped.
    for (std::int32_t n = 1; n <= 3; ++n)
        quire_set_page_value(document, n, n * 10);

    // The value goes with its rectangle: 10, 20, 30 becomes 10, 30, and the old third page is now
    // number 2.
    quire_delete_page_rect(document, 2, 0);
    EXPECT_EQ(PageValues(document), (std::vector<std::int32_t>{10, 30}));
    quire_rect rect{};
    quire_get_page_rect(document, 2, false, false, &rect);
    EXPECT_EQ(rect, (quire_rect{0, 120, 100, 170}));

    const quire_rect added{200, 0, 300, 50};
    // The 1 names the page to insert after, so the new rectangle becomes page 2 with the value 99
    // and the old page 2 moves up to 3.
    quire_insert_page_rect(document, &added, 1, 99, 0);
    EXPECT_EQ(PageValues(document), (std::vector<std::int32_t>{10, 99, 30}));
    quire_get_page_rect(document, 2, false, false, &rect);
    EXPECT_EQ(rect, added);
    // Number 0 asks for the bounds of all pages: the bottom 300 comes from the added rectangle and
    // the right edge 170 from the page beside it.
    quire_get_page_rect(document, 0, false, false, &rect);
    EXPECT_EQ(rect, (quire_rect{0, 0, 300, 170})); // the bounds follow
    EXPECT_EQ(StLockedDocument(document)->page_bounds.right, 170);

    // Rectangles and values change places together; moving one without the other would leave page
    // 1 with the value 10.
    quire_swap_page_rects(document, 1, 3, 0);
    EXPECT_EQ(PageValues(document), (std::vector<std::int32_t>{30, 99, 10}));
    quire_get_page_rect(document, 1, false, false, &rect);
    EXPECT_EQ(rect, (quire_rect{0, 120, 100, 170}));

    // The point is 250 down and 10 across, which lies in the added rectangle (200 to 300 down, 0
    // to 50 across) and in no other.
    const quire_point inside{250, 10};
    EXPECT_EQ(quire_find_page_rect(document, &inside, &rect), 2);
    EXPECT_EQ(rect, added);
    quire_dispose_document(document);
}

TEST_F(QuireDocumentTest, PageRectangleWithDisplayOffsetAndScaling)
{
    quire_shape page = Shape(&mMemory, {{10, 10, 30, 40}});
    quire_document_ref document =
        quire_new_document(&mGlobals, kQuireDefaultDevice, nullptr, page, nullptr, 0);
    quire_dispose_shape(page);
    {
        StLockedDocument d(document);
        d->display_offset = {5, 5};
        d->scaling = {0, 0, 0x00020001};
    }
    quire_rect rect{};
    // The first flag takes the display offset away from each edge: {10, 10, 30, 40} less 5 is {5,
    // 5, 25, 35}.
    quire_get_page_rect(document, 1, true, false, &rect);
    EXPECT_EQ(rect, (quire_rect{5, 5, 25, 35}));
    // The second flag multiplies by the factor's upper half over its lower, here 2 over 1. The
    // offset is not applied, since its flag is false: 10 becomes 20, not 10.
    quire_get_page_rect(document, 1, false, true, &rect);
    EXPECT_EQ(rect, (quire_rect{20, 20, 60, 80}));
    quire_dispose_document(document);
}

TEST_F(QuireDocumentTest, DuplicateWithoutAreasSharesEverything)
{
    quire_shape vis = Shape(&mMemory, {{0, 0, 100, 100}});
    quire_document_ref source =
        quire_new_document(&mGlobals, kQuireDeviceOnGlobalsContext, vis, nullptr, nullptr, 0);
    quire_dispose_shape(vis);
    quire_document_ref copy = quire_duplicate_document(source, false, nullptr, nullptr, nullptr, 0);
    ASSERT_NE(copy, nullptr);
    {
        StLockedDocument s(source);
        StLockedDocument d(copy);
        EXPECT_EQ(d->sharing_flags, 1u | 2 | 4 | 8 | 16);
        EXPECT_EQ(d->shared_from, source);
        EXPECT_EQ(d->style_table, s->style_table);
        EXPECT_EQ(d->par_table, s->par_table);
        EXPECT_EQ(d->font_table, s->font_table);
        EXPECT_EQ(d->named_styles, s->named_styles);
        EXPECT_EQ(d->vis_area, s->vis_area);
        EXPECT_EQ(d->page_area, s->page_area);
        EXPECT_EQ(d->exclude_area, s->exclude_area);
        EXPECT_EQ(d->device.saved_devices, s->device.saved_devices);
        // The source owns its device and the copy carries the same attribute bit, so this bit
        // alone does not tell who disposes the device. The sharing flags have to be consulted as
        // well.
        EXPECT_EQ(d->attributes & kQuireDeviceNotOwned, 0u); // as the source's
        // The copy adds one use to the shared record: two from the source's runs, three now.
        EXPECT_EQ(reinterpret_cast<quire_style_info*>(quire_memory_data(s->style_table))->used_ctr,
                  3);
    }
    // The copy goes first; the source's parts survive it.
    quire_dispose_document(copy);
    EXPECT_FALSE(quire_is_empty_shape(quire_get_vis_area(source)));
    EXPECT_EQ(quire_count_text_blocks(source), 1);
    quire_dispose_document(source);
}

TEST_F(QuireDocumentTest, SettingADeviceLeavesASharedOneToItsOwner)
{
    const int baseline = LiveBlocks();
    quire_document_ref source = Make(kQuireDeviceOnGlobalsContext);
    quire_document_ref copy = quire_duplicate_document(source, false, nullptr, nullptr, nullptr, 0);
    quire_device own{};
    quire_new_device_like(copy, &own);
    // Replacing a shared device clears kQuireSharesDevice and must leave the old device untouched,
    // because the source still uses it and disposes it later.
    quire_set_device(copy, &own);
    {
        StLockedDocument d(copy);
        EXPECT_EQ(d->sharing_flags & kQuireSharesDevice, 0u);
        EXPECT_NE(d->device.saved_devices, StLockedDocument(source)->device.saved_devices);
    }
    // Each disposes its own device once.
    quire_dispose_document(copy);
    EXPECT_NE(StLockedDocument(source)->device.clip_region, nullptr);
    quire_dispose_document(source);
    EXPECT_EQ(LiveBlocks(), baseline);
}

TEST_F(QuireDocumentTest, DuplicateFlagsFollowTheGivenAreas)
{
    quire_shape area = Shape(&mMemory, {{0, 0, 10, 10}});
    struct Case
    {
        bool share_vis;
        bool vis;
        bool page;
        bool exclude;
        std::uint32_t flags;
    };
    // Bit 1 is set in every row. Bit 2 is set when share_vis is false, and bits 4, 8 and 16 when
    // the vis, page or exclude area is null. The second-last row has share_vis false and just an
    // exclude area, giving 1 | 2 | 4 | 8.
    const Case cases[] = {
        {false, true, true, true, 1 | 2},       {true, true, true, true, 1},
        {true, false, true, true, 1 | 4},       {false, false, false, true, 1 | 2 | 4 | 8},
        {true, true, false, false, 1 | 8 | 16},
    };
    quire_document_ref source = Make();
    for (const auto& c : cases) {
        quire_document_ref copy =
            quire_duplicate_document(source, c.share_vis, c.vis ? area : nullptr,
                                     c.page ? area : nullptr, c.exclude ? area : nullptr, 0);
        EXPECT_EQ(StLockedDocument(copy)->sharing_flags, c.flags);
        quire_dispose_document(copy);
    }
    quire_dispose_document(source);
    quire_dispose_shape(area);
}

TEST_F(QuireDocumentTest, DisposalFreesEveryBlockOfTheDocument)
{
    const int baseline = LiveBlocks();
    quire_document_ref document = Make(kQuireDeviceOnGlobalsContext);
    int item = 0;
    quire_set_user_item(document, 40, &item); // a table grown after creation
    SetText(document, std::string(300, 'x'), {100, 200});
    quire_document_ref child = Make();
    // The test never disposes the child itself, so the final count balances only if disposing the
    // parent reaches its children. Slot 3 with the earlier slots not filled in here shows that the
    // position does not matter.
    StLockedDocument(document)->children[3] = child;
    EXPECT_GT(LiveBlocks(), baseline);
    quire_dispose_document(document);
    EXPECT_EQ(LiveBlocks(), baseline);
}

// Counts the notices records get when their document goes.
struct GoingLog
{
    // The counters are static because the procs are plain function pointers. They outlive a test,
    // so whoever uses them sets them to zero first.
    static inline int sStyles = 0;
    static inline int sPars = 0;
    static void Style(quire_document_ref, quire_globals*, std::int16_t verb, quire_memory_ref,
                      void*)
    {
        // The comparison adds 1 for verb 11 and 0 for any other verb, so other notices leave the
        // count alone.
        sStyles += verb == 11;
    }
    static void Par(quire_document_ref, quire_globals*, std::int16_t verb, quire_memory_ref, void*)
    {
        sPars += verb == 11;
    }
};

TEST_F(QuireDocumentTest, RecordsHearTheirDocumentGoUnlessShared)
{
    // The procs have to be in the globals' default records before Make, since the document's own
    // records start from those.
    mGlobals.default_style.procs.delete_style = GoingLog::Style;
    mGlobals.default_par.procs.delete_par = GoingLog::Par;
    GoingLog::sStyles = GoingLog::sPars = 0;
    quire_document_ref source = Make();
    quire_document_ref copy = quire_duplicate_document(source, false, nullptr, nullptr, nullptr, 0);
    quire_dispose_document(copy);
    // The style table belongs to the source, so the copy's disposal must not announce the end of
    // its records.
    EXPECT_EQ(GoingLog::sStyles, 0);
    quire_dispose_document(source);
    // One notice for the record, although its use count was 2 for the two runs.
    EXPECT_EQ(GoingLog::sStyles, 1);
    EXPECT_EQ(GoingLog::sPars, 1);
}

// The two bodies are empty because the tests compare just the addresses.
void OldNotice(quire_document_ref, std::int32_t, std::int32_t) {}
void NewNotice(quire_document_ref, std::int32_t, std::int32_t) {}

TEST_F(QuireDocumentTest, DocumentKeepsTheHooksItWasMadeWith)
{
    mGlobals.default_hooks.text_changed = OldNotice;
    quire_document_ref before = Make();
    mGlobals.default_hooks.text_changed = NewNotice;
    quire_document_ref after = Make();
    quire_hook_record hooks{};
    quire_get_hooks(before, &hooks);
    EXPECT_EQ(hooks.text_changed, &OldNotice);
    quire_get_hooks(after, &hooks);
    EXPECT_EQ(hooks.text_changed, &NewNotice);

    // Setting hooks with the invalidate flag marks the text for building
    // from scratch: no longer built.
    {
        StLockedDocument d(before);
        // Plants a flag value other than kQuireBlockNew, so the change made by quire_set_hooks is
        // visible.
        reinterpret_cast<quire_text_block*>(quire_memory_data(d->text_blocks))->flags = 0x0004;
    }
    // At this point hooks holds the set read from the second document, so the first one receives
    // NewNotice here.
    quire_set_hooks(before, &hooks, true);
    quire_text_block block{};
    quire_get_text_block(before, 0, &block, false);
    EXPECT_EQ(block.flags, kQuireBlockNew);
    quire_dispose_document(before);
    quire_dispose_document(after);
}

TEST_F(QuireDocumentTest, ClampOffsetUsesTheFirstSelectionPoint)
{
    quire_document_ref document = Make();
    SetText(document, "0123456789", {10});
    {
        StLockedDocument d(document);
        auto* selection =
            reinterpret_cast<quire_selection_record*>(quire_memory_data(d->selections));
        // An offset of -1 stands for the selection point, 4 here. Other negative offsets become 0,
        // and offsets beyond the text's 10 characters become 10.
        selection[0].offset = 4;
        struct Case
        {
            std::int32_t offset;
            std::int32_t expected;
        };
        for (const auto& c :
             {Case{-1, 4}, Case{-5, 0}, Case{0, 0}, Case{7, 7}, Case{10, 10}, Case{11, 10}})
            EXPECT_EQ(quire_clamp_offset(d.Get(), c.offset), c.expected) << c.offset;
        // With a range, the first point is its lower end.
        selection[0].offset = 8;
        // The ends are stored in reverse order, 8 then 3, so taking the first record without
        // comparing would give 8.
        selection[1].offset = 3;
        d->selection_count = 1;
        EXPECT_EQ(quire_clamp_offset(d.Get(), -1), 3);
    }
    quire_dispose_document(document);
}

TEST_F(QuireDocumentTest, CurrentNamedStyleIsStoredFromOne)
{
    quire_document_ref document = Make();
    struct Case
    {
        std::int32_t n;
        std::int32_t stored;
    };
    // The setter takes numbers from one and the getter returns them from zero, so the two do not
    // round-trip: setting 3 reads back as 2, and setting that 2 would read back as 1. Zero and
    // negative numbers are stored as 0.
    for (const auto& c : {Case{3, 2}, Case{1, 0}, Case{0, 0}, Case{-4, 0}}) {
        quire_set_current_named_style(document, c.n);
        EXPECT_EQ(quire_get_current_named_style(document), c.stored) << c.n;
    }
    quire_dispose_document(document);
}

TEST_F(QuireDocumentTest, DefaultRecordsAreReplacedKeepingTheirUses)
{
    quire_document_ref document = Make();
    quire_style_info style{};
    EXPECT_EQ(quire_get_default_style(document, &style), 0);
    style.point_size = 10 << 16;
    // A use count supplied by the caller is ignored. Taking over the 99 would break the tally of
    // the runs that refer to the record, which is 2.
    style.used_ctr = 99;
    quire_set_default_style(document, &style, 0);
    quire_style_info read{};
    quire_get_default_style(document, &read);
    EXPECT_EQ(read.point_size, 10 << 16);
    EXPECT_EQ(read.used_ctr, 2);
    // Begins with a full copy of the default record, so justification and the use count are the
    // only fields that differ from it.
    par_info par = mGlobals.default_par;
    par.justification = 2;
    par.used_ctr = 50;
    quire_set_default_paragraph(document, &par, 0);
    {
        StLockedDocument d(document);
        const auto* stored = reinterpret_cast<par_info*>(quire_memory_data(d->par_table));
        EXPECT_EQ(stored->justification, 2);
        EXPECT_EQ(stored->used_ctr, 2);
    }
    quire_dispose_document(document);
}

TEST_F(QuireDocumentTest, DocInfoKeepsItsDefaultFlag)
{
    quire_document_ref document = Make();
    quire_doc_info info{};
    // The 0x40 present since creation survives this call, so 0x100 reads back as 0x140. With the
    // third argument false, further down, 0x104 is stored exactly as given and 0x40 is gone.
    info.flags = 0x100;
    quire_set_doc_info(document, &info, true, 0);
    quire_get_doc_info(document, &info);
    EXPECT_EQ(info.flags, 0x140);
    EXPECT_NE(quire_get_attributes(document) & 0x02000000u, 0u);
    info.flags = 0x104;
    quire_set_doc_info(document, &info, false, 0);
    quire_get_doc_info(document, &info);
    EXPECT_EQ(info.flags, 0x104);

    // A page gap forces new pagination; a field pagination does not read
    // does not.
    quire_set_attributes(document, 0);
    // The attributes were zeroed just before, so that bit 0x02000000 can show whether the next
    // call sets it.
    info.f12 = {1, 2, 3, 4};
    quire_set_doc_info(document, &info, true, 0);
    EXPECT_EQ(quire_get_attributes(document) & 0x02000000u, 0u);
    // f12 now matches what is stored, which leaves f10 as the one difference between this call and
    // the previous one.
    info.f10 = 12;
    quire_set_doc_info(document, &info, true, 0);
    EXPECT_NE(quire_get_attributes(document) & 0x02000000u, 0u);
    quire_dispose_document(document);
}

TEST_F(QuireDocumentTest, AreasAreCopiedInAndOut)
{
    quire_document_ref document = Make();
    quire_shape vis = Shape(&mMemory, {{5, 6, 50, 60}});
    quire_set_areas(document, vis, nullptr, nullptr);
    EXPECT_EQ(StLockedDocument(document)->vis_corner, (quire_point{5, 6}));
    quire_shape out = quire_new_shape(&mMemory, nullptr);
    quire_get_areas(document, out, nullptr, nullptr);
    EXPECT_TRUE(quire_equal_shapes(out, vis));
    // The document holds a shape of its own that equals the one passed in, so the test may dispose
    // both of its shapes.
    EXPECT_NE(quire_get_vis_area(document), vis);

    // The distances are horizontal first, unlike rectangles and points. The flags also run in
    // another order than the areas of quire_set_areas: page first, then vis. Moving {5, 6, 50, 60}
    // by 10 across and 20 down gives {25, 16, 70, 70}.
    quire_offset_areas(document, 10, 20, false, true, false);
    quire_rect bounds{};
    quire_get_shape_bounds(quire_get_vis_area(document), &bounds);
    EXPECT_EQ(bounds, (quire_rect{25, 16, 70, 70}));
    EXPECT_EQ(StLockedDocument(document)->vis_corner, (quire_point{25, 16}));
    quire_dispose_shape(vis);
    quire_dispose_shape(out);
    quire_dispose_document(document);
}

TEST_F(QuireDocumentTest, MovingThePageAreaMovesBuiltLines)
{
    quire_shape page = Shape(&mMemory, {{0, 0, 500, 300}});
    quire_document_ref document =
        quire_new_document(&mGlobals, kQuireDefaultDevice, nullptr, page, nullptr, 0);
    quire_dispose_shape(page);
    SetText(document, "abcdef", {3, 3});
    {
        StLockedDocument d(document);
        auto* blocks = reinterpret_cast<quire_text_block*>(quire_memory_data(d->text_blocks));
        // The first block is made to look built, with known rectangles for itself and its line,
        // and the second is left without flags. One call then shows both outcomes.
        blocks[0].flags = kQuireBlockBuilt;
        blocks[0].bounds = {0, 0, 12, 300};
        reinterpret_cast<quire_line_piece*>(quire_memory_data(blocks[0].lines))->rect = {0, 0, 12,
                                                                                         30};
        blocks[1].flags = 0;
    }
    // Built lines are shifted in place instead of being laid out again: 7 down and 5 across turn
    // {0, 0, 12, 300} into {7, 5, 19, 305}, and the block stays marked as built.
    quire_offset_areas(document, 5, 7, true, false, false);
    StLockedDocument d(document);
    const auto* blocks = reinterpret_cast<quire_text_block*>(quire_memory_data(d->text_blocks));
    EXPECT_EQ(blocks[0].bounds, (quire_rect{7, 5, 19, 305}));
    EXPECT_EQ(reinterpret_cast<quire_line_piece*>(quire_memory_data(blocks[0].lines))->rect,
              (quire_rect{7, 5, 19, 35}));
    EXPECT_EQ(blocks[0].flags, kQuireBlockBuilt);
    EXPECT_EQ(blocks[1].flags, kQuireBlockNew); // not built: to be built
    EXPECT_EQ(d->page_bounds.left, 5);
}

// Refuses every new block from the nth on.
class StRefuseFrom
{
public:
    explicit StRefuseFrom(int n) : mLeft(n)
    {
        // The allocator carries this object's address as its context, so the object must stay
        // where it is while installed; copying is deleted for that reason.
        const quire_block_allocator allocator{Allocate, Reallocate, Release, this};
        quire_set_block_allocator(&allocator);
    }
    // A document made under this allocator may be disposed after this has run, as the test below
    // does, so its malloc blocks must still be releasable then.
    ~StRefuseFrom() { quire_set_block_allocator(nullptr); }
    StRefuseFrom(const StRefuseFrom&) = delete;
    StRefuseFrom& operator=(const StRefuseFrom&) = delete;

private:
    static void* Allocate(std::size_t size, void* context)
    {
        auto* self = static_cast<StRefuseFrom*>(context);
        // Lets exactly n requests through: with n = 2 the counter goes to 1, then 0, and the third
        // request finds -1 and gets null. With n = 0 the first is refused.
        return --self->mLeft < 0 ? nullptr : std::malloc(size);
    }
    static void* Reallocate(void* bytes, std::size_t size, void*)
    {
        // Growing an existing block is neither counted nor refused, so the test covers failures of
        // new blocks only.
        return std::realloc(bytes, size);
    }
    static void Release(void* bytes, void*) { std::free(bytes); }

    int mLeft;
};

TEST_F(QuireDocumentTest, CreationThatFailsAnywhereLeavesNothing)
{
    const int baseline = LiveBlocks();
    bool made = false;
    // Each round lets one more allocation succeed, so every allocation of the creation gets its
    // turn to be the first that fails. The limit of 200 ends the loop should creation never
    // succeed.
    for (int n = 0; n < 200 && !made; ++n) {
        SCOPED_TRACE(n);
        quire_document_ref document = nullptr;
        {
            // The inner block takes the refusing allocator away before the disposal and the
            // checks.
            StRefuseFrom refuse(n);
            document = quire_new_document(&mGlobals, kQuireDeviceOnGlobalsContext, nullptr, nullptr,
                                          nullptr, 0);
        }
        if (document) {
            made = true;
            quire_dispose_document(document);
        }
        // Checked in every round, so a leak is reported with the n that caused it. The failure
        // chain must be empty too, or a handler of the abandoned creation would still be linked
        // in.
        EXPECT_EQ(LiveBlocks(), baseline);
        EXPECT_EQ(mMemory.failure_chain, nullptr);
    }
    // Without this, a creation that failed in all 200 rounds would pass as long as it cleaned up.
    EXPECT_TRUE(made);
}

TEST_F(QuireDocumentTest, DocumentLikeCopiesAreasAttributesAndSetUp)
{
    quire_shape page = Shape(&mMemory, {{0, 0, 100, 100}});
    quire_document_ref source =
        quire_new_document(&mGlobals, kQuireDefaultDevice, nullptr, page, nullptr, 0x10);
    quire_dispose_shape(page);
    quire_set_extended_attributes(source, 0x1000);
    quire_doc_info info{};
    info.flags = 0x44;
    info.f7 = 9;
    quire_set_doc_info(source, &info, false, 0);
    quire_document_ref like = quire_new_document_like(source);
    EXPECT_EQ(quire_get_page_rect_count(like), 1);
    EXPECT_EQ(quire_get_attributes(like), quire_get_attributes(source));
    EXPECT_EQ(quire_get_extended_attributes(like), 0x1000u);
    quire_get_doc_info(like, &info);
    EXPECT_EQ(info.f7, 9);
    // Unlike a duplicate made without areas, which shares the source's shapes, this document has a
    // page area of its own.
    EXPECT_NE(quire_get_page_area(like), quire_get_page_area(source));
    quire_dispose_document(like);
    quire_dispose_document(source);
}

} // namespace
