// Writes the seeds of the fuzz target version4_file: files of the builder,
// the hand-written records of the decoder's tests inside files, and damaged
// forms of them. Run on demand (the seeds are kept in fuzz/corpus/):
//   FormatsDesktopTests --gtest_also_run_disabled_tests
//       --gtest_filter='*WriteVersion4Seeds' with ORVANE_VERSION4_SEEDS=<folder>

#include "FourFileTestSupport.h"
#include "O4NameObject.h"
#include "QuireEmbedCallback.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

// Builds version-4 files in memory, sound ones and altered ones, and writes them to a folder as
// starting inputs for a fuzzer. The single test gathers named byte strings in a map, and nothing
// reaches the disk until the map is complete. Small lambdas spell record bodies by hand, and a
// builder wraps each body in a whole file. The cut and changed files are derived from the bytes of
// sound ones, so those have to be built first.
class FourFileSeedsTest : public FourFileTest
{
protected:
    std::map<std::string, std::string> mSeeds;

    // The name later becomes the file name. A repeated name replaces the earlier bytes, so two
    // seeds must not share one.
    void Keep(const std::string& name, const std::string& bytes) { mSeeds[name] = bytes; }
};

// GoogleTest skips names that start with DISABLED_ unless told otherwise, so ordinary runs need no
// variable and write no files.
TEST_F(FourFileSeedsTest, DISABLED_WriteVersion4Seeds)
{
    const char* folder = std::getenv("ORVANE_VERSION4_SEEDS");
    // A failed ASSERT returns from the test at once, so a null folder never reaches the path calls
    // at the end.
    ASSERT_NE(folder, nullptr);

    FourFileBuilder standard;
    StandardFile file;
    BuildStandardFile(standard, file);
    const std::string whole = standard.Bytes();
    Keep("builder-standard", whole);

    FourFileBuilder plain;
    plain.SetParagraphs({{OVElement::kActionType, "Quiet."}});
    Keep("builder-text-only", plain.Bytes());

    // Records as the decoder's tests spell them, each in a file of its own.
    const std::string end(1, '\x03');
    // A run is a zero byte, the length in uppercase hex digits without padding, a comma, then the
    // bytes; 300 bytes give "12C,". The zero is made with std::string(1, '\0') because a "\0"
    // literal would convert to an empty string.
    const auto run = [](const std::string& bytes) {
        char length[16];
        std::snprintf(length, sizeof length, "%X", static_cast<unsigned>(bytes.size()));
        return std::string(1, '\0') + length + "," + bytes;
    };
    // One length byte comes before the characters, so text("Ann") is 03 41 6E 6E. With the end
    // byte added, the enclosing run holds five bytes and starts with "5,". An empty text is still
    // one zero byte.
    const auto text = [&run](const std::string& characters) {
        return run(std::string(1, static_cast<char>(characters.size())) + characters);
    };
    // Each entry maps a seed name to a record number and body. The literals are split after \x01
    // because a hex escape would otherwise swallow the digits that follow. Where a count is given
    // as (literal, 5), it takes the marker byte and four digits: 9C40 is 40000 and 7530 is 30000,
    // with no runs behind them.
    const std::map<std::string, std::pair<std::int16_t, std::string>> records{
        {"hex-names-count-above-runs",
         {1799, std::string("\x01"
                            "3",
                            2) +
                    run(text("Ann") + end) + end}},
        {"hex-names-count-40000",
         {1812, std::string("\x01"
                            "9C40",
                            5) +
                    end}},
        {"hex-element-repeats",
         {1798, std::string("\x01"
                            "1",
                            2) +
                    run(run(text("Courier Orvane") + text("") +
                            "\x01"
                            "C\x82\x01"
                            "0\xC1\x03" +
                            "\x01"
                            "1\x81" +
                            end) +
                        text("Slug line") + text("Paren") +
                        "\x81\x01"
                        "7\x81" +
                        end) +
                    end}},
        {"hex-page-layout-short",
         {1804, run(end) +
                    "\x01"
                    "1\x01"
                    "2" +
                    end}},
        {"hex-more-long-texts",
         {1805, run(end) +
                    "\x01"
                    "1\x81\x81\x81" +
                    text(std::string(40, 'M')) + text(std::string("A\0B", 3)) + text("") +
                    text("X") +
                    "\x01"
                    "1" +
                    end}},
        {"hex-string-300",
         {1799, std::string("\x01"
                            "1",
                            2) +
                    run(run("\xFF" + std::string(299, 'x')) + end) + end}},
        {"hex-preferences",
         {1806, "\x01"
                "1\xC1\x0A\x01"
                "5" +
                    end}},
        {"hex-count-30000",
         {1807, std::string("\x01"
                            "7530",
                            5) +
                    end}},
    };
    // A fresh builder for each record keeps the added records apart, so an input that fails points
    // to a single record body.
    for (const auto& [name, record] : records) {
        FourFileBuilder builder;
        builder.SetParagraphs({{OVElement::kSceneHeadingType, "INT. ROOM - DAY"}});
        builder.AddRecord(record.first, record.second);
        Keep(name, builder.Bytes());
    }

    // Damaged forms: cut inside a record, inside the header, and bytes
    // changed in the engine's and the program's records.
    const std::string::size_type layout = whole.find("070C0000");
    // The text searched for begins with 070C, which is 1804 in hex, the same number the short page
    // layout record above uses. The cut keeps 30 characters counted from the start of that match.
    Keep("damaged-cut-in-layout", whole.substr(0, layout + 30));
    Keep("damaged-cut-in-header", whole.substr(0, 14));
    // Writing 60 as std::size_t{60} gives the list a single element type, which the loop needs to
    // deduce it.
    for (const std::size_t at : {std::size_t{60}, whole.size() / 2, layout + 24}) {
        std::string changed = whole;
        // XOR with a nonzero mask always alters the byte, whatever it was: '0' (30 hex) becomes
        // 'j' (6A hex).
        changed[at] = static_cast<char>(changed[at] ^ 0x5A);
        Keep("damaged-byte-" + std::to_string(at), changed);
    }

    // Every program key, and each of its records damaged.
    FourFileBuilder every;
    EveryKeyFourFile everyFile;
    BuildEveryKeyFourFile(every, everyFile);
    const std::string everything = every.Bytes();
    Keep("builder-every-key", everything);
    // The offsets are fractions of the size, so they stay inside the file if the builder's output
    // grows or shrinks.
    for (const std::size_t at : {everything.size() / 3, everything.size() * 2 / 3}) {
        Keep("damaged-every-key-cut-" + std::to_string(at), everything.substr(0, at));
        std::string changed = everything;
        changed[at] = static_cast<char>(changed[at] ^ 0x5A);
        Keep("damaged-every-key-byte-" + std::to_string(at), changed);
    }
    // The marker is joined to the digits at run time, so these bodies need no split literals.
    const auto shortNumber = [](const std::string& hex) { return "\x01" + hex; };
    const auto longNumber = [](const std::string& hex) { return "\x02" + hex; };
    // These bodies keep the outer form but carry awkward values: 8000 hex is 32768, one above the
    // signed 16-bit maximum, and 7FFFFF lies far past the short script used below. Counts may also
    // exceed what follows, as with a count of 3 and then only the end byte. run("") gives a run of
    // length zero, "0," after its zero byte.
    const std::map<std::string, std::pair<std::int16_t, std::string>> damaged{
        {"hex-locked-page-zeros",
         {1807, shortNumber("1") +
                    run(longNumber("0") + shortNumber("0") + shortNumber("0") + end) + end}},
        {"hex-revision-id-8000",
         {1802, shortNumber("1") +
                    run(text("R") + shortNumber("0") + shortNumber("0") + shortNumber("0") +
                        shortNumber("0") + shortNumber("0") + shortNumber("8000") +
                        longNumber("5") + end) +
                    end}},
        {"hex-macros-empty-fields",
         {1800, shortNumber("3") + run(end) + run(text("") + text("") + end) + run("") + end}},
        {"hex-paragraph-runs-outside",
         {1797, shortNumber("2") + run(longNumber("7FFF") + longNumber("FFFFFFFF") + end) +
                    run(longNumber("10") + longNumber("2") + text(std::string(40, 'n')) + end) +
                    end}},
        {"hex-deletions-outside",
         {1813, shortNumber("2") + run(longNumber("7FFFFF") + shortNumber("1") + end) +
                    run(longNumber("FFFFFFF0") + end) + end}},
        {"hex-dual-dialogue-off-speeches",
         {10000,
          shortNumber("2") + run(longNumber("3") + end) + run(longNumber("7FFFFF") + end) + end}},
        {"hex-note-markers-short", {1801, shortNumber("2") + run(end) + end}},
        {"hex-title-page-count-only", {1803, shortNumber("3") + end}},
        {"hex-colours-short", {1809, shortNumber("1") + end}},
    };
    for (const auto& [name, record] : damaged) {
        FourFileBuilder builder;
        // Three paragraphs, with a character and a speech among them, give records that refer to
        // text or speeches something real to miss.
        builder.SetParagraphs({{OVElement::kSceneHeadingType, "INT. ROOM - DAY"},
                               {OVElement::kCharacterType, "ANN"},
                               {OVElement::kDialogueType, "Hello."}});
        builder.AddRecord(record.first, record.second);
        Keep(name, builder.Bytes());
    }
    // Note items damaged: a length with no text after it, no data at all.
    {
        FourFileBuilder builder;
        builder.SetParagraphs({{OVElement::kActionType, "abcdef"}});
        OVSPText& script = *builder.Script().GetSPText();
        const std::unique_ptr<O4ScriptNoteEmbeddedRef> good = FourFileNote("Kept.", 3);
        InsertFourFileItem(script, 4, *good);
        // Six bytes in all: 01 "1", 02 "40" and the end byte. Hex 40 announces 64, yet only the
        // end byte follows.
        const std::string cut = shortNumber("1") + longNumber("40") + end;
        quire_memory_ref item =
            quire_new_embed_ref(GetQuireGlobals(), OVEmbeddedRef::kQuireEmbedType, cut.data(),
                                static_cast<std::int32_t>(cut.size()), 0, 0x150000, 0, false);
        quire_insert_embed(script.GetQuireRef(), item, 1, 0, QuireEmbedCallback, 0, 0);
        // The null pointer goes with a size of 0, so this item carries no data, unlike the cut one
        // before it.
        quire_memory_ref bare = quire_new_embed_ref(
            GetQuireGlobals(), OVEmbeddedRef::kQuireEmbedType, nullptr, 0, 0, 0x150000, 0, false);
        quire_insert_embed(script.GetQuireRef(), bare, 0, 0, QuireEmbedCallback, 0, 0);
        Keep("damaged-note-items", builder.Bytes());
    }

    // An ofstream does not create missing folders, so this must come before the loop. A folder
    // that already exists is no error.
    std::filesystem::create_directories(folder);
    // Binary mode keeps newline bytes from being translated on Windows. Seeds of the same name are
    // overwritten, while other files in the folder stay.
    for (const auto& [name, bytes] : mSeeds)
        std::ofstream(std::filesystem::path(folder) / name, std::ios::binary) << bytes;
}
