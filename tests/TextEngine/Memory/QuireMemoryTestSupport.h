#pragma once

#include "QuireMemory.h"
#include "QuireSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>

// One engine instance's memory, set up and shut down around a test.
class QuireMemoryFixture : public ::testing::Test
{
protected:
    QuireMemoryFixture() { EXPECT_EQ(quire_init_memory_globals(&mGlobals, 0), 0); }
    ~QuireMemoryFixture() override { quire_shutdown_memory(&mGlobals); }

    quire_memory_globals mGlobals{};
};

// Installs a block allocator that refuses on demand, over the C library.
class StRefusingAllocator
{
public:
    StRefusingAllocator()
    {
        const quire_block_allocator allocator{Allocate, Reallocate, Release, this};
        quire_set_block_allocator(&allocator);
    }
    ~StRefusingAllocator() { quire_set_block_allocator(nullptr); }
    StRefusingAllocator(const StRefusingAllocator&) = delete;
    StRefusingAllocator& operator=(const StRefusingAllocator&) = delete;

    // Refuses new blocks of at least that many bytes: `times` times, or always.
    void RefuseBlocksFrom(std::size_t bytes, int times = -1) { mBlocks = {bytes, times}; }
    // Refuses resizes to at least that many bytes: `times` times, or always.
    void RefuseResizesFrom(std::size_t bytes, int times = -1) { mResizes = {bytes, times}; }
    void AcceptAll()
    {
        mBlocks = {};
        mResizes = {};
    }
    int Refusals() const { return mRefusals; }

private:
    struct Rule
    {
        std::size_t from = std::numeric_limits<std::size_t>::max();
        int times = 0;
    };

    bool Refuses(Rule& rule, std::size_t size)
    {
        if (size < rule.from || rule.times == 0)
            return false;
        if (rule.times > 0)
            --rule.times;
        ++mRefusals;
        return true;
    }

    static void* Allocate(std::size_t size, void* context)
    {
        auto* self = static_cast<StRefusingAllocator*>(context);
        return self->Refuses(self->mBlocks, size) ? nullptr : std::malloc(size);
    }
    static void* Reallocate(void* bytes, std::size_t size, void* context)
    {
        auto* self = static_cast<StRefusingAllocator*>(context);
        return self->Refuses(self->mResizes, size) ? nullptr : std::realloc(bytes, size);
    }
    static void Release(void* bytes, void*) { std::free(bytes); }

    Rule mBlocks;
    Rule mResizes;
    int mRefusals = 0;
};

// A free-memory procedure that reports freeing what the test says.
struct FakeFreeMemory
{
    static inline std::int32_t sFrees = 0;
    static inline int sCalls = 0;
    static inline std::int32_t sWanted = 0;

    static void Reset(std::int32_t frees)
    {
        sFrees = frees;
        sCalls = 0;
        sWanted = 0;
    }
    static std::int32_t Proc(quire_memory_globals*, quire_memory_ref, std::int32_t wanted)
    {
        ++sCalls;
        sWanted = wanted;
        return sFrees;
    }
};
