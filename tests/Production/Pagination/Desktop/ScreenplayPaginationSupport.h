#pragma once

// Shared by the page-break rule tests: scripts on the real engine with the
// shipped "Courier Orvane" 12 (six lines an inch), in page view, made after
// the page-break hooks were registered as the program registers them at
// start-up.

#include "OVElement.h"
#include "OVGenericRange.h"
#include "OVPageRangeSpec.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVTextPosition.h"
#include "QuireTextBlocks.h"
#include "ScriptPageBreakHooks.h"
#include "ScriptTestSupport.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using ScreenplayParagraphs = std::vector<std::pair<int, std::string>>;

// The start of the page (from 0), the text laid out to its end first.
inline std::int32_t ScreenplayPageStart(OVSPText& text, int page)
{
    text.GetPageCount(true);
    return text.GetRange(OVPageRangeSpec(page)).mStart;
}

// The paragraph starts of the text in order.
inline std::vector<std::int32_t> ScreenplayParagraphStarts(OVSPText& text)
{
    std::vector<std::int32_t> starts;
    const std::int32_t length = text.GetTextLength();
    for (std::int32_t start = 0; start < length;) {
        starts.push_back(start);
        start = std::max(text.GetParagraphRange(start).mEnd, start + 1);
    }
    return starts;
}

// Where the engine's text blocks end, short of the text's end.
inline std::vector<std::int32_t> EngineBlockEnds(OVSPText& text)
{
    std::vector<std::int32_t> ends;
    quire_document_ref engine = text.GetQuireRef();
    for (std::int32_t at = 0; at < text.GetLength();) {
        quire_text_block block{};
        quire_get_text_block(engine, at, &block, false);
        if (block.end >= text.GetLength() || block.end <= at)
            break;
        ends.push_back(block.end);
        at = block.end;
    }
    return ends;
}

class ScreenplayPaginationTest : public ScriptTest
{
protected:
    ScreenplayPaginationTest() { mScript = MakeScript(true); }
    ~ScreenplayPaginationTest() override
    {
        mScript.reset();
        RemoveScriptPageBreakHooks();
    }

    // A script with the standard elements in page view, without header and
    // footer; with rules false its text keeps the engine's own procedures.
    static std::unique_ptr<OVScript> MakeScript(bool rules)
    {
        if (rules)
            InstallScriptPageBreakHooks();
        else
            RemoveScriptPageBreakHooks();
        auto script = std::make_unique<OVScript>();
        InstallScriptPageBreakHooks();
        AddStandardElements(*script);
        OVSPText& text = *script->GetText();
        text.SetPageView();
        text.GetHeaderMgr().SetDrawHeader(false);
        text.GetHeaderMgr().SetDrawFooter(false);
        return script;
    }

    OVSPText& Text() const { return *mScript->GetText(); }

    void Set(const ScreenplayParagraphs& paragraphs) { SetParagraphs(*mScript, paragraphs); }

    static std::int32_t PageStart(OVSPText& text, int page)
    {
        return ScreenplayPageStart(text, page);
    }
    std::int32_t PageStart(int page) const { return PageStart(Text(), page); }

    static std::vector<std::int32_t> ParagraphStarts(OVSPText& text)
    {
        return ScreenplayParagraphStarts(text);
    }

    // The index of the paragraph that opens the page; -1 when the page
    // opens inside a paragraph.
    int FirstParagraphOfPage(int page) const
    {
        const std::int32_t start = PageStart(page);
        const std::vector<std::int32_t> starts = ParagraphStarts(Text());
        for (std::size_t i = 0; i < starts.size(); ++i)
            if (starts[i] == start)
                return static_cast<int>(i);
        return -1;
    }

    // The number of display lines of the paragraph starting at the offset.
    static int LinesOf(OVSPText& text, std::int32_t start)
    {
        text.GetPageCount(true);
        const std::int32_t end = text.GetParagraphRange(start).mEnd;
        int lines = 0;
        for (std::int32_t at = start; at < end;) {
            ++lines;
            at = std::max(text.GetLineRange(at).mEnd, at + 1);
        }
        return lines;
    }

    // One-line General paragraphs, which no rule looks at.
    static ScreenplayParagraphs Filler(int count)
    {
        ScreenplayParagraphs lines;
        for (int i = 0; i < count; ++i)
            lines.emplace_back(OVElement::kGeneralType, "Line " + std::to_string(i));
        return lines;
    }

    // The lines of a page in this layout (one-line General paragraphs).
    int LinesPerPage()
    {
        if (mLinesPerPage == 0) {
            const std::unique_ptr<OVScript> scratch = MakeScript(true);
            SetParagraphs(*scratch, Filler(200));
            const std::int32_t second = PageStart(*scratch->GetText(), 1);
            const std::vector<std::int32_t> starts = ParagraphStarts(*scratch->GetText());
            mLinesPerPage =
                static_cast<int>(std::find(starts.begin(), starts.end(), second) - starts.begin());
        }
        return mLinesPerPage;
    }

    // Text of the element that just reaches the lines: the opening, then
    // the fewest words with which its last line holds one.
    static std::string TextOfLines(int type, int lines, const std::string& opening = "")
    {
        const std::unique_ptr<OVScript> scratch = MakeScript(false);
        auto textOf = [&opening](int words) {
            std::string text = opening;
            for (int i = 0; i < words; ++i)
                text += (text.empty() ? "" : " ") + std::string("word");
            return text;
        };
        auto linesOf = [&](int words) {
            SetParagraphs(*scratch, {{type, textOf(words)}});
            return LinesOf(*scratch->GetText(), 0);
        };
        int high = 1;
        while (linesOf(high) < lines)
            high *= 2;
        int low = high / 2; // fewer lines than asked, or none
        while (high - low > 1) {
            const int middle = (low + high) / 2;
            (linesOf(middle) >= lines ? high : low) = middle;
        }
        return textOf(high);
    }

    std::unique_ptr<OVScript> mScript;
    int mLinesPerPage = 0;
};
