#pragma once

// The script the benchmarks lay out, save and edit: scene headings, action,
// character cues and dialogue, about 1150 bytes a page, the same bytes on
// every run.

#include <cstdint>
#include <string>
#include <vector>

enum BenchKind
{
    kBenchHeading,
    kBenchAction,
    kBenchCue,
    kBenchDialogue,
};

struct BenchParagraph
{
    std::int32_t start;
    std::int32_t end;
    BenchKind kind;
};

// A script of about the given number of pages; its paragraphs are listed
// when asked for. With long speeches each speech holds several sentences,
// so that the page-break rules split speeches over page breaks.
inline std::string BenchScript(std::int32_t pages,
                               std::vector<BenchParagraph>* paragraphs = nullptr,
                               bool longSpeeches = false)
{
    static const char* kWords[] = {"the",   "door", "opens", "slowly", "and",  "she",
                                   "walks", "into", "a",     "dim",    "room", "where",
                                   "rain",  "hits", "glass", "while",  "he",   "waits"};
    std::string text;
    std::uint32_t seed = 7;
    auto next = [&seed](std::uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    auto sentence = [&](std::uint32_t words) {
        std::string s;
        for (std::uint32_t w = 0; w < words; ++w)
            s += std::string(kWords[next(18)]) + (w + 1 < words ? " " : ".");
        return s;
    };
    auto add = [&](BenchKind kind, const std::string& body) {
        const auto start = static_cast<std::int32_t>(text.size());
        text += body + "\r";
        if (paragraphs)
            paragraphs->push_back({start, static_cast<std::int32_t>(text.size()), kind});
    };
    const std::size_t size = static_cast<std::size_t>(pages) * 1150;
    for (std::int32_t scene = 1; text.size() < size; ++scene) {
        add(kBenchHeading, "INT. HOUSE " + std::to_string(scene) + " - NIGHT");
        add(kBenchAction, sentence(10 + next(40)));
        for (std::uint32_t speech = 0, count = 2 + next(5); speech < count; ++speech) {
            add(kBenchCue, speech % 2 ? "ANNA" : "TOM");
            if (longSpeeches) {
                std::string speechText;
                for (std::uint32_t i = 0, sentences = 2 + next(7); i < sentences; ++i) {
                    if (i)
                        speechText += ' ';
                    speechText += sentence(4 + next(12));
                }
                add(kBenchDialogue, speechText);
            } else {
                add(kBenchDialogue, sentence(4 + next(30)));
            }
            if (next(3) == 0)
                add(kBenchAction, sentence(8 + next(20)));
        }
    }
    return text;
}
