/*
 * Drives one save or one open and leaves the sections to subclasses. WriteToString sets up the
 * root, lets WriteBody add the sections and copies the finished tree out as text. ReadDocument
 * attaches the model, puts the shared cursor on the root and calls ReadBody. An object made from a
 * parsed cursor holds a null model until then.
 */
#include "OVXMLDocument.h"

#include "OVDialogFactory.h"
#include "OVMemObject.h"
#include "OVNotificationCenter.h"
#include "OVOStream.h"
#include "OVProgressDialog.h"
#include "OVProgressNotificationNames.h"
#include "OVQuireDocument.h"
#include "OVXML.h"
#include "OVXMLFactory.h"
#include "OVXMLText.h"
#include "XMLDocumentRoot.h"
#include "XMLValueCodecs.h"

namespace {

// An ordinary script serialises without the buffer growing.
constexpr std::int32_t kSerializeBufferSize = 1048576;

const std::string kOpeningCaption = "Opening ";

} // namespace

OVXMLDocument::OVXMLDocument(OVQuireDocument* document)
    : mDocument(document), mIsTemplate(false), mXML(OVXMLFactory::Instance()->CreateWritingXML())
{}

OVXMLDocument::OVXMLDocument(std::shared_ptr<OVXML> xml)
    : mDocument(nullptr), mIsTemplate(false), mXML(std::move(xml))
{}

OVXMLDocument::~OVXMLDocument() = default;

std::string OVXMLDocument::WriteToString()
{
    WriteRootAttributes();
    WriteBody();
    return Serialize();
}

void OVXMLDocument::WriteRootAttributes()
{
    mXML->CreateDocument(kXMLRootName);
    mXML->SetIntAttribute(kXMLVersionAttribute, kWrittenVersion);
    mXML->SetAttribute(kXMLDocumentTypeAttribute, GetDocumentType());
    // Without a model document the flag is written as false.
    mXML->SetAttribute(kXMLTemplateAttribute,
                       BoolToString(mDocument != nullptr && mDocument->IsSaveAsTemplate()));
}

std::string OVXMLDocument::Serialize()
{
    OVMemObject buffer(kSerializeBufferSize, kSerializeBufferSize);
    {
        // The inner block destroys the stream before the buffer is read, so whatever its
        // destructor does to the buffer is finished by then.
        OVOStream stream(buffer);
        mXML->SerializeToStream(stream);
    }
    // Copied by length, so a zero byte would not cut the text short.
    return std::string(buffer.GetData(), static_cast<std::size_t>(buffer.GetLength()));
}

void OVXMLDocument::ReadDocument(OVQuireDocument* document, const std::string& name)
{
    // Held until the function returns, so this reference outlasts the stop notification at the
    // end. It may be null, as nothing here calls through it.
    const std::shared_ptr<OVProgressDialog> progress = CreateOpeningProgress(name);
    mDocument = document;
    // The sections are children of the root.
    mXML->SetCurrentNode(mXML->GetRootElement());
    // A file saved as a template opens as a new document.
    mDocument->SetNewDocument(StringToBool(mXML->GetAttribute(kXMLTemplateAttribute), false));
    ReadBody();
    OVNotificationCenter::Instance()->Post(OVProgressMessages::kStopProgress, nullptr);
}

std::shared_ptr<OVProgressDialog>
OVXMLDocument::CreateOpeningProgress(const std::string& name) const
{
    OVDialogFactory* factory = OVDialogFactory::Instance();
    if (factory == nullptr)
        return nullptr;
    std::shared_ptr<OVProgressDialog> progress = factory->CreateProgressDialog("", false, false);
    if (progress)
        progress->Start(kOpeningCaption + name, {0, mXML->CountElements()});
    return progress;
}

int OVXMLDocument::GetVersion()
{
    const OVXMLNode current = mXML->GetCurrentNode();
    if (current == nullptr)
        return -1;
    mXML->SetCurrentNode(mXML->GetRootElement());
    const int version = mXML->GetIntAttribute(kXMLVersionAttribute);
    // The old position is restored because sections ask for the version in the middle of reading:
    // ConvertLegacyAutoCastList goes on to look up its section from where the cursor stood.
    mXML->SetCurrentNode(current);
    return version;
}
