/*
 * Runs the idle-time spell-check processor over text in memory, with a real Hunspell dictionary
 * behind a fake engine, and compares the marks it leaves. The fixture installs the engine; a test
 * then builds a processor, enables it, queues some text and repeats the idle action until no work
 * is pending. The marks are adornments on single bytes, which a helper joins into ranges. The
 * caret's place matters, because a word being typed is not marked until the caret has left it.
 */
#include "OVFakeSpelling.h"
#include "OVSpellCheckEngineImp.h"
#include "OVSpellCheckProcessor.h"
#include "OVStringText.h"
#include "OVTextProcessorRegistry.h"

#include <gtest/gtest.h>
#include <hunspell.hxx>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Range = OVGenericRange<int>;
using Ranges = std::vector<Range>;

const std::filesystem::path kDictionaryFolder =
    std::filesystem::path(ORVANE_TEST_FIXTURES_DIR) / "spelling";

// A spelling engine over one Hunspell dictionary.
class HunspellEngine : public OVFakeSpellCheckEngine
{
public:
    // The name is that of the dictionary's two files in the fixtures folder, without the
    // extension.
    explicit HunspellEngine(std::string name) : mName(std::move(name)) {}

    void LoadDictionaries() override
    {
        const std::filesystem::path aff = kDictionaryFolder / (mName + ".aff");
        const std::filesystem::path dic = kDictionaryFolder / (mName + ".dic");
        // Unless both files exist the pointer stays null and HasSpelling answers false, which is
        // how a test gets an engine without a dictionary.
        if (std::filesystem::exists(aff) && std::filesystem::exists(dic))
            mHunspell = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
    }
    bool HasSpelling() override { return mHunspell != nullptr; }
    // Needs a loaded dictionary, so HasSpelling has to be true before this is called.
    bool IsKnownWord(const std::string& word) override { return mHunspell->spell(word); }

private:
    std::string mName;
    std::unique_ptr<Hunspell> mHunspell;
};

// Five thousand characters of sentences made of the dictionary's words, in
// paragraphs of four sentences, with three of the words misspelled.
std::string ProbeText(std::vector<std::string>& misspelled)
{
    const std::vector<std::string> sentences = {
        "The door opens slowly.",
        "A man walks into the dark room.",
        "She looks at the window and waits.",
        "Rain falls on the empty street.",
        "The phone rings twice, then stops.",
        "He sits at the table in silence.",
        "The camera pans across the city at night.",
    };
    std::string text;
    // The last sentence is added below 4900 characters, and the longest is 42 with its separator,
    // so the text ends at 4941 or less. That leaves room for the padding to 5000, whose unsigned
    // subtraction must not go below zero.
    for (std::size_t i = 0; text.size() < 4900; ++i) {
        text += sentences[i % sentences.size()];
        text += (i % 4 == 3) ? "\r" : " ";
    }
    const struct
    {
        std::size_t after;
        std::string word;
        std::string typo;
    } typos[] = {
        {300, "window", "windw"}, {2500, "silence", "silense"}, {4500, "camera", "camrea"}};
    // The offsets ascend, so the words are collected in text order, the order in which the marked
    // runs are later found.
    for (const auto& typo : typos) {
        // The seven sentences repeat about every 230 characters, so each word turns up again soon
        // after its offset, even after 4500.
        const std::size_t at = text.find(typo.word, typo.after);
        text.replace(at, typo.word.size(), typo.typo);
        misspelled.push_back(typo.typo);
    }
    text.append(5000 - text.size(), ' ');
    return text;
}

// The runs of bytes marked misspelled.
Ranges MisspelledRuns(const OVStringText& text)
{
    Ranges runs;
    for (int i = 0; i < text.GetTextLength(); ++i) {
        if (text.GetAdornment(i) != OVSpellCheckProcessor::kMisspelledAdornment)
            continue;
        // A run grows only when this byte follows it directly, so two misspelled words with a
        // space between them stay two runs.
        if (!runs.empty() && runs.back().mEnd == i)
            ++runs.back().mEnd;
        else
            runs.emplace_back(i, i + 1);
    }
    return runs;
}

} // namespace

class OVSpellCheckProcessorHunspellTest : public ::testing::Test
{
protected:
    void SetUp() override { OVSpellCheckEngineImp::SetInstance(new HunspellEngine("tiny")); }
    void TearDown() override { OVSpellCheckEngineImp::DeleteInstance(); }

