// Printing the scene views, as the writer waits for it after the print
// panel: every outline row, or every card three to a page, of a long script
// drawn into a PDF file on the Qt layer.
#include "BenchScriptElements.h"
#include "LPrintSpec.h"
#include "OMPrintSpec.h"
#include "OVFileSpec.h"
#include "OVIndexCardPrinter.h"
#include "OVOutlinePrinter.h"
#include "OVPDFFactory.h"
#include "OVPrintCardsDialog.h"
#include "OVPrintContext.h"
#include "OVPrintContextImp.h"
#include "OVPrintSpec.h"
#include "OVSPDocument.h"
#include "OVScript.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

// The sheet's choices for three cards a page, framed.
class ThreeUpChoices : public OVPrintCardsDialog
{
public:
    // Fixed answers in place of a dialog, handed to the printer by ApplyDialogSettings. The
    // setters do nothing, so no call can change the choices.
    bool IsFrameCards() override { return true; }
    bool IsShadeBackground() override { return false; }
    bool IsPrintSelected() override { return false; }
    bool IsLargeCard() override { return false; }
    void SetLayout(int /*layout*/) override {}
    // The layout, the counts across and down and IsThreeUpLayout must agree: 1 across times 3 down
    // is the three cards of a page.
    int GetLayout() const override { return OVIndexCardPrinter::kThreeUpLayout; }
    void SetOneCardOption(bool /*on*/) override {}
    double GetVerticalAdjustment() override { return 0.0; }
    double GetHorizontalAdjustment() override { return 0.0; }
    int GetCardsAcross() override { return 1; }
    int GetCardsDown() override { return 3; }
    void EnableCardSize(bool /*enable*/) override {}
    void EnableCardsAcross(bool /*enable*/) override {}
    void EnableCardsDown(bool /*enable*/) override {}
    void EnableFrameCards(bool /*enable*/) override {}
    void EnableShadeBackground(bool /*enable*/) override {}
    void SetCardsAcrossTitle(const std::string& /*title*/) override {}
    void SetCardsDownTitle(const std::string& /*title*/) override {}
    bool IsThreeUpLayout() override { return true; }
};

// Holds a filled script document, the print settings and a temporary folder for the PDF file. The
// benchmarks make a printer on the fixture's spec and script, then pass it to Print, which gives
// it a PDF context and runs it.
class ScenePrintBenchFixture
{
public:
    explicit ScenePrintBenchFixture(std::int32_t pages)
        : mFolder(std::filesystem::temp_directory_path() /
                  ("orvane-bench-scene-print-" + std::to_string(pages))),
          mPDFPath((mFolder / "Scenes.pdf").string())
    {
        // The folder must exist before a PDF file can be written into it. Its name carries the
        // page count, so scripts of different lengths use different folders.
        std::filesystem::create_directories(mFolder);
        mSpec.SetPaperSize(8.5, 11);
        FillScript(*mDocument.GetScript(), pages);
        // The printers work from the scene list, which has to be rebuilt once the text is in.
        mDocument.GetScript()->RebuildScenes();
    }
    // Removes the folder with the PDF file inside it.
    ~ScenePrintBenchFixture() { std::filesystem::remove_all(mFolder); }

    // The printer's pages into the PDF file instead of a printer's job.
    bool Print(OVScenePrinter& printer)
    {
        // The context is replaced before Run, so the pages go to the file. Each call makes a new
        // context on the same path.
        printer.GetPrintContext() =
            OVPrintContext(OVPDFFactory::Instance()->NewPDFContext(mSpec, OVFileSpec(mPDFPath)));
        return printer.Run();
    }

    OVScript* GetScript() { return mDocument.GetScript(); }

    // The order of these members matters, as they are initialized from top to bottom: the PDF path
    // is built from the folder, and the spec keeps to the print info declared just above it.
    std::filesystem::path mFolder;
    std::string mPDFPath;
    LPrintSpec mPrintInfo;
    OVPrintSpec mSpec = OVPrintSpec(new OMPrintSpec(&mPrintInfo));
    OVSPDocument mDocument{nullptr};
};

void PrintTheOutline(benchmark::State& state)
{
    ScenePrintBenchFixture fixture(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) {
        // The printer is made inside the loop, so its construction is part of the time.
        OVOutlinePrinter printer(fixture.mSpec, "Bench", fixture.GetScript(), {}, true, true, true,
                                 40);
        if (!fixture.Print(printer))
            state.SkipWithError("the outline was not printed");
    }
    // The number of scenes lets the time be read per scene, since the argument gives only pages.
    state.counters["scenes"] = fixture.GetScript()->GetSceneCount();
}
BENCHMARK(PrintTheOutline)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

void PrintThreeCardsAPage(benchmark::State& state)
{
    ScenePrintBenchFixture fixture(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) {
        OVIndexCardPrinter printer(fixture.mSpec, "Bench", fixture.GetScript(), {}, false);
        ThreeUpChoices choices;
        // The choices must reach the printer before Print runs it, or the cards would not follow
        // the three-up layout.
        printer.ApplyDialogSettings(choices);
        if (!fixture.Print(printer))
            state.SkipWithError("the cards were not printed");
    }
    state.counters["scenes"] = fixture.GetScript()->GetSceneCount();
}
BENCHMARK(PrintThreeCardsAPage)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace
