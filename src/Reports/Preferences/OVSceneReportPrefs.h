#pragma once

#include "OVReportPrefs.h"
#include "OVStreamObject.h"

#include <cstdint>
#include <string>
#include <vector>

// The scene report's last sort order.
// Loaded from the settings when made, saved back whenever it goes.
class OVSceneReportPrefs : public OVStreamObject, public OVReportPrefs
{
public:
    OVSceneReportPrefs();
    ~OVSceneReportPrefs() override;

    OVSceneReportPrefs(const OVSceneReportPrefs&) = delete;
    OVSceneReportPrefs& operator=(const OVSceneReportPrefs&) = delete;

    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    std::string GetSort() const { return mSort; }
    void SetSort(const std::string& value) { mSort = value; }

private:
    void SetDefaults();

    std::string mSort;
};
