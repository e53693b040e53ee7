#pragma once

// For the targets whose readers parse XML. Every parse makes at least one
// Xerces reader, whose buffers (about 160 KB) are in the object itself, and
// a document with entities makes one for each entity it expands. Blocks that
// large are mapped and unmapped one by one by AddressSanitizer's allocator,
// and each unmapping flushes the page tables of every core: that churn, not
// the parse, was most of these targets' time. Xerces is given a memory
// manager that keeps its freed large blocks for the next ones of the same
// size. A kept block is poisoned until it is handed out again, so an access
// to it from a reader is reported as before; smaller blocks go to the
// allocator as they did. The targets parse on one thread, which the
// manager relies on. Under libFuzzer only: the replay driver of the
// test build starts Xerces as the program does.

#ifdef ORVANE_LIBFUZZER

#include "OVXercesXMLFactory.h"

#include <sanitizer/asan_interface.h>
#include <xercesc/framework/MemoryManager.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <cstddef>
#include <map>
#include <new>
#include <vector>

class FuzzXercesLargeBlocks : public xercesc::MemoryManager
{
public:
    xercesc::MemoryManager* getExceptionMemoryManager() override { return this; }

    void* allocate(XMLSize_t size) override
    {
        if (size >= kLargeBlock) {
            std::vector<Header*>& kept = mKept[size];
            if (!kept.empty()) {
                Header* header = kept.back();
                kept.pop_back();
                mKeptBytes -= size;
                ASAN_UNPOISON_MEMORY_REGION(header + 1, size);
                return header + 1;
            }
        }
        auto* header = static_cast<Header*>(::operator new(sizeof(Header) + size));
        header->mSize = size;
        return header + 1;
    }

    void deallocate(void* block) override
    {
        if (!block)
            return;
        Header* header = static_cast<Header*>(block) - 1;
        const std::size_t size = header->mSize;
        if (size >= kLargeBlock && mKeptBytes + size <= kMostKeptBytes) {
            mKept[size].push_back(header);
            mKeptBytes += size;
            ASAN_POISON_MEMORY_REGION(block, size);
            return;
        }
        ::operator delete(header);
    }

private:
    // The size in front of each block, which deallocate is not told; 16
    // bytes, so that blocks stay aligned as the allocator's are.
    struct alignas(16) Header
    {
        std::size_t mSize;
    };

    // Below this AddressSanitizer's allocator keeps freed blocks in size
    // classes of its own, cheaply.
    static constexpr std::size_t kLargeBlock = 64 * 1024;
    // Enough for the readers of an entity nested a few dozen deep and a DOM's
    // heap blocks.
    static constexpr std::size_t kMostKeptBytes = 64 * 1024 * 1024;

    std::map<std::size_t, std::vector<Header*>> mKept;
    std::size_t mKeptBytes = 0;
};

// Before anything else starts Xerces: the library takes its memory manager
// only at its first start. The program's own start after this one counts up
// and returns, and the library stays up to the end of the process.
inline void StartXercesWithLargeBlocksKept()
{
    if (OVXercesXMLFactory::IsLibraryInitialized())
        return;
    static auto* const blocks = new FuzzXercesLargeBlocks;
    xercesc::XMLPlatformUtils::Initialize(xercesc::XMLUni::fgXercescDefaultLocale, nullptr, nullptr,
                                          blocks);
}

#else

inline void StartXercesWithLargeBlocksKept() {}

#endif
