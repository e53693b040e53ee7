/*
 * Tests devices, their nested drawing brackets, clipping, erasing and scrolling against a graphics
 * context that only records. The engine reaches the context through kRecordingProcs, which the
 * fixture installs before making the document and removes after disposing of it. Verb 0 of the
 * device proc opens a bracket and makes a device current, and verb 1 closes it and brings back the
 * one before. Fills with the device colour go to the current device, so the tests open a bracket
 * before expecting any paint.
 */
#include "QuireDevices.h"

#include "QuireEngineTestSupport.h"

#include "OVRegion.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// A graphics context that writes down what it is asked.
struct RecordingContext
{
    std::vector<std::string> calls;
    // Both the answer to a clip query and the place where a new clip is stored, so a test can
    // plant a clip here or read the result.
    quire_rect clip{0, 0, 500, 400};
    std::vector<quire_rect> filled;
};

RecordingContext* RecordingContextOf(void* context)
{
    return static_cast<RecordingContext*>(context);
}

// The entries are matched by position, so their order must follow the fields of
// quire_context_procs. Reading the clip box is not logged, so the call lists hold only saves,
// restores, clips and fills.
const quire_context_procs kRecordingProcs{
    [](void* c) { RecordingContextOf(c)->calls.push_back("save"); },
    [](void* c) { RecordingContextOf(c)->calls.push_back("restore"); },
    [](void* c, quire_rect* out) { *out = RecordingContextOf(c)->clip; },
    [](void* c, const quire_rect* r) {
        RecordingContextOf(c)->calls.push_back("clip");
        RecordingContextOf(c)->clip = *r;
    },
    [](void* c, const quire_rect* r, const std::uint16_t*) {
        RecordingContextOf(c)->calls.push_back("fill");
        RecordingContextOf(c)->filled.push_back(*r);
    },
    nullptr,
};

class QuireDevicesTest : public QuireEngineFixture
{
protected:
    QuireDevicesTest()
    {
        quire_set_context_procs(&kRecordingProcs);
        const quire_rect vis{0, 0, 300, 200};
        quire_shape shape = quire_new_shape(&mMemory, &vis);
        // One shape serves for both areas. The fixture still disposes of it itself right
        // afterwards, so the document must not depend on it.
        mDocument = quire_new_document(&mGlobals, reinterpret_cast<std::intptr_t>(&mContext), shape,
                                       shape, nullptr, 0);
        quire_dispose_shape(shape);
    }
    ~QuireDevicesTest() override
    {
        quire_dispose_document(mDocument);
        quire_set_context_procs(nullptr);
    }

    // Returns a filled-in device by value; the caller has to pass it to quire_dispose_device when
    // done.
    quire_device NewDevice(void* context)
    {
        quire_device device{};
        quire_init_device(&mGlobals, context, 0, &device);
        return device;
    }

    RecordingContext mContext;
    quire_document_ref mDocument = nullptr;
};

TEST_F(QuireDevicesTest, NewDeviceHasPointResolutionAndEverythingChanged)
{
    quire_device device = NewDevice(&mContext);
    EXPECT_EQ(device.resolution[0], 72);
    EXPECT_EQ(device.resolution[1], 72);
    // -1 has every bit set, so the first use of the device treats everything as changed.
    EXPECT_EQ(device.change_flags, -1);
    quire_dispose_device(&mGlobals, &device);
}

TEST_F(QuireDevicesTest, NestedBracketsRestoreTheDevicesInOrder)
{
    RecordingContext a_context, b_context;
    quire_device a = NewDevice(&a_context);
    quire_device b = NewDevice(&b_context);
    quire_device* before = mGlobals.current_device;

    quire_default_device_proc(mDocument, 0, &a);
    EXPECT_EQ(mGlobals.current_device, &a);
    quire_default_device_proc(mDocument, 0, &b);
    EXPECT_EQ(mGlobals.current_device, &b);
    quire_default_device_proc(mDocument, 1, &b);
    EXPECT_EQ(mGlobals.current_device, &a);
    quire_default_device_proc(mDocument, 1, &a);
    EXPECT_EQ(mGlobals.current_device, before);

    // Each context's state is saved and restored once, in that order.
    const std::vector<std::string> once{"save", "restore"};
    EXPECT_EQ(a_context.calls, once);
    EXPECT_EQ(b_context.calls, once);
    // Once every open has had its close, no saved device is left over.
    EXPECT_EQ(quire_get_memory_count(a.saved_devices), 0);

    // A close without an open bracket changes nothing.
    quire_default_device_proc(mDocument, 1, &a);
    EXPECT_EQ(mGlobals.current_device, before);
    quire_dispose_device(&mGlobals, &a);
    quire_dispose_device(&mGlobals, &b);
}

TEST_F(QuireDevicesTest, ClipVerbZeroRecomputesOnlyAfterAChange)
{
    StLockedDocument d(mDocument);
    mContext.calls.clear();
    quire_set_clip(d.Get(), 0, nullptr);
    // The clip comes from the document's vis area, 300 high and 200 wide, in place of the 500 by
    // 400 the context began with.
    EXPECT_EQ(mContext.clip, (quire_rect{0, 0, 300, 200}));
    EXPECT_EQ(d->device.change_flags, 0);

    // Unchanged: the context keeps its clip box, set once more as it is.
    mContext.clip = {0, 0, 50, 50};
    // The planted 50 by 50 box tells the two paths apart: a recompute would have put 300 by 200
    // back.
    quire_set_clip(d.Get(), 0, nullptr);
    EXPECT_EQ(mContext.clip, (quire_rect{0, 0, 50, 50}));

    // A moved origin counts as a change.
    d->device.origin = {10, 20};
    quire_set_clip(d.Get(), 0, nullptr);
    EXPECT_EQ(mContext.clip, (quire_rect{0, 0, 300, 200}));
}

