#pragma once

// Shared by the script compare tests: scripts of the standard elements over
// the real engine and shipped font, their paragraphs set without a return
// after the last one (as a writer's script ends), and the result read back
// as runs of colour, strikeout and background.

#include "OVColor.h"
#include "OVCompareDocument.h"
#include "OVFontDesc.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "PlatformDocumentTestSupport.h"

#include <memory>
#include <string>
#include <vector>

class CompareTest : public DocumentWindowTest
{
protected:
    // A script of the standard elements holding the paragraphs, in Action.
    static void Fill(OVSPDocument& document, const std::vector<std::string>& paragraphs)
    {
        OVScript& script = *document.GetScript();
        if (script.GetElementList().GetElements().empty())
            AddStandardElements(script);
        std::string bytes;
        for (std::size_t i = 0; i < paragraphs.size(); ++i)
            bytes += (i == 0 ? "" : "\r") + paragraphs[i];
        SetText(*script.GetText(), bytes);
        std::int32_t start = 0;
        for (const std::string& paragraph : paragraphs) {
            script.SetElementType(OVElement::kActionType, OVRangeSpec(start, start), true);
            start += static_cast<std::int32_t>(paragraph.size()) + 1;
        }
    }

    static std::unique_ptr<OVSPDocument> Script(const std::vector<std::string>& paragraphs)
    {
        std::unique_ptr<OVSPDocument> document = ScriptXMLTest::NewScript();
        Fill(*document, paragraphs);
        return document;
    }

    // The text in runs: "K" black, "R" red, "B" blue, another colour as
    // its numbers; "~" for strikeout, "!" for a background other than white;
    // each run's characters in braces.
    static std::string Runs(const OVSPText& text)
    {
        std::string out;
        std::string last;
        const std::int32_t length = text.GetTextLength();
        for (std::int32_t i = 0; i < length; ++i) {
            const OVFontDesc font = text.GetFontDesc(OVRangeSpec(i, i + 1));
            const OVColor color = font.GetTextColor();
            std::string mark;
            if (color == OVCompareDocument::kCompareCommonColor)
                mark = "K";
            else if (color == OVCompareDocument::kCompareDeletedColor)
                mark = "R";
            else if (color == OVCompareDocument::kCompareInsertedColor)
                mark = "B";
            else
                mark = "(" + Color(color) + ")";
            if (font.GetStyle() & OVCompareDocument::kStrikeoutStyle)
                mark += "~";
            if (!(font.GetBackColor() == OVColor(0xFFFF, 0xFFFF, 0xFFFF)))
                mark += "!";
            if (mark != last) {
                if (!last.empty())
                    out += "}";
                out += mark + "{";
                last = mark;
            }
            out += text.GetCharAt(i) == '\r' ? std::string("|") : std::string(1, text.GetCharAt(i));
        }
        if (!last.empty())
            out += "}";
        return out;
    }
};
