#include "QuireEditTestSupport.h"
#include "QuireEmbedKeys.h"
#include "QuireEmbedTestSupport.h"
#include "QuireEmbeds.h"
#include "QuireKeyedStreams.h"
#include "QuireTransfer.h"
#include "QuireWrittenItemNumbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

class QuireWrittenNumberingWorkTest : public QuireEngineFixture
{
protected:
    void SetUp() override
    {
        QuireEmbedRecorded() = {};
        quire_init_embed_support(&mGlobals, QuireRecordingEmbedProc, nullptr);
        mBaseline = LiveBlocks();
    }
    void TearDown() override { EXPECT_EQ(LiveBlocks(), mBaseline) << "every block is given back"; }

    quire_memory_ref Item(const std::string& data, std::int32_t reference_value)
    {
        return quire_new_embed_ref(&mGlobals, kQuireEmbedCallerData, data.data(),
                                   static_cast<std::int32_t>(data.size()), 0, 0, reference_value,
                                   false);
    }

    // The style entries and chain links the numbering walks in a whole save
    // (the document, its items, the end record) of a document holding the
    // items, each with a record chained behind its own, as a script's
    // scenes are.
    std::int64_t StepsOfASave(int items)
    {
        quire_document_ref document = quire_new_default_document(&mGlobals);
        QuireInsertData(document, "x", 0);
        for (int i = 0; i < items; ++i) {
            quire_memory_ref head = Item("scene " + std::to_string(i), i);
            quire_records_of<quire_embed_record>(head)->next = Item("summary", i);
            quire_insert_embed(document, head, 0, 0, QuireRecordingEmbedProc, 0, 0);
        }
        quire_memory_ref stream = quire_new_memory(&mMemory, 1, 0, 0, true);
        const std::int64_t before = quire_written_numbering_steps();
        std::int32_t position = 0;
        EXPECT_EQ(
            quire_save_document(document, &position, nullptr, 0, quire_memory_output, stream, 0),
            0);
        EXPECT_EQ(quire_enumerate_embeds(document, quire_memory_output, quire_memory_output,
                                         &position, stream),
                  0);
        EXPECT_EQ(quire_terminate_save(document, &position, quire_memory_output, stream), 0);
        const std::int64_t steps = quire_written_numbering_steps() - before;
        quire_dispose_memory(stream);
        quire_dispose_document(document);
        return steps;
    }

    int mBaseline = 0;
};

// A save numbers its items once and looks each record up: four times the
// items, four times the work. Numbered anew for each record written, as
// saves once were, four times the items cost sixteen times the walk (and the
// linear searches inside it made a script's save grow with the cube).
TEST_F(QuireWrittenNumberingWorkTest, ASaveWalksItsItemsAFewTimesWhateverTheirCount)
{
    constexpr int kFew = 40;
    const std::int64_t few = StepsOfASave(kFew);
    const std::int64_t many = StepsOfASave(4 * kFew);
    // Each item's style and its chained record are walked at least once.
    EXPECT_GE(few, 2 * kFew);
    EXPECT_LE(many, 4 * few + 16) << few << " steps for " << kFew << " items";
    // A few walks of the table per save, not one per item.
    EXPECT_LE(many, 8 * 4 * kFew) << "steps for " << 4 * kFew << " items";
}

} // namespace
