/*
 * Moves values between the engine's packed items and the record objects. PackObject and
 * UnpackObject handle a record in a block of its own; O4PackNested and O4UnpackNested carry such a
 * block as a byte run inside another record, so records can hold records. A list is a count
 * followed by a nested run for each object. The objects' Pack and Unpack call back into the small
 * helpers here, and the walker's place is the state they share: the order of calls decides which
 * item each one gets.
 */
#include "O4Packing.h"

#include "O4PackObject.h"
#include "O4PackObjectArray.h"
#include "QuireConversions.h"
#include "QuireEngine.h"
#include "QuireMemory.h"
#include "QuirePacking.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace {

// The longest text a Pascal string holds.
constexpr std::size_t kO4LongestString = 255;

// A block of bytes that goes when the scope ends, also when the engine
// raises its failure inside.
class StO4Block
{
public:
    StO4Block() : mBlock(quire_new_memory(GetQuireGlobals()->memory_globals, 1, 0, 0, true)) {}
    ~StO4Block()
    {
        if (mBlock)
            quire_dispose_memory(mBlock);
    }
    StO4Block(const StO4Block&) = delete;
    StO4Block& operator=(const StO4Block&) = delete;

    quire_memory_ref Get() const { return mBlock; }
    // Hands the block to the caller: the destructor then finds null and disposes of nothing.
    quire_memory_ref Release()
    {
        quire_memory_ref block = mBlock;
        mBlock = nullptr;
        return block;
    }

private:
    quire_memory_ref mBlock;
};

// Unlocks what a walker locked when the scope ends.
class StO4Walker
{
public:
    StO4Walker(quire_unpack_walker& walker, quire_memory_ref block) : mBlock(block)
    {
        quire_init_unpack(&walker, block, 0);
    }
    // Must run before the block itself is disposed of; in O4UnpackNested the block is declared
    // outside the call that makes this guard, so it goes later.
    ~StO4Walker() { quire_unlock_memory(mBlock); }
    StO4Walker(const StO4Walker&) = delete;
    StO4Walker& operator=(const StO4Walker&) = delete;

private:
    quire_memory_ref mBlock;
};

// Subtracts in 64 bits, since two 32-bit edges can lie too far apart: 2000000000 less -2000000000
// is 4000000000 and comes out as 2147483647.
std::int32_t ClampedDifference(std::int32_t high, std::int32_t low)
{
    const std::int64_t difference = static_cast<std::int64_t>(high) - low;
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(difference, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
}

// Peeks without taking the item, so the caller can still read it or leave it to the next call.
bool RunStandsNext(quire_unpack_walker* walker)
{
    std::int32_t length = 0;
    return quire_peek_bytes(walker, &length) != nullptr;
}

} // namespace

// Reads a Pascal string, a length byte and then the characters. When no run is next it returns
// false, takes nothing and leaves the text as it was, which O4HeaderEmbeddedRef relies on.
bool O4UnpackString(quire_unpack_walker* walker, std::string& text, std::int32_t fieldSize,
                    bool cutAtNul)
{
    if (!RunStandsNext(walker))
        return false;
    std::array<char, kO4StringFieldSize> field{};
    const std::int32_t size = std::clamp(fieldSize, 1, kO4StringFieldSize);
    const std::int32_t copied = quire_unpack_bytes(walker, field.data(), size);
    // The length byte counts no more characters than the run brought.
    const std::size_t available = copied > 0 ? static_cast<std::size_t>(copied - 1) : 0;
    // A length byte of 10 in a run of 4 bytes gives 3 characters. The unsigned cast keeps lengths
    // above 127 from turning negative.
    std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(field[0]), available);
    // With the cut, a NUL as third of five characters leaves a text of two.
    if (cutAtNul)
        length = static_cast<std::size_t>(
            std::find(field.begin() + 1, field.begin() + 1 + static_cast<std::ptrdiff_t>(length),
                      '\0') -
            (field.begin() + 1));
    text.assign(field.data() + 1, length);
    return true;
}

void O4PackString(quire_unpack_walker* walker, const std::string& text)
{
    // The length must fit in one byte, so a longer text loses its end; only the length byte and
    // the characters are packed, not the whole field.
    const std::size_t length = std::min(text.size(), kO4LongestString);
    std::array<char, kO4StringFieldSize> field{};
    field[0] = static_cast<char>(length);
    std::memcpy(field.data() + 1, text.data(), length);
    quire_pack_bytes(walker, field.data(), static_cast<std::int32_t>(length + 1));
}

// Asks the engine for the next number just as O4UnpackLong does; only the result is narrowed, so
// the width it was packed with need not be named.
std::int16_t O4UnpackShort(quire_unpack_walker* walker)
{
    return static_cast<std::int16_t>(quire_unpack_num(walker));
}

