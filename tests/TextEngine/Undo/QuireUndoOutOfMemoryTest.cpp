/*
 * Checks that preparing and performing an undo survive running out of memory at any of their
 * allocations. A counting allocator serves a given number of requests and refuses the rest, and
 * EveryFailurePoint repeats a call with that number raised by one until a run meets no refusal.
 * Each run builds a new document with full service, so that refusals strike just the call under
 * test. A call that fails must answer null, leave no block of the document locked and leave the
 * document fit for another edit.
 */
#include "QuireDeletion.h"
#include "QuireEditTestSupport.h"
#include "QuireScraps.h"
#include "QuireSelection.h"
#include "QuireSupport.h"
#include "QuireUndo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace {

// Refuses every allocation and resize once the given number has been served.
class StCountdownAllocator
{
public:
    // Registers its own address as the context, so the object must stay where it is while
    // installed. That is why copying is deleted.
    StCountdownAllocator()
    {
        const quire_block_allocator allocator{Allocate, Reallocate, Release, this};
        quire_set_block_allocator(&allocator);
    }
    ~StCountdownAllocator() { quire_set_block_allocator(nullptr); }
    StCountdownAllocator(const StCountdownAllocator&) = delete;
    StCountdownAllocator& operator=(const StCountdownAllocator&) = delete;

    // With 2, the first two requests succeed and the third and later ones fail until ServeAll is
    // called.
    void ServeThenRefuse(int served)
    {
        mLeft = served;
        mRefused = false;
    }
    // Leaves the refusal flag as it is; the next ServeThenRefuse clears it.
    void ServeAll() { mLeft = -1; }
    bool Refused() const { return mRefused; }

private:
    bool Serves()
    {
        // A negative count means no limit, and such requests are not counted.
        if (mLeft < 0)
            return true;
        if (mLeft == 0) {
            mRefused = true;
            return false;
        }
        --mLeft;
        return true;
    }
    static void* Allocate(std::size_t size, void* context)
    {
        return static_cast<StCountdownAllocator*>(context)->Serves() ? std::malloc(size) : nullptr;
    }
    // A refused resize leaves the old block untouched and still owned by the caller, just as a
    // failed realloc does.
    static void* Reallocate(void* bytes, std::size_t size, void* context)
    {
        return static_cast<StCountdownAllocator*>(context)->Serves() ? std::realloc(bytes, size)
                                                                     : nullptr;
    }
    // Releasing is never refused or counted, so clean-up after a failure can go through.
    static void Release(void* bytes, void*) { std::free(bytes); }

    int mLeft = -1;
    bool mRefused = false;
};

class QuireUndoOutOfMemoryTest : public QuireEngineFixture
{
protected:
    // No block of the document is left locked.
    void ExpectNoLocks(quire_document_ref document)
    {
        // The temporary lock ends with this statement, so it does not show up in the counts read
        // below.
        const std::int32_t id = StLockedDocument(document)->memory_id;
        // The master list is an array of block references, and its length follows from its size in
        // bytes. Slots may be empty, and blocks with another id are passed over.
        const auto* slots = static_cast<quire_memory_ref*>(mMemory.master_list->address);
        const auto count = mMemory.master_list->size / sizeof(quire_memory_ref);
        for (std::size_t i = 0; i < count; ++i)
            if (slots[i] && quire_get_memory_id(slots[i]) == id)
                EXPECT_EQ(quire_get_lock_count(slots[i]), 0) << "block " << i;
    }

    // Runs the call with allocations refused after 0, 1, 2, ... served,
    // until one run meets no refusal. A refusal the memory manager makes up
    // for may still answer; one that does not answers null and leaves no
    // block locked.
    void EveryFailurePoint(const std::function<quire_document_ref()>& make,
                           const std::function<bool(quire_document_ref)>& call)
    {
        int nulls = 0;
        for (int served = 0; served < 5000; ++served) {
            quire_document_ref document = make();
            mAllocator.ServeThenRefuse(served);
            const bool answered = call(document);
            const bool refused = mAllocator.Refused();
            mAllocator.ServeAll();
            if (!answered) {
                ++nulls;
                // Null is acceptable only as the result of a refusal; a null answer with full
                // service is a failure.
                EXPECT_TRUE(refused) << "served " << served;
                ExpectNoLocks(document);
            }
            // The document, changed or not, stays whole enough to edit.
            QuireInsertData(document, "more", 0);
            quire_dispose_document(document);
            // Without a refusal the call got all the memory it asked for, so higher counts would
            // add nothing. A call making three requests is refused at 0, 1 and 2 and ends the loop
            // at 3. At least one null must have been seen, or no failure path was tried.
            if (!refused) {
                EXPECT_GT(nulls, 0);
                return;
            }
        }
        ADD_FAILURE() << "never completed";
    }

