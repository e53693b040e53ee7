/*
 * Checks what start-up leaves in the engine's globals and what shut-down gives back, then the
 * default hooks and procedures, the device, ratio scaling and the font normaliser. Most tests read
 * mGlobals, which the shared fixture hands over already set up. The shut-down test builds its own
 * pair of globals to count live refs around a whole cycle. The platform hook test follows one
 * document from creation to disposal through a static log filled in during the calls.
 */
#include "QuireGlobals.h"
#include "QuireDefaultProcs.h"
#include "QuireDevice.h"
#include "QuireDocuments.h"
#include "QuireEngineTestSupport.h"
#include "QuireRecords.h"

#include "OVRegion.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

class QuireGlobalsTest : public QuireEngineFixture
{
};

TEST_F(QuireGlobalsTest, StartUpSetsLimitsControlCodesAndCharacters)
{
    EXPECT_EQ(std::vector<std::int32_t>(mGlobals.limits, mGlobals.limits + 4),
              (std::vector<std::int32_t>{48000, 10240, 16, 24}));
    EXPECT_EQ(std::vector<std::uint16_t>(mGlobals.control_codes, mGlobals.control_codes + 14),
              (std::vector<std::uint16_t>{13, 10, 9, 31, 8, 12, 14, 28, 29, 30, 31, 127, 27, 0}));
    const std::vector<int> definitions{45, 46, 136, 155, 19,  146, 173, 173, 17,
                                       39, 34, 212, 213, 210, 211, 201, 201};
    // Counted from 1 for the trace while the array starts at 0, so definition n sits at index n -
    // 1.
    for (int n = 1; n <= 17; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(mGlobals.definitions[n - 1].length, 1);
        EXPECT_EQ(mGlobals.definitions[n - 1].bytes[0], definitions[n - 1]);
    }
    // The typographic quotes the smart-quote hook copies out.
    EXPECT_EQ(mGlobals.definitions[kQuireLeftSingleQuoteDef].bytes[0], 212);
    EXPECT_EQ(mGlobals.definitions[kQuireRightDoubleQuoteDef].bytes[0], 211);
    EXPECT_EQ(mGlobals.bullet, (quire_char_definition{1, {165, 0, 0}}));
    EXPECT_EQ(mGlobals.definitions_tail, 0);
}

TEST_F(QuireGlobalsTest, StartUpSetsColoursDefaultsAndDevice)
{
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(mGlobals.default_bg_color[i], 0xFFFF);
        EXPECT_EQ(mGlobals.second_color[i], 0xFFFF);
        EXPECT_EQ(mGlobals.default_style.bg_color[i], 0xFFFF);
        EXPECT_EQ(mGlobals.default_device.color[i], 0xFFFF);
    }
    // The whole points sit in the upper 16 bits, so 12 points are stored as 12 << 16.
    EXPECT_EQ(mGlobals.default_style.point_size, 12 << 16);
    EXPECT_EQ(mGlobals.default_par.def_tab_space, 24);
    EXPECT_EQ(mGlobals.default_font.font_flags, 4);
    EXPECT_EQ(quire_font_long_after_flags(&mGlobals.default_font), 3);
    EXPECT_EQ(mGlobals.word_after_device_flag, 1);
    EXPECT_EQ(mGlobals.use_default_device, 0);
    ASSERT_NE(mGlobals.work_shape, nullptr);
    EXPECT_TRUE(quire_is_empty_shape(mGlobals.work_shape));
    // Start-up also writes to the memory globals, giving them the document layer's routine for
    // freeing memory.
    EXPECT_EQ(mMemory.free_memory_proc, &quire_free_document_memory);
    for (const auto& cache : mGlobals.position_slots) {
        // No text starts at -1, so a fresh slot cannot be taken for one that holds a block.
        EXPECT_EQ(cache.block_start, -1);
        // Masked because the purge value can carry other bits beside the priority.
        EXPECT_EQ(quire_get_memory_purge(cache.positions) & kQuirePurgePriorityMask, 224);
        EXPECT_EQ(quire_get_memory_purge(cache.types) & kQuirePurgePriorityMask, 224);
    }
}

