#pragma once

#include "OVStreamObject.h"

#include <string>

// Kinds of core embedded references.
inline const std::string kCorePictureEmbed = "Core Picture Embed";
inline const std::string kCoreNoEmbed = "Core No Embed";
inline const std::string kCoreStringEmbed = "Core String Embed";
inline const std::string kCorePageEmbed = "Core Page Embed";
inline const std::string kCoreDateEmbed = "Core Date Embed";

// An object embedded in text, known by its kind. Streamed with named
// elements so that it reads and writes the same in every stream format.
class OVCoreEmbeddedRef : public OVStreamObject
{
public:
    explicit OVCoreEmbeddedRef(const std::string& type);
    ~OVCoreEmbeddedRef() override;

    // The kind under "Type".
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    std::string GetType() const { return mType; }

private:
    std::string mType;
};