    // Bytes 18 to 22 are the word LINE, and 11 to 23 the second paragraph with its return. Both
    // tests choose offsets to fit this layout.
    quire_document_ref Styled()
    {
        quire_document_ref document = quire_new_default_document(&mGlobals);
        QuireInsertData(document, "first line\rsecond LINE\rthird", 0);
        QuireEditStyles(document, 18, 22, [](quire_style_info& s) { s.styles[kQuireBold] = 1; });
        QuireSetParagraphId(document, 11, 23, 4);
        return document;
    }

    StCountdownAllocator mAllocator;
    quire_undo_ref mGiven = nullptr;
};

TEST_F(QuireUndoOutOfMemoryTest, PrepareAnswersNullAndLeavesNoLocks)
{
    EveryFailurePoint(
        [&] {
            quire_document_ref document = Styled();
            // Bytes 5 to 20 cross the return at 10 and end inside the bold word, so the record has
            // to keep more than one style and paragraph format.
            quire_set_selection(document, 5, 20, 0, false);
            return document;
        },
        [&](quire_document_ref document) {
            quire_undo_ref record = quire_prepare_undo(document, kQuireUndoDelete, nullptr);
            quire_dispose_undo(record);
            return record != nullptr;
        });
    EveryFailurePoint(
        [&] {
            quire_document_ref document = Styled();
            // The caret stands inside the bold word, so the backspace concerns the single N at
            // byte 20.
            quire_set_selection(document, 21, 21, 0, false);
            return document;
        },
        [&](quire_document_ref document) {
            quire_undo_ref record = quire_prepare_undo(document, kQuireUndoBackspace, nullptr);
            quire_dispose_undo(record);
            return record != nullptr;
        });
}

TEST_F(QuireUndoOutOfMemoryTest, PerformAnswersNullAndLeavesNoLocks)
{
    // Shared by both callbacks: the first fills it along with the document, the second uses it up
    // and disposes of it, once per run.
    quire_undo_ref record = nullptr;
    EveryFailurePoint(
        [&] {
            quire_document_ref document = Styled();
            quire_set_selection(document, 5, 20, 0, false);
            record = quire_prepare_undo(document, kQuireUndoDelete, nullptr);
            quire_delete_text(document, nullptr, 0);
            return document;
        },
        [&](quire_document_ref document) {
            // A redo record is asked for, so null can only mean failure here; with false, null
            // would be the normal answer.
            quire_undo_ref redo = quire_perform_undo(document, record, true, 0);
            EXPECT_EQ(quire_get_lock_count(record), 0);
            quire_dispose_undo(redo);
            quire_dispose_undo(record);
            return redo != nullptr;
        });
    EveryFailurePoint(
        [&] {
            quire_document_ref document = Styled();
            quire_set_selection(document, 22, 22, 0, false);
            // The run before disposed of its record, so the chain must start from null rather than
            // carry on with a dead reference.
            record = nullptr;
            for (int i = 0; i < 4; ++i) {
                record = quire_prepare_undo(document, kQuireUndoBackspace, record);
                // Follows the caret down: the ranges run from 21 to 22 down to 18 to 19 and remove
                // LINE, one byte at a time, in a single record.
                const std::int32_t p = 22 - i;
                const std::int32_t range[2] = {p - 1, p};
                quire_delete_text(document, range, 0);
            }
            return document;
        },
        [&](quire_document_ref document) {
            quire_undo_ref redo = quire_perform_undo(document, record, true, 0);
            quire_dispose_undo(redo);
            quire_dispose_undo(record);
            return redo != nullptr;
        });
}

} // namespace
