/*
 * Sends engine messages for embedded items through QuireEmbedCallback and watches which of them
 * reach the handler set on the text. The callback reads the item's data block to find its type and
 * asks the handler whether it claims that type. For a claimed item the handler's size and descent
 * end up in the engine's record; for others the result is 0 and the handler hears nothing more.
 * FieldItem builds items with a real serialized reference, and Item also builds empty or damaged
 * ones.
 */
#include "QuireEmbedCallback.h"

#include "OMCorePlatform.h"
#include "OMQuireEnginePlatform.h"
#include "OVEmbeddedMsgHandler.h"
#include "OVEmbeddedRef.h"
#include "OVQuireText.h"
#include "OVTestApp.h"
#include "QuireEmbedRecord.h"
#include "QuireEmbeds.h"
#include "QuireEngine.h"
#include "QuireEngineMemory.h"
#include "QuireMemory.h"
#include "StTestNotificationCenter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// Claims header fields and records what reaches it.
class FieldHandler : public OVEmbeddedMsgHandler
{
public:
    bool HandlesType(int type) override { return type == OVEmbeddedRef::kHeaderField; }
    OVGenericDimension<int> Measure(int type, OVQuireText*, quire_embed_record*, void*) override
    {
        mCalls.push_back("measure " + std::to_string(type));
        // This size and the descent of 4 are made up to be recognisable when they are read back
        // from the record.
        return {40, 23};
    }
    int GetDescent(OVQuireText*, quire_embed_record*, void*) override { return 4; }
    void OnMouse(int, OVQuireText*, quire_embed_record*, void*, bool isDoubleClick) override
    {
        mCalls.push_back(isDoubleClick ? "double click" : "click");
    }
    void Dispose(int, OVQuireText*, quire_embed_record*) override { mCalls.push_back("dispose"); }

    // Kept in order of arrival, so a test can compare the sequence as well as the calls.
    std::vector<std::string> mCalls;
};

class QuireEmbedCallbackTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The font folder is set before the platform is installed, and the engine platform is
        // registered before the engine starts. The last argument replaces a value already in the
        // environment.
        setenv("ORVANE_FONTS_DIR", ORVANE_BUILT_FONTS_DIR, 1);
        OMCorePlatform::Install();
        OMQuireEnginePlatform::Register();
        StartQuireEngine();
    }
    static void TearDownTestSuite() { OMCorePlatform::Remove(); }

    QuireEmbedCallbackTest() : mText(nullptr, nullptr), mHandler(new FieldHandler)
    {
        // The text takes the handler over, since nothing here deletes it; mHandler is kept just to
        // look at the recorded calls.
        mText.SetEmbeddedRefMsgHandler(mHandler);
    }
    ~QuireEmbedCallbackTest() override
    {
        // Runs before the members are destroyed, so the application object and the text still
        // exist while the records are freed.
        for (quire_memory_ref record : mRecords)
            quire_dispose_memory(record);
    }

    // An item of the given engine type whose data block holds the bytes.
    quire_memory_ref Item(std::int32_t engineType, const std::string& bytes)
    {
        // Empty bytes are passed as a null pointer with size 0, which makes an item without a data
        // block.
        quire_memory_ref record =
            quire_new_embed_ref(GetQuireGlobals(), static_cast<std::uint32_t>(engineType),
                                bytes.empty() ? nullptr : bytes.data(),
                                static_cast<std::int32_t>(bytes.size()), 0, 0, 0, false);
        mRecords.push_back(record);
        return record;
    }

    quire_memory_ref FieldItem(std::int32_t engineType)
    {
        OVEmbeddedRef field(OVEmbeddedRef::kHeaderField, 3, 0);
        quire_memory_ref block = SerializeToEngineMemory(field);
        // The bytes are copied while the block is locked, because the block is disposed of before
        // the item is made from them.
        const std::string bytes(static_cast<const char*>(quire_lock_memory(block)),
                                static_cast<std::size_t>(quire_get_memory_byte_size(block)));
        quire_unlock_memory(block);
        quire_dispose_memory(block);
        return Item(engineType, bytes);
    }

    std::int32_t Send(quire_memory_ref record, std::int32_t type, std::int32_t message)
    {
        return QuireEmbedCallback(mText.GetQuireRef(), record, type, message, 0, 0, 0);
    }

    const quire_embed_record& Record(quire_memory_ref record)
    {
        // Points straight into engine memory, so tests fetch it anew for each check and see what
        // the callback wrote.
        return *reinterpret_cast<const quire_embed_record*>(quire_memory_data(record));
    }

    // The first member, so it is built before the text and destroyed after it.
    std::unique_ptr<OVTestApp> mApp = std::make_unique<OVTestApp>();
    StTestNotificationCenter mCentre;
    OVQuireText mText;
    FieldHandler* mHandler;
    std::vector<quire_memory_ref> mRecords;
};

