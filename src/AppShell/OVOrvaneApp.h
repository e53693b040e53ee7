#pragma once

#include "OVApp.h"

// The application's answers to the framework's questions, the same on every
// platform.
class OVOrvaneApp : public OVApp
{
public:
    static constexpr std::uint32_t kStreamSignature = 0xA7A7A7A7;
    static constexpr std::uint32_t kSecureStreamSignature = 0xA7999999;

    // Hands the lower layers the settings the shell keeps (the capitalize
    // setting of rich texts) and gives the text documents their XML format.
    OVOrvaneApp();

    std::string GetDefaultFontName() const override;
    bool KeepsCommandTitles() const override;
    std::uint32_t GetStreamSignature() const override;
    std::uint32_t GetSecureStreamSignature() const override;
    OVDocument* GetActiveDocument() override;
    bool OpenDocument(const OVFileSpec& spec) override;
};
