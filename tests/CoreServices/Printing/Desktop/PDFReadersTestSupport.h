#pragma once

// The PDF readers people copy, search and break scripts down with, run on a
// file as their command line tools: poppler, MuPDF, pdfminer.six and
// Ghostscript, with qpdf's check and poppler's font list. A reader that is
// not installed fails the test that asks for it.

#include "PrintingTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

struct PDFTextReader
{
    const char* name;
    const char* tool;
    // The page's text on the standard output; FILE and PAGE (from 1)
    // stand for the file and the page.
    const char* command;
};

inline const std::vector<PDFTextReader>& PDFTextReaders()
{
    static const std::vector<PDFTextReader> readers = {
        {"poppler", "pdftotext", "pdftotext -q -layout -enc UTF-8 -f PAGE -l PAGE 'FILE' -"},
        {"MuPDF", "mutool", "mutool draw -F txt -o - 'FILE' PAGE"},
        // Lines in the order of their boxes' corners down the page.
        {"pdfminer.six", "pdf2txt", "pdf2txt --boxes-flow disabled --pagenos PAGE 'FILE'"},
        {"Ghostscript", "gs",
         "gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=txtwrite -dFirstPage=PAGE -dLastPage=PAGE "
         "-sOutputFile=- 'FILE'"},
    };
    return readers;
}

// What a reader printed, and what it complained of on its error output.
struct PDFReading
{
    std::string text;
    std::string complaints;
};

inline PDFReading ReadPDFPage(const PDFTextReader& reader, const std::string& pdf, int page)
{
    std::string command = reader.command;
    for (const auto& [key, value] :
         {std::pair<std::string, std::string>{"FILE", pdf}, {"PAGE", std::to_string(page)}})
        for (std::size_t at = command.find(key); at != std::string::npos;
             at = command.find(key, at + value.size()))
            command.replace(at, key.size(), value);
    const std::string errors = pdf + ".reader-errors";
    PDFReading reading;
    reading.text = RunTool(command + " 2>'" + errors + "'");
    std::ifstream in(errors);
    for (std::string line; std::getline(in, line);)
        // Debian's MuPDF is built without colour management and says so.
        if (line != "warning: ICC support is not available")
            reading.complaints += line + '\n';
    return reading;
}

// The lines of a text as a reader shows them: runs of spaces one space,
// none at either end, empty lines and form feeds left out.
inline std::vector<std::string> ReadLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::string out;
        for (char c : line) {
            const bool space = c == ' ' || c == '\t' || c == '\f' || c == '\r';
            if (space) {
                if (!out.empty() && out.back() != ' ')
                    out += ' ';
            } else {
                out += c;
            }
        }
        while (!out.empty() && out.back() == ' ')
            out.pop_back();
        if (!out.empty())
            lines.push_back(out);
    }
    return lines;
}

// Every reader the tests call is installed; each missing one fails.
inline bool PDFReadersInstalled()
{
    bool all = true;
    for (const char* tool : {"pdftotext", "pdffonts", "mutool", "pdf2txt", "gs", "qpdf"})
        if (!HasTool(tool)) {
            ADD_FAILURE() << tool << " is not installed (scripts/install-deps.sh installs it)";
            all = false;
        }
    return all;
}

// What qpdf finds wrong with the file's structure and streams: empty when
// nothing.
inline std::string QpdfFindings(const std::string& pdf)
{
    const std::string out = RunTool("qpdf --check '" + pdf + "' 2>&1; echo \"exit $?\"");
    const bool clean = out.find("No syntax or stream encoding errors found") != std::string::npos &&
                       out.find("WARNING") == std::string::npos &&
                       out.find("exit 0") != std::string::npos;
    return clean ? std::string() : out;
}

// The fonts poppler lists, each line as it stands, and those of them not
// embedded.
inline std::vector<std::string> FontsNotEmbedded(const std::string& pdf, int& fonts)
{
    const std::string list = RunTool("pdffonts '" + pdf + "' 2>&1");
    std::vector<std::string> missing;
    fonts = 0;
    std::istringstream in(list);
    std::string line;
    // The header, its rule of dashes, then a font a line; "emb" is the
    // column after the type and encoding.
    std::getline(in, line);
    std::getline(in, line);
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        ++fonts;
        std::istringstream words(line);
        std::vector<std::string> fields{std::istream_iterator<std::string>(words),
                                        std::istream_iterator<std::string>()};
        // name type [type...] encoding emb sub uni object id: the three
        // yes/no columns stand before the two of the object.
        if (fields.size() < 6 || fields[fields.size() - 5] != "yes")
            missing.push_back(line);
    }
    return missing;
}
