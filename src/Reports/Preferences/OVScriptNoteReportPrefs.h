#pragma once

#include "OVReportPrefs.h"
#include "OVStreamObject.h"

#include <cstdint>
#include <string>
#include <vector>

// The script-note report's last choices: the items and the fields left
// unticked, and the sort order.
// Loaded from the settings when made, saved back whenever it goes.
class OVScriptNoteReportPrefs : public OVStreamObject, public OVReportPrefs
{
public:
    OVScriptNoteReportPrefs();
    ~OVScriptNoteReportPrefs() override;

    OVScriptNoteReportPrefs(const OVScriptNoteReportPrefs&) = delete;
    OVScriptNoteReportPrefs& operator=(const OVScriptNoteReportPrefs&) = delete;

    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    std::vector<std::string> GetExcludedItems() const { return mExcludedItems; }
    void SetExcludedItems(const std::vector<std::string>& value) { mExcludedItems = value; }
    std::vector<std::string> GetExcludedFields() const { return mExcludedFields; }
    void SetExcludedFields(const std::vector<std::string>& value) { mExcludedFields = value; }
    std::string GetSort() const { return mSort; }
    void SetSort(const std::string& value) { mSort = value; }

private:
    void SetDefaults();

    std::vector<std::string> mExcludedItems;
    std::vector<std::string> mExcludedFields;
    std::string mSort;
};
