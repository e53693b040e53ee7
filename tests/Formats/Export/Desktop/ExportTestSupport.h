#pragma once

// Scripts made as the program makes them, filled paragraph by paragraph in
// the elements given, and exported through the installed export factory
// into memory.

#include "ExportFormats.h"
#include "OVCoreExportObject.h"
#include "OVCoreExportObjectFactory.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVMemObject.h"
#include "OVParagraphDesc.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSPTextData.h"
#include "OVScript.h"
#include "ScriptXMLTestSupport.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class ExportTest : public ScriptXMLTest
{
protected:
    using Paragraphs = std::vector<std::pair<int, std::string>>;

    ExportTest() { InstallExportFormats(); }
    ~ExportTest() override { RemoveExportFormats(); }

    // A new script holding the paragraphs, the last one without a return.
    static std::unique_ptr<OVSPDocument> ScriptOf(const Paragraphs& paragraphs)
    {
        std::unique_ptr<OVSPDocument> document = NewScript();
        OVSPText& text = *document->GetSPText();
        std::string bytes;
        for (std::size_t i = 0; i < paragraphs.size(); ++i)
            bytes += (i == 0 ? "" : "\r") + paragraphs[i].second;
        SetText(text, bytes);
        std::int32_t start = 0;
        for (const auto& paragraph : paragraphs) {
            document->GetScript()->SetElementType(paragraph.first, OVRangeSpec(start, start), true);
            start += static_cast<std::int32_t>(paragraph.second.size()) + 1;
        }
        return document;
    }

    // The start of the paragraph with the index.
    static std::int32_t ParagraphStart(OVSPText& text, int index)
    {
        const std::string all = text.GetText(OVDocumentRangeSpec(), false, false);
        std::size_t start = 0;
        for (int i = 0; i < index; ++i)
            start = all.find('\r', start) + 1;
        return static_cast<std::int32_t>(start);
    }

    static void SetLeftIndent(OVSPText& text, int index, std::int32_t points)
    {
        const std::int32_t at = ParagraphStart(text, index);
        // The first indent counts from the left one.
        text.SetParagraphSpec(OVParagraphDesc::MakeIndents(0, points, 432), OVRangeSpec(at, at));
    }

    // The bytes the exporter of the type writes for the document.
    static std::string Exported(OVSPDocument& document, const std::string& type,
                                const std::string& name = "Script")
    {
        OVMemObject memory(256, 256);
        std::unique_ptr<OVCoreExportObject> exporter =
            OVCoreExportObjectFactory::Instance()->CreateExportObject(type, &document, name,
                                                                      memory);
        if (!exporter)
            return "<refused>";
        const char* data = nullptr;
        const int length = exporter->ExportToBuffer(data);
        return std::string(data, static_cast<std::size_t>(length));
    }

    // The lines of a text file, CR LF taken off.
    static std::vector<std::string> Lines(const std::string& bytes)
    {
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (start < bytes.size()) {
            std::size_t end = bytes.find("\r\n", start);
            if (end == std::string::npos)
                end = bytes.size();
            lines.push_back(bytes.substr(start, end - start));
            start = end + 2;
        }
        return lines;
    }
};
