#pragma once

#include <cstdint>
#include <utility>
#include <vector>

struct quire_text_block;

// Whether rebuilding a text block's lines moved the lines that start a line
// (line pieces flagged 0x0400): a snapshot of their start offsets and
// vertical positions before, compared with the pieces after.
using FlaggedLineSnapshot = std::vector<std::pair<std::uint16_t, std::int32_t>>;

// Appends, in line order, the start and top of every flagged piece of the
// block up to its terminator.
void SnapshotFlaggedLines(FlaggedLineSnapshot& snapshot, const quire_text_block& block);
// True when the block's flagged pieces match the snapshot one for one, in
// order and in number: a line that vanished counts as a change too.
bool FlaggedLinesUnchanged(const FlaggedLineSnapshot& snapshot, const quire_text_block& block);
