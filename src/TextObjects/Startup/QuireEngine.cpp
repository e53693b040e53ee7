/*
 * Keeps the program's one engine instance and brings it up in a fixed order. The register
 * functions only store procedures and platform hooks in a shared state, and InitQuireEngine reads
 * them when it runs, so start-up hooks must be registered before that. StartQuireEngine runs those
 * steps once on the state's own records, and its started flag decides whether GetQuireGlobals
 * hands them out.
 */
#include "QuireEngine.h"

#include "OVException.h"
#include "QuireEmbedCallback.h"
#include "QuireEmbeds.h"
#include "QuireMemory.h"
#include "QuireReadHandlers.h"

namespace {

struct QuireEngineState
{
    quire_memory_globals memory{};
    quire_globals globals{};
    bool started = false;
    OVQuireEngineProcs procs;
    OVQuireEngineProcs defaults;
    OVQuirePlatformInstaller platform;
};

// Lives until the process ends: the engine is never shut down.
QuireEngineState& State()
{
    static QuireEngineState* state = new QuireEngineState;
    return *state;
}

OVQuireEngineProcs DefaultProcsOf(const quire_globals& globals)
{
    OVQuireEngineProcs defaults;
    defaults.line_glitter = globals.default_par.procs.line_glitter;
    defaults.alter_par = globals.default_par.procs.alter_par;
    defaults.alter_offspring = globals.default_par.procs.alter_offspring;
    defaults.draw_text = globals.default_style.procs.draw_text;
    defaults.adjust_insertion_style = globals.default_style.procs.adjust_insertion_style;
    return defaults;
}

// Overwrites only the entries the program filled; a null one leaves what the engine or the
// platform installed.
void InstallProgramProcs(quire_globals& globals, const OVQuireEngineProcs& procs)
{
    pg_par_hooks& par = globals.default_par.procs;
    if (procs.line_glitter)
        par.line_glitter = procs.line_glitter;
    if (procs.alter_par)
        par.alter_par = procs.alter_par;
    if (procs.alter_offspring)
        par.alter_offspring = procs.alter_offspring;
    quire_style_procs& style = globals.default_style.procs;
    if (procs.draw_text)
        style.draw_text = procs.draw_text;
    if (procs.adjust_insertion_style)
        style.adjust_insertion_style = procs.adjust_insertion_style;
}

} // namespace

quire_globals* GetQuireGlobals()
{
    // Still null while InitQuireEngine runs, so the start-up hooks must use the globals passed to
    // them.
    return State().started ? &State().globals : nullptr;
}

void RegisterQuireEngineProcs(const OVQuireEngineProcs& procs)
{
    // Replaces the whole set: entries from an earlier call are not merged in.
    State().procs = procs;
}

const OVQuireEngineProcs& GetQuireEngineDefaultProcs()
{
    return State().defaults;
}

void RegisterQuirePlatformInstaller(OVQuirePlatformInstaller installer)
{
    State().platform = std::move(installer);
}

void* GetQuireGraphicsContext(const OVGraphics& graphics)
{
    const OVQuirePlatformInstaller& platform = State().platform;
    return platform.graphics_context ? platform.graphics_context(graphics) : nullptr;
}

void InitQuireEngine(quire_memory_globals* memory, quire_globals* globals)
{
    QuireEngineState& state = State();
    if (quire_init_memory_globals(memory, 0) != 0)
        throw OVException("The text engine could not start", 0);
    quire_init_globals(globals, memory);
    if (state.platform.install)
        state.platform.install(globals);
    quire_init_embed_support(globals, QuireEmbedCallback, nullptr);
    // Must come after the platform's install and before the program's procedures. Taken later, the
    // defaults would hold the program's own procedures, and one that chains to its default would
    // call itself.
    state.defaults = DefaultProcsOf(*globals);
    InstallProgramProcs(*globals, state.procs);
    InstallQuireReadHandlers(globals);
    const OVColor selection = OVColor::SelectionColor();
    if (state.platform.set_highlight_color)
        state.platform.set_highlight_color(selection);
}

void StartQuireEngine()
{
    QuireEngineState& state = State();
    if (state.started)
        return;
    InitQuireEngine(&state.memory, &state.globals);
    // Set only after success: when InitQuireEngine throws, the flag stays false and a later call
    // tries again.
    state.started = true;
}
