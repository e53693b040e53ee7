/*
 * Appends the filtered input to the end of the target text, at most ten blocks or 10,240 bytes in
 * one step. The stream's own position serves as the progress, so a step goes on where the last one
 * stopped, and the CR flag is kept in the object from one block to the next.
 */
#include "OVTextCleaner.h"

#include "OVIStream.h"
#include "OVQuireText.h"
#include "OVTextPosition.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kCleanerBlockSize = 1024;
constexpr int kCleanerBlocksPerStep = 10;

bool IsCleanerKept(unsigned char c)
{
    const bool printable = (c >= 32 && c != 127) || c >= 128;
    const bool whiteSpace = c == '\t' || c == '\v' || c == '\f' || c == '\r';
    return printable || whiteSpace;
}

} // namespace

OVTextCleaner::OVTextCleaner(OVQuireText* text, OVIStream* stream, const std::string& name)
    : OVImportObject(text, stream, name)
{}

int OVTextCleaner::GetWorkCount()
{
    // Until the first step has stored the size, -1 marks it as unknown and the stream is asked
    // instead.
    return mInputSize >= 0 ? mInputSize : (GetStream() ? GetStream()->GetSize() : 0);
}

std::string OVTextCleaner::Filter(const char* bytes, int count, bool& afterCR)
{
    std::string kept;
    kept.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c == '\n') {
            if (!afterCR)
                kept += '\r';
        } else if (IsCleanerKept(c)) {
            kept += static_cast<char>(c);
        }
        // Dropped bytes count here too: in CR, NUL, LF the NUL clears the flag, so the LF gives a
        // second CR.
        afterCR = c == '\r';
    }
    return kept;
}

bool OVTextCleaner::ImportStep(int& position)
{
    OVIStream& stream = *GetStream();
    if (mInputSize < 0)
        mInputSize = stream.GetSize();
    std::array<char, kCleanerBlockSize> block{};
    for (int round = 0; round < kCleanerBlocksPerStep && position < mInputSize; ++round) {
        const int count = std::min(mInputSize - stream.GetPosition(), kCleanerBlockSize);
        if (count <= 0)
            break;
        stream.ReadBytes(block.data(), count);
        const std::string kept = Filter(block.data(), count, mAfterCR);
        // A block of control characters alone inserts nothing, yet the position still moves on.
        if (!kept.empty() && GetTarget())
            GetTarget()->InsertTextAt(kept, OVTextPosition(GetTarget()->GetTextLength()));
        position = stream.GetPosition();
    }
    return position < mInputSize;
}
