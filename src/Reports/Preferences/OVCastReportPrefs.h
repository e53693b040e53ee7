/*
 * Carries the cast report's sort text and four count switches from one use to the next, beside the
 * paragraph formats inherited from OVReportPrefs. The setters change memory; the destructor does
 * the storing.
 */
#pragma once

#include "OVReportPrefs.h"
#include "OVStreamObject.h"

#include <cstdint>
#include <string>
#include <vector>

// The cast report's last sort order and which counts it shows.
// Loaded from the settings when made, saved back whenever it goes.
class OVCastReportPrefs : public OVStreamObject, public OVReportPrefs
{
public:
    OVCastReportPrefs();
    ~OVCastReportPrefs() override;

    // A copy would save to the same settings section when destroyed and could overwrite newer
    // choices, so copying is barred.
    OVCastReportPrefs(const OVCastReportPrefs&) = delete;
    OVCastReportPrefs& operator=(const OVCastReportPrefs&) = delete;

    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    std::string GetSort() const { return mSort; }
    void SetSort(const std::string& value) { mSort = value; }
    bool GetNumberOfSpeakingScenes() const { return mNumberOfSpeakingScenes; }
    void SetNumberOfSpeakingScenes(bool value) { mNumberOfSpeakingScenes = value; }
    bool GetNumberOfNonSpeakingScenes() const { return mNumberOfNonSpeakingScenes; }
    void SetNumberOfNonSpeakingScenes(bool value) { mNumberOfNonSpeakingScenes = value; }
    bool GetTotalSceneAppearances() const { return mTotalSceneAppearances; }
    void SetTotalSceneAppearances(bool value) { mTotalSceneAppearances = value; }
    bool GetTotalDialogues() const { return mTotalDialogues; }
    void SetTotalDialogues(bool value) { mTotalDialogues = value; }

private:
    void SetDefaults();

    // The sort item's resource text itself, not an index.
    std::string mSort;
    // The flags have no initialisers; SetDefaults gives them their first values.
    bool mNumberOfSpeakingScenes;
    bool mNumberOfNonSpeakingScenes;
    bool mTotalSceneAppearances;
    bool mTotalDialogues;
};