    // Idle passes until the processor has nothing left to do; answers how
    // many it took.
    static int RunUntilIdle(OVSpellCheckProcessor& processor)
    {
        int passes = 0;
        // The limit turns a processor that never finishes into a failed check instead of a test
        // that hangs.
        while (processor.HasPendingWork() && passes < 100) {
            processor.DoPeriodicAction();
            ++passes;
        }
        return passes;
    }
};

TEST_F(OVSpellCheckProcessorHunspellTest, MarksExactlyTheMisspelledWordsOfALongText)
{
    std::vector<std::string> misspelled;
    OVStringText text(ProbeText(misspelled));
    ASSERT_EQ(text.GetTextLength(), 5000);
    // The caret goes behind the padding, where it touches no word, so that none of the three
    // misspellings is held back.
    text.SetSelectionRange({5000, 5000});

    OVSpellCheckProcessor processor(&text, std::make_shared<OVTextSpellCheck>(&text), true);
    ASSERT_TRUE(processor.IsSpellingAvailable());
    processor.SetEnabled(true);
    // Queues the whole text through the registry. At 600 characters a pass, 5000 characters need
    // more than eight passes, hence at least nine.
    OVTextProcessor::GetRegistry().InvalidateText(&text);

    // At most 600 characters a pass.
    EXPECT_GE(RunUntilIdle(processor), 9);
    EXPECT_FALSE(processor.HasPendingWork());
    Ranges expected;
    for (const std::string& word : misspelled) {
        // Only one place was changed for each typo, so the first match is the right one.
        const int at = static_cast<int>(text.GetString().find(word));
        expected.emplace_back(at, at + static_cast<int>(word.size()));
    }
    EXPECT_EQ(MisspelledRuns(text), expected);

    // A misspelled word typed at the caret waits until the caret leaves it.
    const int at = static_cast<int>(text.GetString().find("slowly.", 1000)) + 7;
    // Typing starts right after the full stop of "slowly.", which is seven characters long, and
    // the caret ends directly behind "Teh".
    int caret = at;
    for (const char c : std::string(" Teh"))
        text.Type(caret++, std::string(1, c));
    ASSERT_EQ(text.GetString().substr(static_cast<std::size_t>(at), 4), " Teh");
    ASSERT_EQ(text.GetSelection(), Range(at + 4, at + 4));
    RunUntilIdle(processor);
    EXPECT_EQ(MisspelledRuns(text).size(), 3u);
    EXPECT_FALSE(processor.HasPendingWork());
    // The held word stays in the active region although no work is pending; moving the caret away
    // is what gets it checked.
    EXPECT_FALSE(processor.GetActiveRegion().empty());

    text.SetSelectionRange({0, 0});
    RunUntilIdle(processor);
    const Ranges runs = MisspelledRuns(text);
    ASSERT_EQ(runs.size(), 4u);
    // The new run comes second: it lies soon after 1000, between "windw" and "silense". It starts
    // at "at" + 1 because the typed space is not marked.
    EXPECT_EQ(runs[1], Range(at + 1, at + 4));
}

TEST_F(OVSpellCheckProcessorHunspellTest, TheAffixFileTakesPart)
{
    OVStringText text("The scenes walks doors walkss");
    text.SetSelectionRange({0, 0});
    OVSpellCheckProcessor processor(&text, std::make_shared<OVTextSpellCheck>(&text), true);
    processor.SetEnabled(true);
    // Queues the text directly, without the registry. Of its five words only "walkss", 23 to 29,
    // is to be marked; the caret at 0 is well away from it.
    processor.AddRange({0, text.GetTextLength()}, false);
    RunUntilIdle(processor);
    EXPECT_EQ(MisspelledRuns(text), (Ranges{{23, 29}}));
}

TEST_F(OVSpellCheckProcessorHunspellTest, WithoutADictionaryEverythingIsCorrect)
{
    OVSpellCheckEngineImp::SetInstance(new HunspellEngine("missing"));
    OVStringText text("windw camrea");
    // Stands for a mark left by an earlier check, on "windw". The pass has to clear it even though
    // there is no dictionary to check against.
    text.SetAdornments({0, 5}, OVSpellCheckProcessor::kMisspelledAdornment);
    OVSpellCheckProcessor processor(&text, std::make_shared<OVTextSpellCheck>(&text), true);
    EXPECT_FALSE(processor.IsSpellingAvailable());
    processor.SetEnabled(true);
    processor.AddRange({0, text.GetTextLength()}, false);
    RunUntilIdle(processor);
    EXPECT_TRUE(MisspelledRuns(text).empty());
}
