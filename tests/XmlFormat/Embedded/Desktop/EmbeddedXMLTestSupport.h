#pragma once

// Shared by the tests of dual-dialogue blocks and omitted scenes in XML: a
// host script with the standard elements, a second one configured alike to
// read into, writers run under a "Paragraph" of a fresh document, readers run
// on the element of a parsed one, and dumps of texts by paragraph element.

#include "DualDialogueTestSupport.h"
#include "OVXML.h"
#include "XMLTestSupport.h"

#include <memory>
#include <string>
#include <vector>

class EmbeddedXMLTest : public DualDialogueTest
{
protected:
    EmbeddedXMLTest() : mOther(&mOtherUndo), mOtherText(*mOther.GetText())
    {
        AddStandardElements(mOther);
        OVElementList& elements = mOther.GetElementList();
        elements.FindByType(kGeneral)->GetParagraphSpec().SetLeftIndent(108);
        elements.FindByType(kGeneral)->GetParagraphSpec().SetRightIndent(540);
        elements.FindByType(kCharacter)->GetParagraphSpec().SetSpaceBefore(1);
        mOther.ApplyElementStyles(true);
    }

    // The paragraphs joined by marks, no mark after the last, each in the
    // element of its type: a text as a reader leaves it.
    static void Fill(OVScript& script, const Paragraphs& paragraphs)
    {
        std::string bytes;
        for (std::size_t i = 0; i < paragraphs.size(); ++i)
            bytes += (i > 0 ? "\r" : "") + paragraphs[i].second;
        SetText(*script.GetText(), bytes);
        std::int32_t start = 0;
        for (const auto& paragraph : paragraphs) {
            script.SetElementType(paragraph.first, OVRangeSpec(start, start), true);
            start += static_cast<std::int32_t>(paragraph.second.size()) + 1;
        }
    }

    // Each paragraph of the text as "element name|characters", the element
    // looked up by style sheet in the script's list ("?" for none); the
    // empty paragraph after a final mark is "|": it has no characters to
    // carry an element.
    static std::vector<std::string> Dump(const OVQuireText& text, OVScript& script)
    {
        std::vector<std::string> paragraphs;
        const std::string bytes = Text(text);
        if (bytes.empty())
            return paragraphs;
        for (std::size_t start = 0;;) {
            const std::size_t end = std::min(bytes.find('\r', start), bytes.size());
            if (start == bytes.size()) {
                paragraphs.emplace_back("|");
                break;
            }
            const OVElement* element =
                script.GetElementList().FindByStyleSheetID(text.GetStyleSheetID(OVRangeSpec(
                    static_cast<std::int32_t>(start), static_cast<std::int32_t>(start))));
            paragraphs.push_back((element ? element->GetName() : std::string("?")) + "|" +
                                 bytes.substr(start, end - start));
            if (end == bytes.size())
                break;
            start = end + 1;
        }
        return paragraphs;
    }

    // A document "Orvane" whose one "Paragraph" holds what the writer
    // wrote for the item.
    template <class Writer> std::string Saved(quire_memory_ref item, OVSPText& host)
    {
        auto xml = NewXML();
        xml->CreateDocument("Orvane");
        xml->CreateChild("Paragraph");
        {
            Writer writer(xml.get(), item, &host);
            writer.Write();
        }
        return Serialized(*xml);
    }

    // Reads the element of that name inside the root's "Paragraph" into the
    // host; false when the bytes do not parse or hold no such element.
    template <class Reader>
    static bool ReadInto(const std::string& bytes, const std::string& name, OVSPText& host)
    {
        const std::unique_ptr<OVXML> xml = Parsed(bytes);
        if (!xml || !xml->GoToChild("Paragraph") || !xml->GoToChild(name))
            return false;
        Reader reader(xml.get(), &host);
        reader.Read();
        return xml->GetNodeName() == name;
    }

    // How many "Paragraph" children the element of that name has.
    static int CountParagraphs(const std::string& bytes, const std::string& name)
    {
        const std::unique_ptr<OVXML> xml = Parsed(bytes);
        if (!xml || !xml->GoToChild("Paragraph") || !xml->GoToChild(name))
            return -1;
        int count = 0;
        if (xml->GoToChild("Paragraph"))
            do
                ++count;
            while (xml->GoToNextNamedSibling("Paragraph"));
        return count;
    }

    static std::string Document(const std::string& name, const std::string& content)
    {
        return "<Orvane Version=\"2\"><Paragraph><" + name + ">" + content + "</" + name +
               "></Paragraph></Orvane>";
    }

    static std::string Para(const std::string& type, const std::string& text)
    {
        return "<Paragraph Type=\"" + type + "\"><Text>" + text + "</Text></Paragraph>";
    }

    OVUndoMgr mOtherUndo;
    OVScript mOther;
    OVSPText& mOtherText;
};
