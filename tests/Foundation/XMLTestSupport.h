#pragma once

#include "OVMemObject.h"
#include "OVOStream.h"
#include "OVXML.h"
#include "OVXMLFactory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

// Shared helpers of the XML tests: documents to and from plain strings.

inline std::unique_ptr<OVXML> NewXML()
{
    return OVXMLFactory::Instance()->CreateXML();
}

// A memory object holding the bytes, at position 0.
inline std::unique_ptr<OVMemObject> MemoryWith(const std::string& bytes)
{
    auto memory = std::make_unique<OVMemObject>(0, 1024);
    memory->Write(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    memory->SetPosition(0);
    return memory;
}

inline std::string TextOf(const OVMemObject& memory)
{
    return std::string(memory.GetData(), static_cast<std::size_t>(memory.GetLength()));
}

inline std::string Serialized(OVXML& xml)
{
    OVMemObject memory(0, 1024);
    {
        OVOStream stream(memory);
        xml.Serialize(stream);
    }
    return TextOf(memory);
}

// A fresh cursor over the bytes; null when they do not parse.
inline std::unique_ptr<OVXML> Parsed(const std::string& bytes)
{
    auto memory = MemoryWith(bytes);
    auto xml = NewXML();
    if (!xml->Parse(*memory))
        return nullptr;
    return xml;
}