TEST_F(QuireGlobalsTest, ShutDownGivesBackEverythingStartUpMade)
{
    // A pair of its own, so that shutting it down leaves the fixture's globals in place.
    quire_memory_globals memory{};
    ASSERT_EQ(quire_init_memory_globals(&memory, 0), 0);
    // Taken once memory is up but before the engine's globals exist. The master list's block is an
    // array of refs, and a slot that is not null counts as live.
    const int before = [&] {
        const auto* slots = static_cast<quire_memory_ref*>(memory.master_list->address);
        int live = 0;
        for (std::size_t i = 0; i < memory.master_list->size / sizeof(quire_memory_ref); ++i)
            live += slots[i] != nullptr;
        return live;
    }();
    quire_globals globals{};
    quire_init_globals(&globals, &memory);
    quire_shutdown_globals(&globals);
    // Address and size are both read again, as a list that had moved or grown since would make the
    // earlier ones stale.
    const auto* slots = static_cast<quire_memory_ref*>(memory.master_list->address);
    int after = 0;
    for (std::size_t i = 0; i < memory.master_list->size / sizeof(quire_memory_ref); ++i)
        after += slots[i] != nullptr;
    // An equal count means that no ref made by start-up is still held.
    EXPECT_EQ(after, before);
    EXPECT_EQ(globals.work_shape, nullptr);
    EXPECT_EQ(globals.default_device.clip_region, nullptr);
    // Memory goes down last, because the globals' shut-down gives its refs back to it.
    quire_shutdown_memory(&memory);
}

// Records what the platform hook hears, and what the document looked like then.
struct HookLog
{
    static inline std::vector<std::pair<void*, std::int16_t>> sCalls;
    // Both values are taken inside the hook, since they describe moments the test cannot see from
    // outside: the end of creation and the start of disposal.
    static inline std::int32_t sDocInfoAtCreation = 0;
    static inline std::int32_t sBlocksAtDisposal = 0;

    static void Hook(void* object, std::int16_t verb)
    {
        // The verb tells what the object is: the globals for 0, a document for 1 and 2. It must be
        // checked before the cast.
        sCalls.emplace_back(object, verb);
        if (verb == 1) {
            quire_doc_info info{};
            quire_get_doc_info(static_cast<quire_document_ref>(object), &info);
            sDocInfoAtCreation = info.flags;
        } else if (verb == 2) {
            // Counted during the call, as the document cannot be asked once its disposal has
            // finished.
            sBlocksAtDisposal = quire_count_text_blocks(static_cast<quire_document_ref>(object));
        }
    }
};

TEST_F(QuireGlobalsTest, PlatformHookHearsDefaultsCreationAndDisposal)
{
    // The log is static and may hold calls from an earlier run of the test.
    HookLog::sCalls.clear();
    // Set before the defaults are installed, or the call with verb 0 would go unheard.
    mGlobals.platform_hook = HookLog::Hook;
    quire_init_default_hooks(&mGlobals);
    ASSERT_EQ(HookLog::sCalls.size(), 1u);
    EXPECT_EQ(HookLog::sCalls[0], std::make_pair(static_cast<void*>(&mGlobals), std::int16_t{0}));
    // The defaults were in place when it was called.
    EXPECT_EQ(mGlobals.default_hooks.split_point, &quire_default_split_point);

    quire_document_ref document = quire_new_default_document(&mGlobals);
    ASSERT_EQ(HookLog::sCalls.size(), 2u);
    EXPECT_EQ(HookLog::sCalls[1], std::make_pair(static_cast<void*>(document), std::int16_t{1}));
    EXPECT_EQ(HookLog::sDocInfoAtCreation, 0x40); // the last step: creation was complete

    quire_dispose_document(document);
    ASSERT_EQ(HookLog::sCalls.size(), 3u);
    EXPECT_EQ(HookLog::sCalls[2], std::make_pair(static_cast<void*>(document), std::int16_t{2}));
    EXPECT_EQ(HookLog::sBlocksAtDisposal, 1); // the first step: nothing was gone yet
}

