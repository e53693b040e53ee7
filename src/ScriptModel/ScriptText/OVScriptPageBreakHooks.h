#pragma once

#include "QuireHookRecord.h"

// The page-break hooks a script text puts into its engine document when it
// is made (the production features, which live above the script model,
// register them at start-up). With none registered a script text keeps the
// engine's own procedures.
struct OVScriptPageBreakHooks
{
    // Hook entry 3: places the line just built (the lines MORE and CONT'D
    // take around a speech that runs over a page break).
    decltype(quire_hook_record::place_line) place_line = nullptr;
    // Hook entry 33: whether place_line leaves a moved line where the
    // engine's own placement does (the build then moves such lines).
    decltype(quire_hook_record::placement_is_move) placement_is_move = nullptr;
    // Hook entry 4: how much of a run one piece of a line may take.
    decltype(quire_hook_record::piece_bytes) piece_bytes = nullptr;
    // Hook entry 25: the page-break rules after a block was built; replaces
    // the engine's own rules.
    decltype(quire_hook_record::block_built) block_built = nullptr;
    // Hook entry 34: how far a full build goes before block_built places the
    // rest of the block page by page.
    decltype(quire_hook_record::full_build_stop) full_build_stop = nullptr;
    // Hook entry 35: whether a line laid out earlier still ends where it
    // ended (a build after an edit then moves the lines after it).
    decltype(quire_hook_record::line_end_stands) line_end_stands = nullptr;

    // An empty record removes them.
    static void Register(const OVScriptPageBreakHooks& hooks);
    static const OVScriptPageBreakHooks& Registered();
};