TEST_F(QuireDevicesTest, ClipLeavesTheContextAloneWhenAskedOrWithoutContext)
{
    StLockedDocument d(mDocument);
    struct Case
    {
        std::uint32_t attributes;
        std::int32_t doc_flags;
        bool context;
    };
    // Each case has exactly one reason to leave the context alone: the attribute, the document
    // flag or the missing context.
    for (const Case c : {Case{kQuireDrawingUntouched, 0, true}, Case{0, kQuireDocInfoNoClip, true},
                         Case{0, 0, false}}) {
        d->attributes = c.attributes;
        d->doc_info.flags = c.doc_flags;
        d->device.context = c.context ? &mContext : nullptr;
        // Everything is marked as changed, so an empty call list can't be explained by there being
        // nothing to update.
        d->device.change_flags = -1;
        mContext.calls.clear();
        quire_set_clip(d.Get(), 1, nullptr);
        EXPECT_TRUE(mContext.calls.empty()) << c.attributes << " " << c.doc_flags;
    }
    // The last case left the device without a context; it gets its own back before the document is
    // disposed of.
    d->device.context = &mContext;
}

TEST_F(QuireDevicesTest, ClipTakesThePageAreaAndLeavesOutExclusions)
{
    StLockedDocument d(mDocument);
    const quire_rect page{0, 0, 100, 150};
    quire_set_shape_rect(d->page_area, &page);
    d->doc_info.flags = kQuireDocInfoPageClip;
    const quire_rect excluded{0, 100, 100, 200}; // the right part of the page
    quire_add_rect_to_shape(d->exclude_area, &excluded);
    quire_set_clip(d.Get(), 0, nullptr);
    // The page, 100 high and 150 wide, lies inside the vis area, and the exclusion covers it from
    // 100 rightwards, which leaves 100 by 100.
    EXPECT_EQ(mContext.clip, (quire_rect{0, 0, 100, 100}));
}

TEST_F(QuireDevicesTest, FillingNeedsARectAndACurrentDevice)
{
    StLockedDocument d(mDocument);
    // Top and bottom are both 10, so the rectangle has width but no height.
    const quire_rect empty{10, 10, 10, 40};
    const quire_rect some{10, 10, 20, 40};
    quire_fill_with_device_color(&mGlobals, &some, nullptr, nullptr); // no current device
    quire_default_device_proc(mDocument, 0, &d->device);
    mContext.calls.clear();
    quire_fill_with_device_color(&mGlobals, &empty, nullptr, nullptr);
    quire_fill_with_page_color(d.Get(), &empty);
    // The list of fills has not been cleared since the start, so this also covers the call made
    // without a current device.
    EXPECT_TRUE(mContext.filled.empty());

    const quire_point offset{5, 7};
    quire_fill_with_device_color(&mGlobals, &some, &offset, nullptr);
    ASSERT_EQ(mContext.filled.size(), 1u);
    // The offset is vertical first: 5 is added to top and bottom, 7 to left and right.
    EXPECT_EQ(mContext.filled[0], (quire_rect{15, 17, 25, 47}));
    // The save and restore around the fill keep its colour from staying behind in the context.
    EXPECT_EQ(mContext.calls, (std::vector<std::string>{"save", "fill", "restore"}));
    quire_default_device_proc(mDocument, 1, &d->device);
}

TEST_F(QuireDevicesTest, EraseHookPaintsOnlyOnVerbTwoWithinTheVisArea)
{
    StLockedDocument d(mDocument);
    quire_default_device_proc(mDocument, 0, &d->device);
    // The rectangle reaches down to 350, 50 past the bottom of the vis area, so clipped and
    // unclipped fills give different results.
    const quire_rect rect{250, 0, 350, 100};
    for (const std::int16_t verb : {0, 1, 3})
        quire_default_erase(mDocument, 0, &rect, nullptr, nullptr, verb, nullptr);
    EXPECT_TRUE(mContext.filled.empty());

    // While drawing erases, the fill stops at the vis area.
    d->attributes |= kQuireDrawingErases;
    quire_default_erase(mDocument, 0, &rect, nullptr, nullptr, 2, nullptr);
    ASSERT_EQ(mContext.filled.size(), 1u);
    // Only the bottom is cut, from 350 to the vis area's 300.
    EXPECT_EQ(mContext.filled[0], (quire_rect{250, 0, 300, 100}));

    // Otherwise the whole rectangle is painted.
    d->attributes &= ~kQuireDrawingErases;
    quire_default_erase(mDocument, 0, &rect, nullptr, nullptr, 2, nullptr);
    ASSERT_EQ(mContext.filled.size(), 2u);
    EXPECT_EQ(mContext.filled[1], rect);
    quire_default_device_proc(mDocument, 1, &d->device);
}

TEST_F(QuireDevicesTest, ScrollingPixelsReportsNoUncoveredArea)
{
    StLockedDocument d(mDocument);
    // The caller owns the returned region, so the pointer deletes it at the end of the test.
    std::unique_ptr<OVRegion> uncovered(quire_platform_scroll_bits(d.Get(), 0, 20));
    EXPECT_TRUE(uncovered->IsEmpty());
}

} // namespace
