/*
 * Holds three switches for the statistics report on top of the shared paragraph formats. Getters
 * and setters work in memory, and the destructor stores the result.
 */
#pragma once

#include "OVReportPrefs.h"
#include "OVStreamObject.h"

#include <cstdint>
#include <string>
#include <vector>

// The statistics report's last choices: which sections it includes.
// Loaded from the settings when made, saved back whenever it goes.
class OVStatisticsReportPrefs : public OVStreamObject, public OVReportPrefs
{
public:
    OVStatisticsReportPrefs();
    ~OVStatisticsReportPrefs() override;

    // Two instances saving to one settings section would leave the choices of whichever died last,
    // so copies are not allowed.
    OVStatisticsReportPrefs(const OVStatisticsReportPrefs&) = delete;
    OVStatisticsReportPrefs& operator=(const OVStatisticsReportPrefs&) = delete;

    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    bool GetIncludeCharacters() const { return mIncludeCharacters; }
    void SetIncludeCharacters(bool value) { mIncludeCharacters = value; }
    bool GetIncludeScenes() const { return mIncludeScenes; }
    void SetIncludeScenes(bool value) { mIncludeScenes = value; }
    bool GetIncludeProfanity() const { return mIncludeProfanity; }
    void SetIncludeProfanity(bool value) { mIncludeProfanity = value; }

private:
    void SetDefaults();

    // These are undefined until the constructor calls SetDefaults.
    bool mIncludeCharacters;
    bool mIncludeScenes;
    bool mIncludeProfanity;
};
