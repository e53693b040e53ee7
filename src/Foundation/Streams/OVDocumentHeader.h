#pragma once

#include "OVStreamObject.h"
#include "OVString.h"

#include <cstdint>

// The object that opens every binary document: who wrote it, whether it is a
// template, what kind of document it is and which reader versions may open
// it. Writing always stamps the class's own maker, application name, type and
// versions over whatever was read or set before; only the template flag is
// kept.
class OVDocumentHeader : public OVStreamObject
{
public:
    // The maker's name written into every document; it never changes.
    static constexpr const char* kMakerName = "Orvane Project";
    // The reader version of this program, and the one it writes.
    static constexpr std::int32_t kCurrentVersion = 500;

    explicit OVDocumentHeader(bool isTemplate);
    ~OVDocumentHeader() override;

    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;
    // Sets the maker, application name, type and versions of the class.
    virtual void SetDefaults();

    // Whether a reader of the given version opens the file as the given
    // document type: the type matches and the version lies between the
    // lowest and the highest reader versions.
    bool IsReadableAs(std::int32_t documentType, std::int32_t readerVersion) const;

    const OVString& GetMakerName() const { return mMakerName; }
    const OVString& GetApplicationName() const { return mApplicationName; }
    bool IsTemplate() const { return mIsTemplate; }
    void SetTemplate(bool isTemplate) { mIsTemplate = isTemplate; }
    std::int32_t GetDocumentType() const { return mDocumentType; }
    std::int32_t GetHighestVersion() const { return mHighestVersion; }
    std::int32_t GetLowestVersion() const { return mLowestVersion; }

protected:
    void SetValues(const char* applicationName, std::int32_t documentType,
                   std::int32_t highestVersion, std::int32_t lowestVersion);

private:
    OVString mApplicationName;
    bool mIsTemplate;
    std::int32_t mDocumentType;
    std::int32_t mHighestVersion;
    std::int32_t mLowestVersion;
    OVString mMakerName;
};

// Document types of the header.
constexpr std::int32_t kDocumentTypeUnspecified = 0;
constexpr std::int32_t kDocumentTypeScript = 1;
constexpr std::int32_t kDocumentTypeRichText = 2;