TEST_F(QuireGlobalsTest, DefaultHookEntriesAnswerTheirConstants)
{
    quire_document_ref document = quire_new_default_document(&mGlobals);
    quire_hook_record hooks{};
    quire_get_hooks(document, &hooks);
    // The default hands back the count it was given, its last argument; the class refiner below
    // does the same with 0x30.
    EXPECT_EQ(hooks.piece_bytes(document, nullptr, nullptr, nullptr, 3, 17), 17);
    EXPECT_EQ(hooks.refine_class(document, nullptr, 1, nullptr, nullptr, 0x30), 0x30);
    EXPECT_EQ(hooks.spare(document), 0);
    const std::uint8_t typed[] = "ab";
    EXPECT_EQ(hooks.hold_typing(document, typed, 2), 0);
    // These two give no answer to compare. The nulls passed to drag_end show that its default must
    // manage without those pointers.
    hooks.scroll_notice(document, 4, 0, 1);
    hooks.drag_end(document, 1, 0, 0, nullptr, nullptr);
    quire_rect insets{1, 2, 3, 4};
    hooks.page_change(document, 1, &insets);
    // The default page hook may adjust the insets through the pointer but must leave them as they
    // came.
    EXPECT_EQ(insets, (quire_rect{1, 2, 3, 4}));
    // Entries whose defaults belong to layout, drawing and selection are
    // installed by those layers.
    EXPECT_EQ(hooks.normalize_font, &quire_default_normalize_font);
    EXPECT_EQ(hooks.load_block, &quire_default_load_block_text);
    quire_dispose_document(document);
}

TEST_F(QuireGlobalsTest, DefaultStyleAndParagraphProceduresAreInstalled)
{
    const quire_style_procs& style = mGlobals.default_style.procs;
    // Called with nulls throughout, so these two defaults have to answer 0 without reading through
    // their arguments.
    EXPECT_EQ(style.track_hook(nullptr, 1, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0), 0);
    EXPECT_EQ(style.transform_text(nullptr, nullptr, nullptr, 0, nullptr, 0), 0);
    // From here on the entries are compared by address and not called.
    EXPECT_EQ(style.duplicate, &quire_default_duplicate);
    EXPECT_EQ(style.delete_style, &quire_default_delete_record);
    EXPECT_EQ(style.prepare_save, &quire_default_prepare_save);
    EXPECT_EQ(style.bytes_to_chars, &quire_default_bytes_to_chars);
    EXPECT_EQ(style.adjust_insertion_style, &quire_default_adjust_insertion_style);
    const pg_par_hooks& par = mGlobals.default_par.procs;
    EXPECT_EQ(par.line_glitter, &quire_default_line_glitter);
    EXPECT_EQ(par.delete_par, &quire_default_delete_record);
    EXPECT_EQ(par.alter_par, &quire_default_alter_par);
    // This entry has no default, so code that uses it has to test for null first.
    EXPECT_EQ(par.alter_offspring, nullptr);

    // Starts as 7 to show that the call writes the 0.
    std::int32_t out = 7;
    EXPECT_EQ(quire_platform_spare_zero(&out), 0);
    EXPECT_EQ(out, 0);
    EXPECT_EQ(quire_platform_spare_one(), 1);
}

