// Writes the seeds of the fuzz target version4_file: files of the builder,
// the hand-written records of the decoder's tests inside files, and damaged
// forms of them. Run on demand (the seeds are kept in fuzz/corpus/):
//   FormatsDesktopTests --gtest_also_run_disabled_tests
//       --gtest_filter='*WriteVersion4Seeds' with ORVANE_VERSION4_SEEDS=<folder>

#include "FourFileTestSupport.h"
#include "O4NameObject.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

class FourFileSeedsTest : public FourFileTest
{
protected:
    std::map<std::string, std::string> mSeeds;

    void Keep(const std::string& name, const std::string& bytes) { mSeeds[name] = bytes; }
};

TEST_F(FourFileSeedsTest, DISABLED_WriteVersion4Seeds)
{
    const char* folder = std::getenv("ORVANE_VERSION4_SEEDS");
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
    const auto run = [](const std::string& bytes) {
        char length[16];
        std::snprintf(length, sizeof length, "%X", static_cast<unsigned>(bytes.size()));
        return std::string(1, '\0') + length + "," + bytes;
    };
    const auto text = [&run](const std::string& characters) {
        return run(std::string(1, static_cast<char>(characters.size())) + characters);
    };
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
    for (const auto& [name, record] : records) {
        FourFileBuilder builder;
        builder.SetParagraphs({{OVElement::kSceneHeadingType, "INT. ROOM - DAY"}});
        builder.AddRecord(record.first, record.second);
        Keep(name, builder.Bytes());
    }

    // Damaged forms: cut inside a record, inside the header, and bytes
    // changed in the engine's and the program's records.
    const std::string::size_type layout = whole.find("070C0000");
    Keep("damaged-cut-in-layout", whole.substr(0, layout + 30));
    Keep("damaged-cut-in-header", whole.substr(0, 14));
    for (const std::size_t at : {std::size_t{60}, whole.size() / 2, layout + 24}) {
        std::string changed = whole;
        changed[at] = static_cast<char>(changed[at] ^ 0x5A);
        Keep("damaged-byte-" + std::to_string(at), changed);
    }

    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : mSeeds)
        std::ofstream(std::filesystem::path(folder) / name, std::ios::binary) << bytes;
}
