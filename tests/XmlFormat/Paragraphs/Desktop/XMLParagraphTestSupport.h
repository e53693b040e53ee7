#pragma once

// Shared by the paragraph tests: rich texts on the real engine with the
// shipped font, written into a fresh document, serialized, parsed again and
// read back into new texts.

#include "OVQuireText.h"
#include "OVRTText.h"
#include "OVXML.h"
#include "OVXMLText.h"
#include "QuireTextTestSupport.h"
#include "StFakePrinting.h"
#include "XMLTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class XMLParagraphTest : public QuireTextTest
{
protected:
    static std::unique_ptr<OVRTText> NewText()
    {
        auto text = std::make_unique<OVRTText>(nullptr, nullptr, nullptr);
        text->SetWrapRect(text->GetPageBounds());
        return text;
    }

    // The document with the text's paragraphs in "Content", as saved.
    static std::string Written(OVQuireText& text)
    {
        auto xml = NewXML();
        xml->CreateDocument("Orvane");
        OVXMLText(xml.get(), &text).WriteSection("Content");
        return Serialized(*xml);
    }

    static std::string Document(const std::string& content)
    {
        return "<Orvane><Content>" + content + "</Content></Orvane>";
    }

    // Reads the document's "Content" into the text; false when the bytes do
    // not parse.
    static bool ReadInto(const std::string& bytes, OVQuireText& text)
    {
        const std::unique_ptr<OVXML> xml = Parsed(bytes);
        if (!xml)
            return false;
        OVXMLText(xml.get(), &text).ReadSection("Content");
        return true;
    }

    // A new text read from the document.
    static std::unique_ptr<OVRTText> Reread(const std::string& bytes)
    {
        auto text = NewText();
        EXPECT_TRUE(ReadInto(bytes, *text)) << bytes;
        return text;
    }

    StFakePrintFactory mPrinter;
};
