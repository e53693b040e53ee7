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

// Page and vis areas become single rects (either may be null).
void quire_set_page_and_vis_rects(quire_document_ref document, const quire_rect* page,
                                  const quire_rect* vis);
