#pragma once

#include "OVColor.h"
#include "QuireGlobals.h"
#include "QuireStyleProcs.h"

#include <functional>

class OVGraphics;

// The program's one engine instance. It is started once, before any text
// object exists, and never shut down.

// The globals every engine document of the program is made on; null before
// StartQuireEngine.
quire_globals* GetQuireGlobals();

// Procedures that the production features put in place of the engine's
// defaults; an empty entry keeps the engine's own. Register before start-up.
struct OVQuireEngineProcs
{
    decltype(pg_par_hooks::line_glitter) line_glitter = nullptr;
    // Chains to the engine's own alter_par itself.
    decltype(pg_par_hooks::alter_par) alter_par = nullptr;
    decltype(pg_par_hooks::alter_offspring) alter_offspring = nullptr;
    decltype(quire_style_procs::draw_text) draw_text = nullptr;                           // 5
    decltype(quire_style_procs::adjust_insertion_style) adjust_insertion_style = nullptr; // 12
};
void RegisterQuireEngineProcs(const OVQuireEngineProcs& procs);
// The procedures the program's took the place of, as the engine and its
// platform installed them, for the program's to run in turn; empty before
// start-up.
const OVQuireEngineProcs& GetQuireEngineDefaultProcs();

// The platform's share of the start-up: its measuring and drawing
// procedures, installed into the globals before the program's own, and the
// engine's highlight colour. The platform layer registers it; without one
// the engine keeps its portable defaults.
struct OVQuirePlatformInstaller
{
    std::function<void(quire_globals*)> install;
    std::function<void(const OVColor&)> set_highlight_color;
    // The drawing context of a graphics the platform made, null when it has
    // none, so that a text can draw into whatever graphics a view hands it.
    std::function<void*(const OVGraphics&)> graphics_context;
};
void RegisterQuirePlatformInstaller(OVQuirePlatformInstaller installer);

// The graphics' drawing context through the registered platform; null
// without a platform or a context.
void* GetQuireGraphicsContext(const OVGraphics& graphics);

// Starts the engine once; later calls do nothing.
void StartQuireEngine();

// The start-up steps on the given records, with the procedures and the
// platform registered now: memory and engine globals, the platform's
// procedures, embedded-object support with the program's embed callback,
// the production features' procedures, the highlight colour.
void InitQuireEngine(quire_memory_globals* memory, quire_globals* globals);