std::int32_t O4UnpackLong(quire_unpack_walker* walker)
{
    return quire_unpack_num(walker);
}

void O4PackShort(quire_unpack_walker* walker, std::int32_t value)
{
    quire_pack_num(walker, kQuirePackShort, value);
}

void O4PackLong(quire_unpack_walker* walker, std::int32_t value)
{
    quire_pack_num(walker, kQuirePackLong, value);
}

OVColor O4UnpackColor(quire_unpack_walker* walker)
{
    quire_color_words words{};
    quire_unpack_color(walker, words.data());
    // Clears the fourth word so that whatever the record held there does not reach the colour.
    words[3] = 0;
    return FromQuireColor(words);
}

void O4PackColor(quire_unpack_walker* walker, const OVColor& color)
{
    const quire_color_words words = ToQuireColor(color);
    quire_pack_color(walker, words.data());
}

OVGenericRect<int> O4UnpackRect(quire_unpack_walker* walker)
{
    quire_rect stored{};
    quire_unpack_rect(walker, &stored);
    return OVGenericRect<int>(stored.left, stored.top, ClampedDifference(stored.right, stored.left),
                              ClampedDifference(stored.bottom, stored.top));
}

void O4PackRect(quire_unpack_walker* walker, const OVGenericRect<int>& rect)
{
    quire_rect stored{};
    stored.top = rect.mY;
    stored.left = rect.mX;
    // Edges are stored, not sizes: mY 10 with height 20 gives bottom 30, from which O4UnpackRect
    // gets 20 again.
    stored.bottom = rect.mY + rect.mHeight;
    stored.right = rect.mX + rect.mWidth;
    quire_pack_rect(walker, &stored);
}

// Lets a record decide whether an optional nested part is present; O4DocumentPref asks it before
// reading the navigator's settings.
bool O4RunFollows(quire_unpack_walker* walker)
{
    return quire_get_packed_size(walker) > 0 && RunStandsNext(walker);
}

void O4UnpackNested(quire_unpack_walker* walker, O4PackObject& object)
{
    StO4Block block;
    quire_unpack_memory(walker, block.Get());
    UnpackObject(object, block.Get());
}

void O4PackNested(quire_unpack_walker* walker, O4PackObject& object)
{
    quire_memory_ref block = PackObject(object);
    try {
        quire_pack_memory(walker, block);
    } catch (...) {
        quire_dispose_memory(block);
        throw;
    }
    quire_dispose_memory(block);
}

// Reads the object from the start of the block; the guard unlocks the block even when Unpack
// throws.
void UnpackObject(O4PackObject& object, quire_memory_ref block)
{
    quire_unpack_walker walker{};
    StO4Walker locked(walker, block);
    object.Unpack(&walker);
}

void UnpackObjectArray(O4PackObjectArray& array, quire_memory_ref data,
                       const O4PackObject& prototype)
{
    array.Clear();
    quire_unpack_walker walker{};
    StO4Walker locked(walker, data);
    // A count of 0 or below gives an empty list.
    const std::int16_t count = O4UnpackShort(&walker);
    std::size_t read = 0;
    for (std::int16_t i = 0; i < count; ++i) {
        std::unique_ptr<O4PackObject> object = prototype.Clone();
        // Counts only an unbroken row of runs from the first object on. With a count of 3 and two
        // runs, the list gets three objects and a read count of 2; a run after a gap is not
        // counted.
        if (RunStandsNext(&walker) && read == array.GetCount())
            ++read;
        O4UnpackNested(&walker, *object);
        array.Append(std::move(object));
    }
    array.SetReadCount(read);
}

// Returns a block the caller owns and must dispose of, as O4PackNested does.
quire_memory_ref PackObject(O4PackObject& object)
{
    StO4Block block;
    quire_unpack_walker walker{};
    quire_init_unpack(&walker, block.Get(), 0);
    try {
        object.Pack(&walker);
    } catch (...) {
        // The block has to be unlocked by hand here, before its guard disposes of it; no
        // StO4Walker is used in this method.
        quire_unlock_memory(block.Get());
        throw;
    }
    // Released first, so that the guard does not dispose of the block being returned.
    block.Release();
    return quire_end_pack(&walker);
}

void O4PackList(quire_unpack_walker* walker, const std::vector<O4PackObject*>& objects)
{
    // The count must come first, as UnpackObjectArray reads it to know how many objects to make.
    O4PackShort(walker, static_cast<std::int32_t>(objects.size()));
    for (O4PackObject* object : objects)
        O4PackNested(walker, *object);
}
