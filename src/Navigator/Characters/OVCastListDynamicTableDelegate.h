#pragma once

#include "OVDynamicTableDelegate.h"

#include <string>
#include <vector>

// The rows of the navigator's Characters table: one per scene of the front
// script, with the scene columns of the Scenes table and, per character, a
// column telling whether the character is in the scene (speaking or not)
// and one showing the character's arc beat there. Columns, widths and sort
// are kept in the script, so every script has its own character columns.
class OVCastListDynamicTableDelegate : public OVDynamicTableDelegate
{
public:
    static constexpr const char* kShowCharacter = "Show Character...";
    static constexpr const char* kShowCharacterArc = "Show Character Arc...";
    static constexpr const char* kCharacterColumnType = "CharacterColumnType";
    static constexpr const char* kArcColumnType = "CharacterArcColumnType";
    // Six characters, ending every arc column's name.
    static constexpr const char* kArcSuffix = "'S ARC";
    // The pictures of a character cell, by number.
    static constexpr int kSpeakingImage = 9;
    static constexpr int kNonSpeakingImage = 10;

    bool UsesDocumentSettings() override { return true; }
    void SaveSortSettings(OVScript* script, const std::string& column, bool ascending) override;
    std::string GetSortColumn(OVScript* script) override;
    bool GetSortAscending(OVScript* script) override;
    int GetColumnAlignment(const std::string& column) override;
    bool IsImageColumn(const std::string& column) override;
    // "Show Character..." and "Show Character Arc..." ask the character
    // picker for the column's character.
    OVDynamicColumnSpec MakeColumnSpec(const std::string& column) override;
    void ColumnHidden(const std::string& column) override;
    void SaveColumns(OVScript* script, const std::vector<OVDynamicColumnSpec>& shown) override;
    std::vector<OVDynamicColumnSpec> GetSavedColumns(OVScript* script) override;
    std::vector<OVDynamicColumnSpec> GetAllColumns() override;
    std::vector<OVDynamicColumnSpec> GetDefaultColumns(OVScript* script) override;
    bool CompareRows(const OVDynamicRow& x, const OVDynamicRow& y,
                     const std::string& column) override;
    int GetRowCount(OVScript* script) override;
    OVDynamicRow GetRowCells(int index, OVScript* script, OVDynamicTable* table) override;
    void RowDoubleClicked(const OVDynamicRow& row, const OVDynamicColumnSpec& column) override;
    void RowSelected(const OVDynamicRow& row, const OVDynamicColumnSpec& column) override;
    int FindRowToSelect(OVDynamicRowSet& rows, const OVNotification& notification,
                        OVScriptPaneInterface* pane, OVDynamicTable* table) override;

    // A character renamed in the whole script: its shown columns move to the
    // right end under the new name, and the script's saved columns follow.
    static void RenameCharacter(OVCastListDynamicTableDelegate* delegate,
                                const std::string& oldName, const std::string& newName,
                                OVScript* script, OVDynamicTable* table);

    // The nine scene columns, in the header menu's order.
    static std::vector<std::string> GetSceneColumns();
    const std::vector<std::string>& GetCharacterColumns() const { return mCharacterColumns; }
    const std::vector<std::string>& GetArcColumns() const { return mArcColumns; }

private:
    // The name in the most scenes (the first by name among equals) as a
    // character and an arc column.
    void AddDefaultCharacterColumns(OVScript* script, std::vector<OVDynamicColumnSpec>& columns);
    bool HasCharacterColumn(const std::string& name, const std::string& suffix) const;
    bool IsCharacterColumn(const std::string& column) const;
    bool IsArcColumn(const std::string& column) const;
    // The picker's character, or the name no table adds.
    std::string PickColumn(const char* title, const std::string& suffix,
                           std::vector<std::string>& columns);

    std::vector<std::string> mCharacterColumns;
    std::vector<std::string> mArcColumns;
};
