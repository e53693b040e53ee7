// One key typed in the middle of every page of a 200-, a 1,000- and a
// 5,000-page script through the script view as the program shows it: the key pressed in
// the focused text view, in page view with its page frames and decorations,
// and the view painted before the key counts as done. Reports the median,
// the 99th percentile and the worst key in microseconds, and in instructions
// where the processor's counter can be read (perf events, user space only).
// The layout a key leaves past its own lines is finished by the view's
// steps once the writer pauses: each step, painted, is timed too (step_…),
// and all of a key's steps (steps_…), so that no work goes uncounted.
#include "BenchApplication.h"
#include "BenchKeyFigures.h"
#include "BenchScriptElements.h"
#include "OMDocument.h"
#include "OMQuireTextPP.h"
#include "OMQuireTextView.h"
#include "OMQuireTextViewController.h"
#include "OMScriptView.h"
#include "OVPageRangeSpec.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "ScriptUtilities.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define ORVANE_VIEW_BENCH_CALLGRIND 1
#endif

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The Qt half of a script document with no host, as a window's document.
class BenchScriptDocument : public OMDocument
{
public:
    BenchScriptDocument() { SetDocument(new OVSPDocument(this)); }
    OVSPDocument& SP() const { return static_cast<OVSPDocument&>(*GetDocument()); }
    std::string GetXMLText() override { return "<script/>"; }
    int GetFileTypeCode() override { return 5; }
    void SaveToFile(const OVFile&) override {}
};

void Press(QWidget& view, int key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&view, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&view, &release);
}

// One key pressed in the view, and the view painted. Under callgrind
// (--collect-atstart=no --toggle-collect='*::TypeOneKeyInView(*') each key is
// written out as a profile of its own.
[[gnu::noinline]] void TypeOneKeyInView(QWidget& view)
{
    Press(view, Qt::Key_X, QStringLiteral("x"));
    QApplication::processEvents();
#if ORVANE_VIEW_BENCH_CALLGRIND
    CALLGRIND_DUMP_STATS_AT("view key");
#endif
}

// A return pressed at a paragraph's end in the view, and the view painted
// ('*TypeOneReturnInView*' under callgrind).
[[gnu::noinline]] void TypeOneReturnInView(QWidget& view)
{
    Press(view, Qt::Key_Return, QStringLiteral("\r"));
    QApplication::processEvents();
#if ORVANE_VIEW_BENCH_CALLGRIND
    CALLGRIND_DUMP_STATS_AT("view return");
#endif
}

// One step of the layout after a key, as the view's timer runs it, and what
// it shows painted ('*LayOutOneStepInView*' under callgrind).
[[gnu::noinline]] void LayOutOneStepInView(OMQuireTextViewController& controller)
{
    controller.StepLayout();
    QApplication::processEvents();
#if ORVANE_VIEW_BENCH_CALLGRIND
    CALLGRIND_DUMP_STATS_AT("view step");
#endif
}

// The steps the key left, each timed; their sum goes to all.
void StepToTheEnd(OMQuireTextViewController& controller, const InstructionCounter& counter,
                  KeyFigures& step, KeyFigures& all)
{
    double micros = 0;
    double instructions = 0;
    while (controller.IsLayoutPending()) {
        step.Time(counter, [&] { LayOutOneStepInView(controller); });
        micros += step.micros.back();
        instructions += step.instructions.back();
    }
    all.micros.push_back(micros);
    all.instructions.push_back(instructions);
}

// typeReturn: a return at the end of the paragraph in the middle of each
// page, starting the next element's paragraph, in place of a letter.
void TypeOnEveryPageInView(benchmark::State& state, bool moreAndContinued, bool typeReturn = false)
{
    {
        BenchScriptDocument document;
        OVScript& script = *document.SP().GetScript();
        BuildDefaultElements(script.GetElementList());
        script.ApplyElementStyles(false);
        script.GetText()->SetPageView();
        if (moreAndContinued)
            KeepMoreAndContinued(script);
        FillScript(script, static_cast<std::int32_t>(state.range(0)), moreAndContinued);
        OVSPText& text = *script.GetText();

        QWidget window;
        window.resize(900, 1000);
        auto* layout = new QVBoxLayout(&window);
        auto* controller = new OMQuireTextViewController(document.SP().GetTextPtr());
        layout->addWidget(controller);
        OMScriptView pane(controller, &document);
        window.show();
        QApplication::setActiveWindow(&window);
        OMQuireTextView& view = *controller->GetQuireTextView();
        view.setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();

        const std::int32_t pages = text.GetPageCount(true);
        InstructionCounter counter;
        KeyFigures figures;
        KeyFigures step;
        KeyFigures steps;
        const std::vector<double>& micros = figures.micros;
        const std::vector<double>& instructions = figures.instructions;
        std::int32_t worstPage = -1;
        // ORVANE_BENCH_PAGE_STRIDE=n types on every nth page only, so that a
        // long script can be profiled key by key in reasonable time.
        const char* strideSetting = std::getenv("ORVANE_BENCH_PAGE_STRIDE");
        const std::int32_t stride = std::max(strideSetting ? std::atoi(strideSetting) : 1, 1);
        for (auto _ : state) {
            figures.Clear();
            step.Clear();
            steps.Clear();
            for (std::int32_t page = 0; page < pages; page += stride) {
                const OVGenericRange<int> range = text.GetRange(OVPageRangeSpec(page));
                std::int32_t offset = (range.mStart + range.mEnd) / 2;
                if (typeReturn)
                    offset = text.GetParagraphTextRange(offset).mEnd;
                pane.GetTextPane()->SetSelection(OVRangeSpec(offset), true);
                pane.GetTextPane()->ScrollToSelection();
                QApplication::processEvents();
                figures.Time(counter, [&] {
                    if (typeReturn)
                        TypeOneReturnInView(view);
                    else
                        TypeOneKeyInView(view);
                });
                // The worst by instructions where they are counted, else by
                // time.
                const std::vector<double>& measure = counter.Works() ? instructions : micros;
                if (measure.back() >= *std::max_element(measure.begin(), measure.end()))
                    worstPage = page + 1;
                StepToTheEnd(*controller, counter, step, steps);
                Press(view, Qt::Key_Backspace, QString());
                QApplication::processEvents();
                while (controller->IsLayoutPending())
                    controller->StepLayout();
            }
            state.SetIterationTime(Percentile(micros, 0.5) / 1e6);
        }
        figures.Report(state, counter, pages, worstPage, "view page");
        step.ReportAs(state, counter, "step_", -1);
        steps.ReportAs(state, counter, "steps_", -1);
        state.counters["step_count"] = static_cast<double>(step.micros.size());
    }
}

void KeyOnEveryPageInView(benchmark::State& state)
{
    TypeOnEveryPageInView(state, false);
}

// With MORE and CONT'D kept as a new script keeps them, in a script whose
// speeches run over page breaks.
void KeyOnEveryPageInViewWithMoreAndContinued(benchmark::State& state)
{
    TypeOnEveryPageInView(state, true);
}

// A return at a paragraph's end in the middle of every page.
void ReturnOnEveryPageInView(benchmark::State& state)
{
    TypeOnEveryPageInView(state, false, true);
}

} // namespace

// Argument: pages. One iteration types a key on every page through the view;
// the iteration time is the median key.
BENCHMARK(KeyOnEveryPageInView)
    ->Arg(200)
    ->Arg(1000)
    ->Arg(5000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(ReturnOnEveryPageInView)
    ->Arg(200)
    ->Arg(1000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(KeyOnEveryPageInViewWithMoreAndContinued)
    ->Arg(200)
    ->Arg(1000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
