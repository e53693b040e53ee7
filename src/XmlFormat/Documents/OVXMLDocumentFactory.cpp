#include "OVXMLDocumentFactory.h"

#include "OVFile.h"
#include "OVFileStream.h"
#include "OVMemObject.h"
#include "OVQuireDocument.h"
#include "OVSPDocument.h"
#include "OVSPXMLDocument.h"
#include "OVTextXMLDocument.h"
#include "OVXML.h"
#include "OVXMLFactory.h"
#include "UserDataItems.h"
#include "XMLDocumentRoot.h"
#include "XMLValueCodecs.h"

#include <exception>

template <> OVXMLDocumentFactory* OVAbstractSingleton<OVXMLDocumentFactory>::Instance()
{
    return sInstance;
}

namespace {

// The one factory, made before main; OVAbstractSingleton deletes it at exit.
const bool kFactoryInstalled = [] {
    OVXMLDocumentFactory::SetInstance(new OVXMLDocumentFactory);
    return true;
}();

// The buffer of a file or string grows in one step to the size it needs.
constexpr std::int32_t kReadGrowthStep = 256;

// The cursor stands on an "Orvane" root of a known type and a version of at
// least 1.
bool HasOrvaneRoot(const OVXML& xml)
{
    return xml.GetNodeName() == kXMLRootName &&
           OVXMLDocumentFactory::IsKnownDocumentType(xml.GetAttribute(kXMLDocumentTypeAttribute)) &&
           xml.GetIntAttribute(kXMLVersionAttribute) > 0;
}

// Whether no element below the cursor's root lies deeper than the readers
// may descend. Walked without recursion, for the document may be as deep as
// it is long; the cursor comes back to the root.
bool IsWithinDepth(OVXML& xml)
{
    const OVXMLNode root = xml.GetCurrentNode();
    int depth = 1;
    for (;;) {
        if (xml.GoToFirstChild()) {
            ++depth;
        } else {
            for (;;) {
                if (depth == 1) {
                    xml.SetCurrentNode(root);
                    return true;
                }
                if (xml.GoToNextSibling())
                    break;
                xml.GoToParent();
                --depth;
            }
        }
        if (depth > OVXMLDocumentFactory::kDeepestElement &&
            xml.GetNodeType() == OVXML::kElementNode) {
            xml.SetCurrentNode(root);
            return false;
        }
    }
}

// The element of a run's characters.
const std::string kTextRunElement = "Text";

// A fresh cursor over the bytes, standing on the root, when they parse
// without error into a document of this format; null otherwise.
std::unique_ptr<OVXML> ParseChecked(const OVMemObject& bytes)
{
    std::unique_ptr<OVXML> xml = OVXMLFactory::Instance()->CreateReadingXML();
    // The writer indents every element; nothing reads that whitespace, and
    // as nodes it was a third of the parse. A run's text and data kept for
    // others stay as they stand.
    xml->DropSpaceBetweenElements(
        {kTextRunElement, kUserDocumentDataElement, kUserParagraphDataElement});
    if (!xml->Parse(bytes) || !HasOrvaneRoot(*xml) || !IsWithinDepth(*xml))
        return nullptr;
    return xml;
}

} // namespace

OVXMLDocumentFactory::~OVXMLDocumentFactory() = default;

std::unique_ptr<OVXMLDocument> OVXMLDocumentFactory::CreateXMLDocument(OVDocument* document)
{
    if (auto* script = dynamic_cast<OVSPDocument*>(document))
        return std::make_unique<OVSPXMLDocument>(script);
    if (auto* quireDocument = dynamic_cast<OVQuireDocument*>(document))
        return std::make_unique<OVTextXMLDocument>(quireDocument);
    return nullptr;
}

std::unique_ptr<OVXMLDocument> OVXMLDocumentFactory::OpenFile(const OVFile& file)
{
    return CreateFromXML(ParseFile(file));
}

