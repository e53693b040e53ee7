// The card pane's commands a writer waits on, on a long script in the
// screenplay font: every scene selected and its three-line summary sent to
// the script as Action paragraphs; a new scene inserted in the middle.

#include "BenchApplication.h"
#include "BenchScriptElements.h"
#include "OVIndexCardPane.h"
#include "OVSPText.h"
#include "OVScene.h"
#include "OVScript.h"
#include "ScriptUtilities.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// A card pane without a platform: the selection is a list, the rest does
// nothing.
class BenchCardPane : public OVIndexCardPane
{
public:
    explicit BenchCardPane(OVScript* script) : OVIndexCardPane(script) {}

    // The scene added last counts as the current one, and -1 means that nothing is selected.
    int GetCurrentScene() const override { return mSelection.empty() ? -1 : mSelection.back(); }
    std::vector<int> GetSelectedSceneIndexes() const override { return mSelection; }
    // Appends without looking for duplicates, so a caller must add each scene once.
    void AddToSelection(int index) override { mSelection.push_back(index); }
    void RemoveFromSelection(int) override {}
    void SelectScene(int index) override { mSelection = {index}; }
    void ExtendSelection(int) override {}
    void SelectSceneRange(int, int) override {}
    void DeselectAll() override { mSelection.clear(); }
    void RefreshItems() override {}
    void ViewModeChanged() override {}
    OVGenericRect<int> GetVisibleRect() const override { return {}; }
    OVGenericRect<int> GetItemRect(int) const override { return {}; }
    void ScrollTo(int) override {}
    void ScrollBy(int) override {}
    void ScrollToItem(int) override {}
    void ScrollItemToTop(int) override {}
    int GetColumnCount() const override { return 4; }
    bool IsEditing() const override { return false; }
    int GetEditedField() const override { return kNoField; }
    void EndEditing() override {}
    void EditNextField(int, int) override {}
    void EditPreviousField(int, int) override {}
    void SetCardsAcross(int) override {}
    int GetCardsAcross() const override { return 4; }

private:
    std::vector<int> mSelection;
};

// The order matters: the elements exist before their styles are applied, both are ready before the
// text is filled in, and the scene list is rebuilt last, from the finished text. Callers rely on
// that list for GetSceneCount and GetScene.
std::unique_ptr<OVScript> MakeScript(std::int32_t pages)
{
    auto script = std::make_unique<OVScript>();
    BuildDefaultElements(script->GetElementList());
    script->ApplyElementStyles(false);
    FillScript(*script, pages);
    script->RebuildScenes();
    return script;
}

void SendEverySummaryToTheScript(benchmark::State& state)
{
    int scenes = 0;
    for (auto _ : state) {
        // Sending the summaries changes the script, so each pass gets a new one, built while the
        // clock is stopped.
        state.PauseTiming();
        const auto script = MakeScript(static_cast<std::int32_t>(state.range(0)));
        // The pane is given a plain pointer to the script. Declared after it, the pane is
        // destroyed first.
        BenchCardPane pane(script.get());
        scenes = script->GetSceneCount();
        for (int index = 0; index < scenes; ++index) {
            // The carriage returns split the summary into its three lines, so a script of 100
            // scenes has 300 lines to send.
            script->GetScene(index).SetSummary("He waits.\rShe comes.\rThey leave.");
            pane.AddToSelection(index);
        }
        state.ResumeTiming();
        pane.ExecuteCommand(1702);
    }
    state.counters["scenes"] = scenes;
}
BENCHMARK(SendEverySummaryToTheScript)->Arg(50)->Unit(benchmark::kMillisecond);

void InsertANewSceneInTheMiddle(benchmark::State& state)
{
    // One script serves all passes and grows by the scenes inserted, so later passes work on a
    // slightly longer script.
    const auto script = MakeScript(static_cast<std::int32_t>(state.range(0)));
    BenchCardPane pane(script.get());
    for (auto _ : state) {
        // The middle is worked out anew as the script grows: 201 scenes give index 100.
        // SelectScene replaces the selection, so only this scene is selected when the command
        // runs.
        pane.SelectScene(script->GetSceneCount() / 2);
        pane.ExecuteCommand(1701);
    }
    // Read after the loop, so the count includes the scenes inserted.
    state.counters["scenes"] = script->GetSceneCount();
}
BENCHMARK(InsertANewSceneInTheMiddle)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunApplicationBenchmarks(argc, argv);
}
