#pragma once

#include <cstddef>
#include <cstdint>

// A platform block: the address of its bytes and its size. The handle lives
// apart from the bytes, so the bytes may move when the block is resized while
// everyone keeps the handle.
struct quire_block
{
    void* address;
    std::int32_t size;
};

// Where the block primitives take their bytes from. The defaults are the C
// library's; tests install one that refuses on demand to drive the engine's
// out-of-memory paths. `reallocate` keeps the old bytes when it answers null.
struct quire_block_allocator
{
    void* (*allocate)(std::size_t size, void* context);
    void* (*reallocate)(void* bytes, std::size_t size, void* context);
    void (*release)(void* bytes, void* context);
    void* context;
};
