// The settings-file store: a user's INI settings file, checked for values the
// settings class could not decode safely, every key read back as every type
// of value the program stores (OVPreference over OMPreference), and the
// font-mapping table read from its binary blob (OMPrefsDataStore).

#include "DocumentQuarantine.h"
#include "FuzzSupport.h"
#include "OMCBundle.h"
#include "OMPreference.h"
#include "OMPreferencesFactory.h"
#include "OMPrefsDataStore.h"
#include "OMSettingsFileCheck.h"
#include "OMStringConversion.h"
#include "OVColor.h"
#include "OVDirectorySpec.h"
#include "OVFileSpec.h"
#include "OVFontMappingMgr.h"
#include "OVPreference.h"
#include "QtFuzzSupport.h"

#include <QByteArray>
#include <QSettings>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

// Each getter opens the file afresh; a few keys show every path.
constexpr int kMaxKeysRead = 8;

void ReadEveryType(const std::string& key)
{
    const OVPreference preference;
    OVDirectorySpec directory;
    preference.GetDirectory(key, directory);
    OVFileSpec file;
    preference.GetFile(key, file);
    bool flag = false;
    preference.GetBool(key, flag);
    OVColor color;
    preference.GetColor(key, color);
    OVGenericRect<int> rect;
    preference.GetRect(key, rect);
    int number = 0;
    preference.GetInt(key, number);
    std::string text;
    preference.GetString(key, text);
    std::map<std::string, std::string> map;
    preference.GetStringMap(key, map);
    preference.HasKey(key);
    OVGenericRect<int> window;
    preference.GetWindowRect(key, window);
}

// Qt keeps a parsed settings file while its size and time stamp stay the
// same; a time stamp of its own for every write makes it read this one.
void WriteSettingsFile(const QString& path, const QByteArray& bytes)
{
    const std::string nativePath = QStringToNativePath(path);
    {
        std::ofstream file(nativePath, std::ios::binary | std::ios::trunc);
        file.write(bytes.constData(), bytes.size());
    }
    static const auto start = std::filesystem::file_time_type::clock::now();
    static std::int64_t writeNumber = 0;
    std::filesystem::last_write_time(nativePath, start + std::chrono::seconds(++writeNumber));
}

// The keys file lists the keys only: its values are kept from being decoded.
// A variant's text or bytes of a declared length past the file's end costs
// the settings class a block of megabytes before it finds the bytes missing,
// and the sanitizer's allocator poisons and maps every such block afresh,
// which was most of an input's time; the store's own read still decodes
// every value. Renaming the markers leaves the keys as they were.
QByteArray WithValuesUndecoded(QByteArray bytes)
{
    bytes.replace("@Variant(", "@Xariant(");
    bytes.replace("@DateTime(", "@XateTime(");
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    StartFuzzApplication();
    OVPreferencesFactory::SetInstance(new OMPreferencesFactory);
    OVPrefsDataStore::SetInstance(new OMPrefsDataStore);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string domain = OMCBundle().GetIdentifierString();
    const QString path = OMPreference::GetStorePath(domain);
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    WriteSettingsFile(path, bytes);
    RunReader([&] {
        // The keys as the store's readers find them, from the file they are
        // given: without the values the settings class could not decode.
        const QString keysPath = path + ".keys";
        WriteSettingsFile(keysPath,
                          WithValuesUndecoded(OMSettingsFileCheck::WithoutUnsafeValues(bytes)));
        QStringList keys = QSettings(keysPath, QSettings::IniFormat).allKeys();
        if (keys.size() > kMaxKeysRead)
            keys.resize(kMaxKeysRead);
        for (const QString& key : keys)
            ReadEveryType(QStringToStdString(key));
        OVFontMappingMgr fontMap;
        fontMap.Load();
    });
    return 0;
}
