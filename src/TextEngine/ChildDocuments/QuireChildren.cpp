/*
 * Keeps the child documents of a parent in slots computed from a kind value, and takes room for
 * them out of page rects. Installing a child records its kind and a link to its parent, and the
 * fallback search follows that link upwards when a document has no suitable child itself. Each
 * group of slots shares one value per document, which the page adjustment uses as the height to
 * give up. Documents are locked just around field access, and the search drops one lock before it
 * takes the parent's.
 */
#include "QuireChildren.h"

#include "QuireDocuments.h"
#include "QuireFixed.h"
#include "QuireShape.h"

namespace {

constexpr std::uint32_t kAttributeBit5 = 0x20;
constexpr std::uint32_t kAttributeBit3 = 0x08;
constexpr std::uint32_t kAttributeBit31 = 0x80000000;

bool SameRect(const quire_rect& a, const quire_rect& b)
{
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

// Whether the shape is the single rect r already.
bool IsSingleRect(quire_shape shape, const quire_rect& r)
{
    // Equal bounds alone prove nothing, since an L-shaped area can have the same bounds as r; the
    // rect count rules that out.
    quire_rect bounds{};
    quire_get_shape_bounds(shape, &bounds);
    return quire_count_shape_rects(shape) == 1 && SameRect(bounds, r);
}

} // namespace

int quire_child_group(std::uint32_t kind)
{
    // Relies on unsigned wrap-around: 0xC0000000 + 0x40000000 becomes 0, so 0xC0000000 to
    // 0xC000FFFF give group 0. 0xD0000000 becomes 0x10000000 and gives 1, as does any other value
    // outside that range.
    return kind + 0x40000000u <= 0xFFFFu ? 0 : 1;
}

int quire_child_slot(std::uint32_t kind)
{
    // Only the two low bits pick the place within the group, so the result stays within 0 to 7:
    // 0xD0000002 gives 1 * 4 + 2 = 6.
    return quire_child_group(kind) * kQuireChildrenPerGroup + static_cast<int>(kind & 3);
}

quire_document_ref quire_install_child(quire_document_ref parent, std::uint32_t kind,
                                       quire_document_ref child)
{
    quire_document_ref previous = nullptr;
    {
        StLockedDocument p(parent);
        quire_document_ref& slot = p->children[quire_child_slot(kind)];
        previous = slot;
        slot = child;
    }
    // A null child just empties the slot. The previous child is neither disposed nor unlinked from
    // its parent here, so the caller has to deal with the one returned.
    if (child) {
        StLockedDocument c(child);
        c->child_id = static_cast<std::int32_t>(kind);
        c->root = parent;
    }
    return previous;
}

quire_document_ref quire_new_child_document(quire_document_ref parent, std::uint32_t kind)
{
    quire_document_ref child = quire_new_document_like(parent);
    quire_rect page{};
    {
        StLockedDocument p(parent);
        p->attributes &= ~kAttributeBit5;
        quire_get_shape_bounds(p->page_area, &page);
    }
    quire_rect vis = page;
    // The vis area shares the page's top, left and right; only its height is replaced, so a top of
    // 100 gives a bottom of 1540.
    vis.bottom = vis.top + kQuireChildVisHeight;
    quire_set_page_and_vis_rects(child, &page, &vis);
    {
        StLockedDocument c(child);
        // A new child starts with no children of its own and zero group values, whatever
        // quire_new_document_like put there.
        for (quire_document_ref& slot : c->children)
            slot = nullptr;
        c->child_values[0] = 0;
        c->child_values[1] = 0;
    }
    // Installed last, so the slot keeps its old child until the new one is set up.
    return quire_install_child(parent, kind, child);
}

void quire_set_child_value(quire_document_ref document, std::uint32_t kind, std::int32_t value)
{
    StLockedDocument d(document);
    // The four kinds of a group share this value; setting it for one slot replaces it for the
    // others.
    d->child_values[quire_child_group(kind)] = value;
}

std::int32_t quire_get_child_value(quire_document_ref document, std::uint32_t kind)
{
    StLockedDocument d(document);
    const int group = quire_child_group(kind);
    for (int n = 0; n < kQuireChildrenPerGroup; ++n)
        if (d->children[group * kQuireChildrenPerGroup + n])
            return d->child_values[group];
    return -1;
}

quire_document_ref quire_find_child(quire_document_ref document, std::uint32_t kind, bool fallback)
{
    // Each round tries the exact slot, then the group's first slot, then moves to the parent. For
    // 0xC0000001 that is slot 1, slot 0, then slots 1 and 0 of the parent.
    quire_document_ref at = document;
    for (;;) {
        quire_document_ref parent = nullptr;
        {
            StLockedDocument d(at);
            if (quire_document_ref child = d->children[quire_child_slot(kind)])
                return child;
            if (!fallback)
                return nullptr;
            const int first = quire_child_group(kind) * kQuireChildrenPerGroup;
            if (quire_document_ref child = d->children[first])
                return child;
            // The climb ends at a document that was never installed as a child or has no parent
            // link; the test against itself keeps a self-linked document from looping forever.
            if (d->child_id == 0 || !d->root || d->root == at)
                return nullptr;
            parent = d->root;
        }
        at = parent;
    }
}

void quire_adjust_page_for_children(quire_document_ref document, std::int32_t page_index,
                                    quire_rect* rect)
{
    std::uint32_t attributes = 0;
    quire_fixed margins[2] = {};
    {
        StLockedDocument d(document);
        attributes = d->extended_attributes;
        margins[0] = d->doc_info.f28;
        margins[1] = d->doc_info.f29;
    }
    if ((attributes & kQuireChildrenSkipFirstPage) &&
        (page_index == 0 || (page_index == 1 && (attributes & kQuireChildrenSkipSecondPage))))
        return;
    const bool odd = (page_index & 1) != 0;
    const std::uint32_t n = (attributes & kQuireChildrenByParity) && odd ? 1 : 0;
    const auto round = [](quire_fixed value) {
        // Adds half before the shift, so 0x18000 (1.5) becomes 2. The sum is made in 64 bits
        // because a value near the 32-bit maximum would overflow.
        return static_cast<std::int32_t>((static_cast<std::int64_t>(value) + 0x8000) >> 16);
    };
    bool any = false;
    if (quire_find_child(document, kQuireFirstChildGroup + n, true)) {
        rect->top += quire_get_child_value(document, kQuireFirstChildGroup + n);
        any = true;
    }
    if (quire_find_child(document, kQuireSecondChildGroup + n, true)) {
        rect->bottom -= quire_get_child_value(document, kQuireSecondChildGroup + n);
        any = true;
    }
    if (!any)
        return;
    // The side moves once, even when both groups have a child for this page.
    const std::int32_t side = round(margins[n]);
    if ((attributes & kQuireChildrenMirrorSides) && odd)
        rect->right -= side;
    else
        rect->left += side;
}

void quire_set_page_and_vis_rects(quire_document_ref document, const quire_rect* page,
                                  const quire_rect* vis)
{
    StLockedDocument d(document);
    // Taken before the page area can change, because the test for invalidating the text needs the
    // old edges.
    quire_rect old_page{};
    quire_get_shape_bounds(d->page_area, &old_page);
    // An area that already is this single rect is left alone and raises no change flag.
    if (page && !IsSingleRect(d->page_area, *page)) {
        quire_set_shape_rect(d->page_area, page);
        d->device.change_flags |= kQuirePageAreaChanged;
    }
    if (vis && !IsSingleRect(d->vis_area, *vis)) {
        quire_set_shape_rect(d->vis_area, vis);
        d->device.change_flags |= kQuireVisAreaChanged;
    }
    // Read back from the areas rather than from the arguments, so the cached corner and edges also
    // hold when either argument is null.
    quire_rect bounds{};
    quire_get_shape_bounds(d->vis_area, &bounds);
    d->vis_corner = {bounds.top, bounds.left};
    quire_get_shape_bounds(d->page_area, &bounds);
    d->page_bounds.top = bounds.top;
    d->page_bounds.left = bounds.left;
    d->page_bounds.right = bounds.right;
    if (!(d->attributes & kAttributeBit3))
        d->attributes |= kAttributeBit31;
    if (page && (page->top != old_page.top || page->left != old_page.left ||
                 page->bottom != old_page.bottom))
        quire_invalidate_all_text(d.Get());
    // Counts every call, including one that leaves both areas as they were.
    d->change_counter += 1;
}
