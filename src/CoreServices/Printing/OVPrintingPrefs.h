#pragma once

#include <cstdint>
#include <string>

// The printing choices that persist between print runs, one record for the
// process. The dialog text and the two dialog flags belong to the print
// dialog and are never stored.
class OVPrintingPrefs
{
public:
    // The process-wide record, cleared and loaded on first use.
    static OVPrintingPrefs& Instance();

    // A cleared record.
    OVPrintingPrefs();

    // Clears the record, then reads every stored key; a missing key keeps
    // its cleared value.
    void Load();
    // Writes every stored key.
    void Save() const;
    // Flags false, numbers 0, texts empty.
    void Clear();

    bool GetPrintBackwards() const { return mPrintBackwards; }
    void SetPrintBackwards(bool value) { mPrintBackwards = value; }
    bool GetColoredRevisions() const { return mColoredRevisions; }
    void SetColoredRevisions(bool value) { mColoredRevisions = value; }
    std::int32_t GetWhichPages() const { return mWhichPages; }
    void SetWhichPages(std::int32_t value) { mWhichPages = value; }
    std::int32_t GetRevisionSet() const { return mRevisionSet; }
    void SetRevisionSet(std::int32_t value) { mRevisionSet = value; }
    const std::string& GetDialogText() const { return mDialogText; }
    void SetDialogText(const std::string& value) { mDialogText = value; }
    bool GetTitlePage() const { return mTitlePage; }
    void SetTitlePage(bool value) { mTitlePage = value; }
    bool GetColoredText() const { return mColoredText; }
    void SetColoredText(bool value) { mColoredText = value; }
    const std::string& GetCharacterSides() const { return mCharacterSides; }
    void SetCharacterSides(const std::string& value) { mCharacterSides = value; }
    bool GetFirstDialogFlag() const { return mFirstDialogFlag; }
    void SetFirstDialogFlag(bool value) { mFirstDialogFlag = value; }
    bool GetSecondDialogFlag() const { return mSecondDialogFlag; }
    void SetSecondDialogFlag(bool value) { mSecondDialogFlag = value; }

    // Stored directly, not in the record; true when never set.
    static bool GetRunFormatAssistant();
    static void SetRunFormatAssistant(bool value);
    static bool GetRunFormatAssistantAsk();
    static void SetRunFormatAssistantAsk(bool value);

    // Which pages, between the record and the print dialog, either way: 1
    // and 2 stay, anything else is 0.
    static std::int32_t ConvertWhichPages(std::int32_t value);

    bool operator==(const OVPrintingPrefs&) const = default;

private:
    bool mPrintBackwards;
    bool mColoredRevisions;
    std::int32_t mWhichPages;
    std::int32_t mRevisionSet;
    std::string mDialogText;
    bool mTitlePage;
    bool mColoredText;
    std::string mCharacterSides;
    bool mFirstDialogFlag;
    bool mSecondDialogFlag;
};
