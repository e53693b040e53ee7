#pragma once

#include "OVElementList.h"
#include "OVReportPrefs.h"
#include "OVStreamObject.h"

#include <cstdint>
#include <string>
#include <vector>

// The script report's last choices: script or text format, and the
// elements left unticked, whose paragraphs the report leaves out.
// Loaded from the settings when made, saved back whenever it goes.
class OVScriptReportPrefs : public OVStreamObject, public OVReportPrefs
{
public:
    static constexpr std::int32_t kScriptFormat = 0;
    static constexpr std::int32_t kTextFormat = 1;
    OVScriptReportPrefs();
    ~OVScriptReportPrefs() override;

    OVScriptReportPrefs(const OVScriptReportPrefs&) = delete;
    OVScriptReportPrefs& operator=(const OVScriptReportPrefs&) = delete;

    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    std::int32_t GetFormat() const { return mFormat; }
    void SetFormat(std::int32_t value) { mFormat = value; }
    OVElementList GetElements() const { return mElements; }
    void SetElements(const OVElementList& value) { mElements = value; }

private:
    void SetDefaults();

    std::int32_t mFormat;
    OVElementList mElements;
};
