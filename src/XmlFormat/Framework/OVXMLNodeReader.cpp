#include "OVXMLNodeReader.h"

#include "OVIncrementProgressMessage.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVXML.h"
#include "OVXMLText.h"

namespace {

constexpr int kTickStep = 20;

// One count for the whole process: a second document continues it.
std::int64_t sTicks = 0;

} // namespace

OVXMLNodeReader::OVXMLNodeReader(OVXMLText* factory, OVXML* xml) : mFactory(factory), mXML(xml) {}

OVXMLNodeReader::~OVXMLNodeReader() = default;

void OVXMLNodeReader::Read()
{
    Tick();
    ReadAttributes();
    ReadContent();
    Apply();
    if (mFactory == nullptr || !mXML->GoToFirstChild())
        return;
    // Text and comment nodes come here too; their names match no reader, so
    // they are passed over.
    do {
        const std::unique_ptr<OVXMLNodeReader> child = mFactory->CreateReader();
        child->Read();
    } while (mXML->GoToNextSibling());
    mXML->GoToParent();
}

std::int64_t OVXMLNodeReader::GetTickCount()
{
    return sTicks;
}

void OVXMLNodeReader::Tick()
{
    if (++sTicks % kTickStep != 0)
        return;
    // Readers may run without a notification centre (tools, tests).
    if (OVNotificationCenter* center = OVNotificationCenter::FindInstance()) {
        const OVProgressMessages::OVIncrementProgressMessage increment(kTickStep, "");
        center->Post(OVNotification(&increment, nullptr));
    }
}

void OVXMLNodeReader::AdoptFactory(std::unique_ptr<OVXMLText> factory)
{
    mOwnedFactory = std::move(factory);
    mFactory = mOwnedFactory.get();
}