std::unique_ptr<OVXMLDocument> OVXMLDocumentFactory::CreateFromXML(std::shared_ptr<OVXML> xml)
{
    if (!xml || xml->GetCurrentNode() == nullptr)
        return nullptr;
    xml->SetCurrentNode(xml->GetRootElement());
    const bool isTemplate = StringToBool(xml->GetAttribute(kXMLTemplateAttribute), false);
    std::unique_ptr<OVXMLDocument> document;
    const std::string type = xml->GetAttribute(kXMLDocumentTypeAttribute);
    if (type == kXMLScriptDocumentType)
        document = std::make_unique<OVSPXMLDocument>(std::move(xml));
    else if (type == kXMLTextDocumentType)
        document = std::make_unique<OVTextXMLDocument>(std::move(xml));
    if (document)
        document->SetTemplate(isTemplate);
    return document;
}

std::unique_ptr<OVXMLDocument> OVXMLDocumentFactory::OpenString(const std::string& text)
{
    if (text.empty())
        return nullptr;
    return CreateFromXML(ParseString(text));
}

std::unique_ptr<OVXML> OVXMLDocumentFactory::ParseFile(const OVFile& file) const
{
    try {
        OVFileStream stream(file, OVFileStream::kReadMode);
        if (stream.GetOpenError() != 0)
            return nullptr;
        const std::int32_t size = stream.GetSize();
        if (size < 0 || size > kLargestDocumentSize)
            return nullptr;
        OVMemObject bytes(0, kReadGrowthStep);
        bytes.SetLength(size);
        bytes.SetLength(stream.Read(bytes.GetData(), size));
        return ParseChecked(bytes);
    } catch (const std::exception&) {
        // A file that cannot be read, too large for the platform's offsets
        // included, is no document; the caller says so.
        return nullptr;
    }
}

std::unique_ptr<OVXML> OVXMLDocumentFactory::ParseString(const std::string& text) const
{
    if (text.size() > static_cast<std::size_t>(kLargestDocumentSize))
        return nullptr;
    try {
        OVMemObject bytes(0, kReadGrowthStep);
        bytes.Write(text.data(), static_cast<std::int32_t>(text.size()));
        return ParseChecked(bytes);
    } catch (const std::exception&) {
        return nullptr;
    }
}

bool OVXMLDocumentFactory::IsKnownDocumentType(const std::string& type)
{
    return type == kXMLScriptDocumentType || type == kXMLTextDocumentType;
}

namespace {

// The checked root's attribute; "" for what does not open.
std::string RootAttribute(const std::unique_ptr<OVXML>& xml, const std::string& name)
{
    return xml ? xml->GetAttribute(name) : std::string();
}

} // namespace

bool OVXMLDocumentFactory::IsXMLDocumentFile(const OVFile& file)
{
    return Instance()->ParseFile(file) != nullptr;
}

bool OVXMLDocumentFactory::IsXMLTemplateFile(const OVFile& file)
{
    return StringToBool(RootAttribute(Instance()->ParseFile(file), kXMLTemplateAttribute), false);
}

bool OVXMLDocumentFactory::IsScriptXMLFile(const OVFile& file)
{
    return RootAttribute(Instance()->ParseFile(file), kXMLDocumentTypeAttribute) ==
           kXMLScriptDocumentType;
}

bool OVXMLDocumentFactory::IsTextXMLFile(const OVFile& file)
{
    return RootAttribute(Instance()->ParseFile(file), kXMLDocumentTypeAttribute) ==
           kXMLTextDocumentType;
}

bool OVXMLDocumentFactory::IsScriptXMLString(const std::string& text)
{
    return !text.empty() && RootAttribute(Instance()->ParseString(text),
                                          kXMLDocumentTypeAttribute) == kXMLScriptDocumentType;
}

bool OVXMLDocumentFactory::IsTextXMLString(const std::string& text)
{
    return !text.empty() && RootAttribute(Instance()->ParseString(text),
                                          kXMLDocumentTypeAttribute) == kXMLTextDocumentType;
}