TEST_F(QuireEmbedCallbackTest, AClaimedItemIsMeasuredClickedAndDisposedByTheTextsHandler)
{
    quire_memory_ref item = FieldItem(OVEmbeddedRef::kQuireEmbedType);
    // The result 1 reports the measuring as done; an item that is not claimed gives 0.
    EXPECT_EQ(Send(item, OVEmbeddedRef::kQuireEmbedType, kQuireEmbedMsgMeasured), 1);
    EXPECT_EQ(Record(item).width, 40);
    EXPECT_EQ(Record(item).height, 23);
    EXPECT_EQ(Record(item).descent, 4);
    Send(item, OVEmbeddedRef::kQuireEmbedType, kQuireEmbedMsgMouseDown);
    // The handler gets this message as a double click, while mouse down arrives as a single one.
    Send(item, OVEmbeddedRef::kQuireEmbedType, kQuireEmbedMsgMouseModified);
    // The handler is told, yet the result stays 0. This handler frees nothing, so the record
    // remains for the fixture to dispose of.
    EXPECT_EQ(Send(item, OVEmbeddedRef::kQuireEmbedType, kQuireEmbedMsgDispose), 0);
    EXPECT_EQ(mHandler->mCalls,
              (std::vector<std::string>{"measure 2", "click", "double click", "dispose"}));
}

TEST_F(QuireEmbedCallbackTest, ItemsTheHandlerDoesNotClaimGoToTheEngine)
{
    // No data block: type 0. Another engine type: its block is never parsed.
    // A damaged block: type 0, and nothing is thrown out of the callback.
    quire_memory_ref empty = Item(OVEmbeddedRef::kQuireEmbedType, "");
    quire_memory_ref foreign = FieldItem(kQuireEmbedText);
    // Six bytes are fewer than the eight that a type and a first value need, so the read fails.
    quire_memory_ref damaged = Item(OVEmbeddedRef::kQuireEmbedType, std::string(6, '\x7F'));
    for (const auto& [record, type] :
         {std::pair{empty, std::int32_t{OVEmbeddedRef::kQuireEmbedType}},
          std::pair{foreign, std::int32_t{kQuireEmbedText}},
          std::pair{damaged, std::int32_t{OVEmbeddedRef::kQuireEmbedType}}}) {
        EXPECT_EQ(Send(record, type, kQuireEmbedMsgMeasured), 0);
        EXPECT_NO_THROW(Send(record, type, kQuireEmbedMsgMouseDown));
    }
    EXPECT_TRUE(mHandler->mCalls.empty());
}

TEST_F(QuireEmbedCallbackTest, TheDefaultHandlerNeverIntercepts)
{
    // Replaces the recording handler, so mHandler must not be used from here on.
    mText.SetEmbeddedRefMsgHandler(new OVEmbeddedMsgHandler);
    quire_memory_ref item = FieldItem(OVEmbeddedRef::kQuireEmbedType);
    EXPECT_EQ(Send(item, OVEmbeddedRef::kQuireEmbedType, kQuireEmbedMsgMeasured), 0);
    EXPECT_EQ(Record(item).width, 0);
}

TEST_F(QuireEmbedCallbackTest, SavingToTheHandleReplacesTheOldDataBlock)
{
    quire_memory_ref item = FieldItem(OVEmbeddedRef::kQuireEmbedType);
    // Reads its values from the item's data block and remembers the handle, which SaveToHandle
    // needs later.
    OVEmbeddedRef ref(item);
    EXPECT_EQ(ref.GetType(), OVEmbeddedRef::kHeaderField);
    EXPECT_EQ(ref.GetValue1(), 3);
    OVEmbeddedRef summary(OVEmbeddedRef::kSceneSummary, 8, 9);
    ref.SaveToHandle(summary);
    // Read through the same handle: saving changes the data behind the item and leaves the item
    // itself in place. This type also stores its second value, so 9 comes back.
    OVEmbeddedRef reread(item);
    EXPECT_EQ(reread.GetType(), OVEmbeddedRef::kSceneSummary);
    EXPECT_EQ(reread.GetValue2(), 9);
}

} // namespace
