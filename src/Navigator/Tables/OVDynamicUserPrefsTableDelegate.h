#pragma once

#include "OVDynamicTableDelegate.h"

// A table delegate that keeps the sort and the column layout in the
// application preferences under its own key prefix: prefix ".Sort.by",
// ".Sort.order", and per column "." name ".width" and ".position" (1-based
// among the shown columns; 999 or absent means hidden).
class OVDynamicUserPrefsTableDelegate : public OVDynamicTableDelegate
{
public:
    static constexpr int kHiddenPosition = 999;

    void SaveSortSettings(OVScript* script, const std::string& column, bool ascending) override;
    // "Order" when nothing (or an empty text) is stored.
    std::string GetSortColumn(OVScript* script) override;
    bool GetSortAscending(OVScript* script) override;
    void SaveColumns(OVScript* script, const std::vector<OVDynamicColumnSpec>& shown) override;
    std::vector<OVDynamicColumnSpec> GetSavedColumns(OVScript* script) override;
    // 50 unless a width above 0 is stored.
    int GetColumnWidth(const std::string& column) override;

    virtual std::string GetWidthKey(const std::string& column);
    virtual std::string GetPositionKey(const std::string& column);
    virtual std::string GetPrefsPrefix() = 0;

    int GetColumnPosition(const std::string& column);
    void ClearColumnKeys(const std::string& column);
    void SaveColumn(const OVDynamicColumnSpec& spec, int index);
};
