// Editing through the text object, as a writer types: a script of about
// 200 pages held by one text with an undo manager, measured by the engine's
// Qt layer with the shipped screenplay font on the offscreen platform.

#include "BenchScript.h"
#include "OMCorePlatform.h"
#include "OMQuireEnginePlatform.h"
#include "OVDocumentRangeSpec.h"
#include "OVFontDesc.h"
#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVUndoMgr.h"
#include "QuireEngine.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

class TextFixture
{
public:
    explicit TextFixture(std::int32_t pages) : mText(&mUndo, nullptr)
    {
        mText.SetWrapRect({0, 0, 432, 648});
        mText.InsertTextAt(BenchScript(pages), 0);
        // The program's texts are in the screenplay font, which measures
        // by its fixed advance.
        OVFontDesc font;
        font.SetFont("Courier Orvane");
        font.SetSize(12);
        mText.ApplyFontDesc(font, OVDocumentRangeSpec(), 0);
        mText.LayOutTo(mText.GetLength());
    }
    ~TextFixture() { mUndo.Clear(); }

    OVUndoMgr mUndo;
    OVQuireText mText;
};

// One character typed in the middle of the script and taken back with
// Backspace, so that the paragraph keeps its length: undo recording, the
// engine's edits, the re-layout of the paragraph and the events, twice.
void TypeAndEraseOneKey(benchmark::State& state)
{
    TextFixture fixture(static_cast<std::int32_t>(state.range(0)));
    OVQuireText& text = fixture.mText;
    const std::int32_t middle = text.GetLength() / 2;
    text.SetSelectionRange(OVRangeSpec(middle, middle), false);
    const OVKey character('x', 7);
    const OVKey backspace(0x20005);
    for (auto _ : state) {
        OVKeyEvent typed(character);
        text.KeyDown(typed);
        OVKeyEvent erased(backspace);
        text.KeyDown(erased);
    }
}
BENCHMARK(TypeAndEraseOneKey)->Arg(120)->Arg(200)->Unit(benchmark::kMicrosecond);

// Deleting a paragraph near the start and putting it back, with undo and
// notifications, as a cut and an undo do.
void DeleteAndRestoreAParagraph(benchmark::State& state)
{
    TextFixture fixture(static_cast<std::int32_t>(state.range(0)));
    OVQuireText& text = fixture.mText;
    const OVGenericRange<int> paragraph = text.GetParagraphRange(100);
    const std::string bytes =
        text.GetText(OVRangeSpec(paragraph.mStart, paragraph.mEnd), false, false);
    for (auto _ : state) {
        text.DeleteText(OVRangeSpec(paragraph.mStart, paragraph.mEnd));
        text.InsertTextAt(bytes, paragraph.mStart);
        text.LayOutTo(text.GetLength());
    }
}
BENCHMARK(DeleteAndRestoreAParagraph)->Arg(120)->Arg(200)->Unit(benchmark::kMillisecond);

// The whole text read back with its case runs applied, as exports and
// saves do.
void ReadTheWholeText(benchmark::State& state)
{
    TextFixture fixture(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.mText.GetText(OVDocumentRangeSpec(), true, true));
}
BENCHMARK(ReadTheWholeText)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("ORVANE_FONTS_DIR", ORVANE_BUILT_FONTS_DIR, 0);
    QGuiApplication app(argc, argv);
    OMCorePlatform::Install();
    OMQuireEnginePlatform::Register();
    StartQuireEngine();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    OMCorePlatform::Remove();
    return 0;
}