TEST_F(QuireGlobalsTest, DeviceIsBuiltAt72DotsWithEverythingChanged)
{
    quire_device device{};
    quire_init_device(&mGlobals, nullptr, 0, &device);
    EXPECT_EQ(device.resolution[0], 72);
    EXPECT_EQ(device.resolution[1], 72);
    // As a signed value -1 has every bit set, which marks every kind of change at once.
    EXPECT_EQ(device.change_flags, -1);
    ASSERT_NE(device.clip_region, nullptr);
    // The region exists but covers nothing, which differs from the update region, where there is
    // none at all.
    EXPECT_TRUE(device.clip_region->IsEmpty());
    EXPECT_EQ(device.update_region, nullptr);
    EXPECT_EQ(quire_device_context(&device), nullptr);
    EXPECT_EQ(quire_device_context(nullptr), nullptr);
    quire_dispose_device(&mGlobals, &device);
    // Disposal nulls the pointers, so the record does not go on naming what was released.
    EXPECT_EQ(device.saved_devices, nullptr);
    EXPECT_EQ(device.clip_region, nullptr);
}

TEST_F(QuireGlobalsTest, DeviceWithoutResolutionTakesTheDocuments)
{
    quire_document_ref document = quire_new_default_document(&mGlobals);
    quire_device device{};
    // A resolution of zero counts as not set and is filled in from the document.
    quire_default_device_resolution(document, &device);
    EXPECT_EQ(device.resolution[0], 72);
    EXPECT_EQ(device.resolution[1], 72);
    device.resolution[0] = 300;
    device.resolution[1] = 300;
    // A resolution already set is kept, so the document's 72 does not overwrite 300.
    quire_default_device_resolution(document, &device);
    EXPECT_EQ(device.resolution[0], 300);
    quire_dispose_document(document);
}

TEST_F(QuireGlobalsTest, RatioScalingIsAboutTheDeviceOrigin)
{
    quire_device device{};
    device.origin = {10, 20};
    quire_rect rect{10, 20, 30, 60};
    quire_scale_rect_ratio(&device, &rect, 2, 1);
    // The origin corner stays at 10, 20; the bottom goes to 10 + 20 * 2 = 50 and the right to 20 +
    // 40 * 2 = 100.
    EXPECT_EQ(rect, (quire_rect{10, 20, 50, 100}));
    // The opposite ratio about the same origin brings the rect back exactly.
    quire_scale_rect_ratio(&device, &rect, 1, 2);
    EXPECT_EQ(rect, (quire_rect{10, 20, 30, 60}));

    const quire_rect first{10, 20, 20, 40};
    quire_shape shape = quire_new_shape(&mMemory, &first);
    quire_scale_shape_ratio(&device, shape, 3, 1);
    quire_rect bounds{};
    quire_get_shape_bounds(shape, &bounds);
    // The shape is changed in place: 10 + 10 * 3 = 40 and 20 + 20 * 3 = 80.
    EXPECT_EQ(bounds, (quire_rect{10, 20, 40, 80}));
    quire_dispose_shape(shape);
}

TEST_F(QuireGlobalsTest, FontNormaliserBringsNamesIntoStoredForm)
{
    quire_font_info font{};
    std::strcpy(reinterpret_cast<char*>(font.name), "Courier Orvane");
    // The first flag says the name is a C string, which is what strcpy has just left there.
    font.font_flags = kQuireFontNameIsC | kQuireFontAnswersAlt | 0x000E;
    quire_default_normalize_font(nullptr, &font);
    // The stored form puts the length first, so the 14 characters move up by one and the closing
    // zero lands at index 15.
    EXPECT_EQ(font.name[0], 14);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(font.name + 1), 14), "Courier Orvane");
    EXPECT_EQ(font.name[15], 0);
    // The incoming flags are gone, and the font has the same 4 and 3 that start-up gives the
    // default font.
    EXPECT_EQ(font.font_flags, 4);
    EXPECT_EQ(quire_font_long_after_flags(&font), 3);

    quire_font_info empty{};
    empty.font_flags = 0x000E;
    quire_default_normalize_font(nullptr, &empty);
    EXPECT_EQ(empty.font_flags, 0x000E); // an empty name is left alone
}

} // namespace
