#pragma once

#include "OVFileSpec.h"
#include "OVPrinterConfig.h"
#include "OVStreamObject.h"

#include <array>
#include <cstdint>

// The application-wide settings that are more than single preference keys:
// one stream object kept whole in the preference value "AppP", read when it
// is made and written back at a normal exit. The default template travels beside
// it as the file preference "Default Template". Fields the program only
// stores are read and written back unchanged.
class OVAppPrefs : public OVStreamObject
{
public:
    static constexpr const char* kAutoCheckForUpdatesPrefKey = "Automatically check for updates";
    // The template new documents start from when the user chose none, found
    // anywhere in the built-in templates folder.
    static constexpr const char* kDefaultTemplateName = "Screenplay.ovxt";

    // The one object, made on first use and written back at exit.
    static OVAppPrefs& GetInstance();

    // The defaults, the default template, then what "AppP" holds; a damaged
    // value leaves the defaults. Without a preference data store nothing is
    // read.
    OVAppPrefs();
    // Writes the object to "AppP" when a data store is there to take it.
    ~OVAppPrefs() override;

    // Writes the object to "AppP" now, when a data store is there to take it;
    // a normal exit calls it while the platform's store still stands.
    void Save();

    OVAppPrefs(const OVAppPrefs&) = delete;
    OVAppPrefs& operator=(const OVAppPrefs&) = delete;

    // The fields in their stored order; a value that ends early leaves the
    // fields after it as they are.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    std::int32_t GetInt1() const { return mInt1; }
    void SetInt1(std::int32_t value) { mInt1 = value; }
    bool GetBool1() const { return mBool1; }
    void SetBool1(bool value) { mBool1 = value; }
    // Whether the default elements the program builds get keyboard shortcuts.
    bool GetElementShortcuts() const { return mElementShortcuts; }
    void SetElementShortcuts(bool value) { mElementShortcuts = value; }
    std::int32_t GetInt2() const { return mInt2; }
    void SetInt2(std::int32_t value) { mInt2 = value; }
    bool GetBool2() const { return mBool2; }
    void SetBool2(bool value) { mBool2 = value; }
    // Whether windows that ask for it show their text black on white.
    bool GetBlackOnWhite() const { return mBlackOnWhite; }
    void SetBlackOnWhite(bool value) { mBlackOnWhite = value; }
    bool GetBool3() const { return mBool3; }
    void SetBool3(bool value) { mBool3 = value; }
    // Whether start-up copies the user dictionaries of the newest earlier
    // version.
    bool GetMigrateDictionaries() const { return mMigrateDictionaries; }
    void SetMigrateDictionaries(bool value) { mMigrateDictionaries = value; }

    // The preference when it is stored, else the stored default of this
    // object. The setter writes the preference.
    bool GetAutoCheckForUpdates() const;
    void SetAutoCheckForUpdates(bool value);
    // Absent counts as true.
    static bool GetNavigationKeysMimicWord();
    static void SetNavigationKeysMimicWord(bool value);

    // The capitalize setting that script and text-document texts answer.
    bool mCapitalize;
    OVFileSpec mDefaultTemplate;

private:
    void SetStoredDefaults();
    void FindDefaultTemplate();
    void Load();

    std::int32_t mInt1;
    bool mBool1;
    bool mElementShortcuts;
    std::int32_t mInt2;
    bool mBool2;
    std::int32_t mInt3;
    bool mBlackOnWhite;
    bool mBool3;
    bool mBool4;
    OVPrinterConfig mConfig;
    bool mBool5;
    bool mBool6;
    bool mMigrateDictionaries;
    bool mAutoCheckDefault;
    std::array<std::uint8_t, 4> mBytes;
    std::int32_t mInt4;
    std::int32_t mInt5;
};
