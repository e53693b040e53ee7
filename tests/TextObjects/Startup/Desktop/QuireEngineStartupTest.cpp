/*
 * Checks what engine start-up puts into a fresh set of globals: procedures the program registered,
 * those of the platform, or the engine's own defaults when neither is there. Registration has to
 * come before Start, because initialisation takes over what is registered at that moment. The
 * registrations are shared by the process and are emptied after each test, while the globals and
 * their memory belong to the fixture.
 */
#include "QuireEngine.h"

#include "OMQuireEnginePlatform.h"
#include "QuireConversions.h"
#include "QuireDesktopDrawing.h"
#include "QuireDocuments.h"
#include "QuireEmbedCallback.h"
#include "QuireMemory.h"

#include <gtest/gtest.h>

namespace {

// Does nothing, since only its address is compared.
void ProgramDrawText(quire_document_ref, quire_style_walker*, const std::uint8_t*, std::int32_t,
                     std::int32_t, quire_draw_record*, std::int32_t, std::int16_t)
{}

void ProgramAlterOffspring(quire_document_ref, par_info*, par_info*) {}

// Start-up on records of its own, so that the program's engine stays as it is.
class QuireEngineStartupTest : public testing::Test
{
protected:
    ~QuireEngineStartupTest() override
    {
        // Empty registrations replace the test's own, so the next start-up finds none of them.
        RegisterQuireEngineProcs({});
        RegisterQuirePlatformInstaller({});
        if (mStarted) {
            // The globals were set up on the memory, so they are shut down first; without a Start
            // there is nothing to shut down.
            quire_shutdown_globals(&mGlobals);
            quire_shutdown_memory(&mMemory);
        }
    }

    void Start()
    {
        InitQuireEngine(&mMemory, &mGlobals);
        mStarted = true;
    }

    quire_memory_globals mMemory{};
    quire_globals mGlobals{};
    bool mStarted = false;
};

TEST_F(QuireEngineStartupTest, RegisteredProceduresAreTheDefaultsOfEveryNewDocument)
{
    OVQuireEngineProcs procs;
    procs.draw_text = ProgramDrawText;
    procs.alter_offspring = ProgramAlterOffspring;
    RegisterQuireEngineProcs(procs);
    OMQuireEnginePlatform::Register();
    Start();
    quire_document_ref document =
        quire_new_document(&mGlobals, kQuireDefaultDevice, nullptr, nullptr, nullptr, 0);
    quire_style_info style{};
    quire_get_default_style(document, &style);
    EXPECT_EQ(style.procs.draw_text, ProgramDrawText);
    EXPECT_EQ(mGlobals.default_par.procs.alter_offspring, ProgramAlterOffspring);
    // Procedures not registered keep the engine's (here the platform's).
    EXPECT_NE(style.procs.measure, nullptr);
    EXPECT_EQ(mGlobals.embed_proc, QuireEmbedCallback);
    quire_dispose_document(document);
}

TEST_F(QuireEngineStartupTest, TheHighlightIsTheSystemSelectionColour)
{
    OMQuireEnginePlatform::Register();
    Start();
    const quire_color_words expected = ToQuireColor(OVColor::SelectionColor());
    const quire_hilite_colors* colors = quire_get_hilite_colors();
    ASSERT_TRUE(colors->has_fill);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(colors->fill[i], expected[i]);
}

TEST_F(QuireEngineStartupTest, WithoutAPlatformTheEngineKeepsItsPortableDefaults)
{
    Start();
    quire_globals plain{};
    quire_memory_globals plainMemory{};
    // A second engine set up by hand, without InitQuireEngine, to compare with. Its memory comes
    // first because the globals are built on it.
    quire_init_memory_globals(&plainMemory, 0);
    quire_init_globals(&plain, &plainMemory);
    EXPECT_EQ(mGlobals.default_style.procs.measure, plain.default_style.procs.measure);
    EXPECT_EQ(mGlobals.default_style.procs.draw_text, plain.default_style.procs.draw_text);
    quire_shutdown_globals(&plain);
    quire_shutdown_memory(&plainMemory);
}

} // namespace
