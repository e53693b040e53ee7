// Opening a plain-text screenplay of about 50, 120 and 200 pages, laid out
// as a typewriter would from the import tests' listing (repeated to that
// length, or cut to it): imported as a script in three passes, with the
// Scribefill lists taught and asked, and as an unformatted text document
// through the cleaner. The same screenplay as a word processor's RTF file
// (a style sheet of the elements, one styled paragraph each), opened as a
// script through its plain text and as a text document with its formats.

#include "BenchApplication.h"
#include "BenchPageSizes.h"
#include "OMProgressDialog.h"
#include "OVRTDocument.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "PlainTextImport.h"
#include "RTFAndConverterImport.h"
#include "TypewriterScreenplay.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::vector<ScreenplayParagraph>& ParagraphsOfPages(int pages)
{
    static std::map<int, std::vector<ScreenplayParagraph>> paragraphs;
    const auto found = paragraphs.find(pages);
    if (found != paragraphs.end())
        return found->second;
    const std::vector<ScreenplayParagraph> listing =
        ReadScreenplayListing(ORVANE_IMPORT_FIXTURES_DIR "/feature-source.txt");
    return paragraphs.emplace(pages, TypewriterScreenplay::ParagraphsOfPages(listing, pages))
        .first->second;
}

const TypewriterScreenplay& ScreenplayOfPages(int pages)
{
    static std::map<int, TypewriterScreenplay> screenplays;
    const auto found = screenplays.find(pages);
    if (found != screenplays.end())
        return found->second;
    return screenplays.emplace(pages, TypewriterScreenplay(ParagraphsOfPages(pages))).first->second;
}

std::string EscapedForRTF(const std::string& text)
{
    std::string escaped;
    for (const char c : text) {
        if (c == '\\' || c == '{' || c == '}')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// The screenplay as RTF: the elements' style sheet, each paragraph with its
// style, indents and font, headings and cues in capitals by "\\caps".
const std::string& RTFOfPages(int pages)
{
    static std::map<int, std::string> files;
    const auto found = files.find(pages);
    if (found != files.end())
        return found->second;
    struct Style
    {
        const char* mElement;
        const char* mIndents;
        bool mCapitals;
    };
    static const Style kStyles[] = {{"Action", "", false},
                                    {"Scene Heading", "", true},
                                    {"Character", "\\li3168", true},
                                    {"Parenthetical", "\\li2304\\ri2880", false},
                                    {"Dialogue", "\\li1440\\ri2160", false},
                                    {"Transition", "\\li5760", false}};
    std::string rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}{\\stylesheet";
    for (std::size_t s = 0; s < std::size(kStyles); ++s)
        rtf += "{\\s" + std::to_string(s) + "\\f0\\fs24 " +
               (s == 0 ? std::string("Normal") : kStyles[s].mElement) + ";}";
    rtf += "}\r\n\\paperw12240\\paperh15840\\margl2160\\margr1440\r\n";
    for (const ScreenplayParagraph& paragraph : ParagraphsOfPages(pages)) {
        std::size_t s = 0;
        while (s < std::size(kStyles) && paragraph.mElement != kStyles[s].mElement)
            ++s;
        s = s < std::size(kStyles) ? s : 0;
        const std::string text = EscapedForRTF(paragraph.mText);
        const std::string body = kStyles[s].mCapitals ? "{\\caps " + text + "}" : text;
        rtf += "\\pard\\plain\\s" + std::to_string(s) + kStyles[s].mIndents + "\\f0\\fs24 " + body +
               "\\par\r\n";
    }
    rtf += "}\r\n";
    return files.emplace(pages, rtf).first->second;
}

// Imports into a script as the program makes it: in page view, as its
// window shows it, with the program's parts (the page-break rules, the
// Scribefill lists) installed. Counts the pages of the script made.
template <typename Import> void ImportIntoScripts(benchmark::State& state, Import import)
{
    std::int32_t scriptPages = 0;
    for (auto _ : state) {
        OVSPDocument script(nullptr);
        script.GetSPText()->SetPageView();
        if (!import(script))
            state.SkipWithError("the import did not finish");
        state.PauseTiming();
        scriptPages = script.GetSPText()->GetPageCount(true);
        state.ResumeTiming();
    }
    state.counters["script_pages"] = scriptPages;
}

void ImportPlainTextAsScript(benchmark::State& state)
{
    const TypewriterScreenplay& screenplay = ScreenplayOfPages(static_cast<int>(state.range(0)));
    ImportIntoScripts(state, [&](OVSPDocument& script) {
        return ImportPlainTextIntoScript(script, screenplay.GetText(), "Feature.txt");
    });
    state.counters["pages"] = screenplay.GetPageCount();
    state.counters["file_KiB"] = static_cast<double>(screenplay.GetText().size()) / 1024;
}
BENCHMARK(ImportPlainTextAsScript)->Apply(ScriptPageSizes)->Unit(benchmark::kMillisecond);

// A text file of the writer's own, named by ORVANE_BENCH_TEXT_FILE, imported
// as a script: the figure for a file far larger than a feature (a few
// hundred megabytes, one import).
void ImportPlainTextFileAsScript(benchmark::State& state)
{
    const char* path = std::getenv("ORVANE_BENCH_TEXT_FILE");
    std::ifstream file(path ? path : "", std::ios::binary);
    if (!file) {
        state.SkipWithError("set ORVANE_BENCH_TEXT_FILE to a text file");
        return;
    }
    std::ostringstream read;
    read << file.rdbuf();
    const std::string bytes = std::move(read).str();
    ImportIntoScripts(state, [&](OVSPDocument& script) {
        return ImportPlainTextIntoScript(script, bytes, "File.txt");
    });
    state.counters["file_MiB"] = static_cast<double>(bytes.size()) / (1024 * 1024);
}
BENCHMARK(ImportPlainTextFileAsScript)->Iterations(1)->Unit(benchmark::kSecond);

void ImportPlainTextAsTextDocument(benchmark::State& state)
{
    const TypewriterScreenplay& screenplay = ScreenplayOfPages(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        OVRTDocument text(nullptr);
        if (!ImportPlainTextIntoText(text, screenplay.GetText(), "Feature.txt"))
            state.SkipWithError("the import did not finish");
    }
    state.counters["pages"] = screenplay.GetPageCount();
}
BENCHMARK(ImportPlainTextAsTextDocument)
    ->Arg(50)
    ->Arg(120)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond);

void ImportRTFAsScript(benchmark::State& state)
{
    const std::string& rtf = RTFOfPages(static_cast<int>(state.range(0)));
    ImportIntoScripts(state, [&](OVSPDocument& script) {
        return ImportRTFIntoScript(script, rtf, "Feature.rtf");
    });
    state.counters["file_KiB"] = static_cast<double>(rtf.size()) / 1024;
}
BENCHMARK(ImportRTFAsScript)->Arg(50)->Arg(120)->Arg(200)->Unit(benchmark::kMillisecond);

void ImportRTFAsTextDocument(benchmark::State& state)
{
    const std::string& rtf = RTFOfPages(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        OVRTDocument text(nullptr);
        if (!ImportRTFIntoText(text, rtf, "Feature.rtf"))
            state.SkipWithError("the import did not finish");
    }
    state.counters["file_KiB"] = static_cast<double>(rtf.size()) / 1024;
}
BENCHMARK(ImportRTFAsTextDocument)->Arg(50)->Arg(120)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunApplicationBenchmarks(argc, argv, [] {
        OMProgressDialog::SetClosingDelayForTests(std::chrono::milliseconds(0));
    });
}
