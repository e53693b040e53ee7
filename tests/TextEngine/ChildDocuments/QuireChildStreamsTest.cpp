/*
 * Saves a document and its child documents to one memory stream, reads them into a fresh document
 * and checks what comes back. A test prepares mParent, calls Save, then Read, and inspects mRead.
 * Both helpers carry a single running position through their calls, so the parent's streams, the
 * children's streams and the terminator must be read in the order they were written.
 */
#include "QuireChildStreams.h"
#include "QuireChildren.h"
#include "QuireEditTestSupport.h"
#include "QuireEmbedKeys.h"
#include "QuireFailure.h"
#include "QuireKeyedStreams.h"
#include "QuireTransfer.h"

#include <gtest/gtest.h>

namespace {

class QuireChildStreamsTest : public QuireEngineFixture
{
protected:
    void SetUp() override
    {
        // Counted before the first allocation, so TearDown can require that disposing of both
        // documents and the stream returns the count to this value.
        mBaseline = LiveBlocks();
        mParent = quire_new_default_document(&mGlobals);
        QuireInsertData(mParent, "parent", 0);
        mStream = quire_new_memory(&mMemory, 1, 0, 0, true);
    }
    void TearDown() override
    {
        // mRead is null until Read has run, so a test that stops early has only the parent to
        // dispose of.
        for (quire_document_ref d : {mParent, mRead})
            if (d)
                quire_dispose_document(d);
        quire_dispose_memory(mStream);
        EXPECT_EQ(LiveBlocks(), mBaseline);
    }

    void Save()
    {
        std::int32_t position = 0;
        ASSERT_EQ(
            quire_save_document(mParent, &position, nullptr, 0, quire_memory_output, mStream, 0),
            0);
        // quire_save_children gives no error code here; a failure ends the frame and shows up as a
        // value in its result, so an empty result means success.
        const auto failed = quire_run_in_frame(&mMemory, [&] {
            quire_save_children(mParent, &position, nullptr, 0, quire_memory_output,
                                quire_memory_output, mStream, 0);
        });
        ASSERT_FALSE(failed.has_value());
        ASSERT_EQ(quire_terminate_save(mParent, &position, quire_memory_output, mStream), 0);
    }

    void Read()
    {
        mRead = quire_new_default_document(&mGlobals);
        std::int32_t position = 0;
        ASSERT_EQ(quire_read_document(mRead, &position, nullptr, 0, quire_memory_input, mStream),
                  0);
        const auto failed = quire_run_in_frame(&mMemory, [&] {
            quire_read_children(mRead, &position, nullptr, 0, quire_memory_input, mStream);
        });
        ASSERT_FALSE(failed.has_value());
        // Equality with the whole stream's size shows that reading also got past the terminator.
        EXPECT_EQ(position, quire_get_memory_count(mStream)) << "every stream was read";
    }

    int mBaseline = 0;
    quire_document_ref mParent = nullptr;
    quire_document_ref mRead = nullptr;
    quire_memory_ref mStream = nullptr;
};

TEST_F(QuireChildStreamsTest, EmptyChildStreamsLeaveEverySlotEmpty)
{
    Save();
    Read();
    EXPECT_EQ(QuireDocumentText(mRead), "parent");
    StLockedDocument d(mRead);
    for (const quire_document_ref child : d->children)
        EXPECT_EQ(child, nullptr);
}

TEST_F(QuireChildStreamsTest, ChildrenComeBackInTheirSlots)
{
    quire_new_child_document(mParent, kQuireFirstChildGroup + 1);
    quire_new_child_document(mParent, kQuireSecondChildGroup + 3);
    // This child is created but gets no text, which is what makes it come back as null below.
    quire_new_child_document(mParent, kQuireSecondChildGroup + 0); // stays empty
    QuireInsertData(quire_find_child(mParent, kQuireFirstChildGroup + 1, false), "header", 0);
    QuireInsertData(quire_find_child(mParent, kQuireSecondChildGroup + 3, false), "footer", 0);
    Save();
    Read();
    quire_document_ref header = quire_find_child(mRead, kQuireFirstChildGroup + 1, false);
    quire_document_ref footer = quire_find_child(mRead, kQuireSecondChildGroup + 3, false);
    ASSERT_NE(header, nullptr);
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(QuireDocumentText(header), "header");
    EXPECT_EQ(QuireDocumentText(footer), "footer");
    EXPECT_EQ(quire_find_child(mRead, kQuireSecondChildGroup + 0, false), nullptr)
        << "an empty child is not kept";
    StLockedDocument h(header);
    // The child must point at the document it was read into, not at the one it was saved from.
    EXPECT_EQ(h->root, mRead);
}

} // namespace
