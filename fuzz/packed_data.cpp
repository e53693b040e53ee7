// Packed data: numbers, repeats, byte runs and the compound items read by
// the engine's keyed records, in every order a reader may ask for them.

#include "QuireFailure.h"
#include "QuireMemory.h"
#include "QuirePacking.h"
#include "QuireRun.h"
#include "QuireShape.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// Reads items by the bytes' own choosing until a pass moves nothing.
void ReadEverything(quire_memory_globals* memory, quire_memory_ref data)
{
    quire_unpack_walker walker;
    quire_init_unpack(&walker, data, 0);
    quire_get_packed_size(&walker);
    quire_memory_ref runs = quire_new_memory(memory, sizeof(quire_run), 0, 0, true);
    quire_shape shape = quire_new_shape(memory, nullptr);
    std::uint8_t field[64];
    quire_rect rect;
    quire_line_piece piece;
    std::uint16_t color[4];
    std::int32_t longs[8];
    for (int pass = 0; pass < 4096; ++pass) {
        const std::int32_t before = walker.position;
        const std::int16_t repeats = walker.repeats_left;
        const std::int32_t chooser = quire_unpack_num(&walker);
        switch (static_cast<std::uint32_t>(chooser) % 9) {
        case 0:
            quire_unpack_bytes(&walker, field, sizeof field);
            break;
        case 1:
            quire_unpack_rect(&walker, &rect);
            quire_unpack_color(&walker, color);
            break;
        case 2:
            quire_unpack_line_pieces(&walker, &piece, 1);
            break;
        case 3:
            quire_unpack_array(&walker, longs, 8, 2);
            quire_unpack_array(&walker, longs, 8, 1);
            break;
        case 4:
            quire_unpack_runs(&walker, runs, std::min(quire_get_packed_size(&walker) / 6, 64));
            break;
        case 5:
            quire_unpack_rect_list(&walker, shape);
            break;
        case 6: {
            quire_memory_ref ref = quire_unpack_new_memory(&walker, memory);
            quire_dispose_memory_or_null(ref);
            break;
        }
        default:
            break;
        }
        quire_unpack_memory(&walker, nullptr);
        if (walker.position == before && walker.repeats_left == repeats && chooser == 0)
            break;
    }
    quire_unlock_memory(data);
    quire_dispose_memory(runs);
    quire_dispose_shape(shape);

    // The same bytes as blocks of arrays and runs, one after another.
    quire_memory_ref out = quire_new_memory(memory, 4, 0, 0, true);
    std::int32_t offset = 0;
    for (int block = 0; block < 64; ++block) {
        const std::int32_t before = offset;
        quire_unpack_memory_block(data, out, &offset, static_cast<std::int16_t>(block % 3));
        if (offset == before)
            break;
    }
    quire_dispose_memory(out);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    quire_memory_globals memory{};
    if (quire_init_memory_globals(&memory, 0) != 0)
        return 0;
    const auto length = static_cast<std::int32_t>(std::min<std::size_t>(size, 1 << 20));
    quire_memory_ref bytes = quire_new_memory_from_bytes(&memory, data, 1, length);
    // Growing a table to what the data stands for may exhaust memory; that is
    // raised, never a crash.
    quire_run_in_frame(&memory, [&] { ReadEverything(&memory, bytes); });
    quire_shutdown_memory(&memory);
    return 0;
}
