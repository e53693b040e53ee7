#pragma once

#include "QuireDocument.h"
#include "QuireRect.h"

#include <cstdint>

// Kinds of child documents: n = 0-3 in either group.
constexpr std::uint32_t kQuireFirstChildGroup = 0xC0000000;
constexpr std::uint32_t kQuireSecondChildGroup = 0xD0000000;
constexpr int kQuireChildrenPerGroup = 4;
// A new child's vis area is this tall.
constexpr std::int32_t kQuireChildVisHeight = 1440;

// 0 for the first group, 1 for the second.
int quire_child_group(std::uint32_t kind);
// The slot of quire_document::children the kind names.
int quire_child_slot(std::uint32_t kind);

// Each answers the child the slot held before.
quire_document_ref quire_new_child_document(quire_document_ref parent, std::uint32_t kind);
quire_document_ref quire_install_child(quire_document_ref parent, std::uint32_t kind,
                                       quire_document_ref child);
void quire_set_child_value(quire_document_ref document, std::uint32_t kind, std::int32_t value);
// -1 when no slot of the kind's group holds a child.
std::int32_t quire_get_child_value(quire_document_ref document, std::uint32_t kind);
// With fallback: slot 0 of the group when the kind's slot is empty, then the
// same search in the parent of a child.
quire_document_ref quire_find_child(quire_document_ref document, std::uint32_t kind, bool fallback);

// Extended attribute bits that steer quire_adjust_page_for_children.
constexpr std::uint32_t kQuireChildrenSkipFirstPage = 0x1;  // page 0 keeps its rect
constexpr std::uint32_t kQuireChildrenSkipSecondPage = 0x2; // with the first: page 1 too
constexpr std::uint32_t kQuireChildrenByParity = 0x4;       // odd pages use child 1
constexpr std::uint32_t kQuireChildrenMirrorSides = 0x8;    // odd pages move the right side

// Makes room on a page for the margin texts of the children: the rect's top
// moves down by the first group's value and its bottom up by the second's,
// each only when the group has the child chosen for the page (child 0, or by
// the page's parity with kQuireChildrenByParity; a missing child falls back
// as quire_find_child does). One side moves in by the doc info's margin
// value of that child (field 28 for child 0, field 29 for child 1, 16.16,
// rounded): the left, or on odd pages with kQuireChildrenMirrorSides the
// right. The first page, and the second with both skip bits, keep the rect.
void quire_adjust_page_for_children(quire_document_ref document, std::int32_t page_index,
                                    quire_rect* rect);

// Page and vis areas become single rects (either may be null).
void quire_set_page_and_vis_rects(quire_document_ref document, const quire_rect* page,
                                  const quire_rect* vis);
