#include "OMPreference.h"

#include "OMCBundle.h"
#include "OMDirectorySpec.h"
#include "OMFileSpec.h"
#include "OMGraphicsFactory.h"
#include "OMSettingsFileCheck.h"
#include "OMStringConversion.h"
#include "OVColor.h"
#include "OVDirectorySpec.h"
#include "OVException.h"
#include "OVFileSpec.h"
#include "OVGraphicsFactory.h"
#include "StFileReplacement.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVariantMap>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <locale>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>

namespace {

const char kRedEntry[] = "red";
const char kGreenEntry[] = "green";
const char kBlueEntry[] = "blue";
const char kXEntry[] = "X Position";
const char kYEntry[] = "Y Position";
const char kWidthEntry[] = "Width";
const char kHeightEntry[] = "Height";

QString ToKey(const std::string& key)
{
    return StdStringToQString(key);
}

// A number inside a dictionary entry reads as atoi reads it: leading blanks,
// a sign and digits, 0 when there are none. A value beyond the range of int
// is clamped rather than left undefined.
int ParseEntryNumber(const QString& text)
{
    const std::string narrow = QStringToStdString(text);
    const long number = std::strtol(narrow.c_str(), nullptr, 10);
    if (number > INT_MAX)
        return INT_MAX;
    if (number < INT_MIN)
        return INT_MIN;
    return static_cast<int>(number);
}

// A missing entry, or one that is not text, reads as 0.
int ReadEntryNumber(const QVariantMap& map, const char* name)
{
    const auto entry = map.constFind(QString::fromLatin1(name));
    if (entry == map.constEnd() || entry->typeId() != QMetaType::QString)
        return 0;
    return ParseEntryNumber(entry->toString());
}

QString EntryText(int number)
{
    return QString::fromStdString(std::to_string(number));
}

// Calls the function with the installed graphics factory, which knows the
// screens; a program that has none (a tool that only reads preferences)
// gets the desktop's screens.
template <class Function> auto WithScreens(Function function)
{
    if (OVGraphicsFactory* factory = OVGraphicsFactory::Instance())
        return function(*factory);
    OMGraphicsFactory desktop;
    return function(desktop);
}

// Window rectangles are kept with y counted up from the bottom of the desktop.
long long FlipY(const OVGenericRect<int>& desktop, long long y, long long height)
{
    return static_cast<long long>(desktop.mY) + desktop.mHeight - y - height;
}

// How long a write waits for another writer of the store.
constexpr int kStoreLockWait = 10000;

// Readers keep the parsed store while its size and modification time (in
// milliseconds) stay the same: the replacement is stamped at least a
// millisecond after the store it replaces, so that none misses it.
void MarkNewerThan(const std::string& path, const std::string& previous)
{
    struct stat old;
    if (::stat(previous.c_str(), &old) != 0)
        return;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    constexpr long kNanosecondsPerMillisecond = 1000000;
    constexpr long kNanosecondsPerSecond = 1000000000;
    timespec later = old.st_mtim;
    later.tv_nsec = (later.tv_nsec / kNanosecondsPerMillisecond + 1) * kNanosecondsPerMillisecond;
    if (later.tv_nsec >= kNanosecondsPerSecond) {
        later.tv_sec += 1;
        later.tv_nsec -= kNanosecondsPerSecond;
    }
    if (now.tv_sec > later.tv_sec || (now.tv_sec == later.tv_sec && now.tv_nsec > later.tv_nsec))
        return;
    const timespec times[2] = {{0, UTIME_OMIT}, later};
    ::utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// The file the settings class may be given for a store: the store itself, or,
// when a value in it could not be decoded safely, a private copy without that
// value's line. A store is checked again only when it has been replaced or
// changed.
struct CheckedStore
{
    dev_t mDevice = 0;
    ino_t mInode = 0;
    off_t mSize = -1;
    timespec mModified{};
    QString mReadable;
    std::shared_ptr<QTemporaryDir> mScratch;
};

bool SameFile(const CheckedStore& checked, const struct stat& info)
{
    return checked.mDevice == info.st_dev && checked.mInode == info.st_ino &&
           checked.mSize == info.st_size && checked.mModified.tv_sec == info.st_mtim.tv_sec &&
           checked.mModified.tv_nsec == info.st_mtim.tv_nsec;
}

OMPreference::RefusedStoreTeller& RefusedTeller()
{
    static OMPreference::RefusedStoreTeller teller;
    return teller;
}

// No path when the copy could not be made, or the store is far larger than
// settings ever are: the store then reads as empty and is not written over.
std::optional<QString> CheckedReadablePath(const QString& store, bool& tooLarge)
{
    static std::mutex guard;
    static std::map<QString, CheckedStore> checked;
    const std::lock_guard lock(guard);
    CheckedStore& entry = checked[store];
    struct stat info;
    if (::stat(QFile::encodeName(store).constData(), &info) == 0 && SameFile(entry, info))
        return entry.mReadable;
    // What is checked is what was read: the file's own identity, not the
    // name's, which another writer may have replaced meanwhile.
    QFile file(store);
    if (!file.open(QIODevice::ReadOnly) || ::fstat(file.handle(), &info) != 0) {
        entry = CheckedStore();
        return store;
    }
    if (SameFile(entry, info))
        return entry.mReadable;
    // Nothing the store writes grows so large: such a file is no settings
    // file, and reading it would keep the program from starting for as long.
    if (info.st_size > OMPreference::kLargestStoreSize) {
        entry = CheckedStore();
        tooLarge = true;
        return std::nullopt;
    }
    int removed = 0;
    const QByteArray bytes = file.readAll();
    const QByteArray kept = OMSettingsFileCheck::WithoutUnsafeValues(bytes, &removed);
    CheckedStore fresh{info.st_dev, info.st_ino, info.st_size, info.st_mtim, store, nullptr};
    if (removed > 0) {
        // Only the user may read the copy, as the store: it holds the same values.
        auto scratch = std::make_shared<QTemporaryDir>();
        QFile copy(scratch->filePath("settings.conf"));
        if (!scratch->isValid() ||
            !copy.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
            copy.write(kept) != kept.size() || !copy.flush())
            return std::nullopt;
        fresh.mReadable = copy.fileName();
        fresh.mScratch = std::move(scratch);
    }
    entry = std::move(fresh);
    return entry.mReadable;
}

// The same; the teller hears once of each store refused for its size.
std::optional<QString> ReadablePath(const QString& store)
{
    bool tooLarge = false;
    std::optional<QString> readable = CheckedReadablePath(store, tooLarge);
    if (!tooLarge)
        return readable;
    static std::mutex guard;
    static std::set<QString> told;
    {
        const std::lock_guard lock(guard);
        if (!told.insert(store).second)
            return readable;
    }
    if (RefusedTeller())
        RefusedTeller()(QStringToNativePath(store));
    return readable;
}

OMPreference::DamagedStoreTeller& DamagedTeller()
{
    static OMPreference::DamagedStoreTeller teller;
    return teller;
}

// Whether the settings class stops at a line of the file it cannot read: it
// then refuses every later write of it, so the file would never change again.
bool IsDamagedStore(const QString& path)
{
    const QSettings settings(path, QSettings::IniFormat);
    // Every section read, so that a fault anywhere shows.
    static_cast<void>(settings.allKeys());
    return settings.status() == QSettings::FormatError;
}

// Makes the file at the path a sound one holding every value the settings
// class could still read from it; false when it could not be written.
bool RewriteSoundly(const QString& path)
{
    std::vector<std::pair<QString, QVariant>> values;
    {
        const QSettings damaged(path, QSettings::IniFormat);
        for (const QString& key : damaged.allKeys())
            values.emplace_back(key, damaged.value(key));
    }
    if (!QFile::remove(path))
        return false;
    QSettings sound(path, QSettings::IniFormat);
    sound.setAtomicSyncRequired(false);
    for (const auto& [key, value] : values)
        sound.setValue(key, value);
    sound.sync();
    return sound.status() == QSettings::NoError;
}

// The store's own record of the copy of it set aside that the writer has
// not yet been told of.
const std::string kUntoldSetAsideKey = "Damaged Settings Set Aside";

// A name beside the store, not taken yet, that says the file is damaged.
QString SetAsideName(const QString& store)
{
    QString name = store + QStringLiteral(".damaged");
    for (int number = 2; QFileInfo::exists(name); ++number)
        name = store + QStringLiteral(".damaged-") + QString::number(number);
    return name;
}

// How the INI file gives back a value written to it: a bool comes back as
// its word, the other kinds the store writes as they went in.
bool StoredAs(const QVariant& stored, const QVariant& written)
{
    if (written.typeId() == QMetaType::Bool)
        return stored.typeId() == QMetaType::QString &&
               stored.toString() == QLatin1String(written.toBool() ? "true" : "false");
    return stored.typeId() == written.typeId() && stored == written;
}

// True when the store, readable only by the user, holds every value already
// (an invalid value: the key is absent). Any doubt says no.
bool StoreHolds(const QString& store, const std::vector<std::pair<std::string, QVariant>>& values)
{
    struct stat info;
    if (::stat(QFile::encodeName(store).constData(), &info) != 0 || !S_ISREG(info.st_mode) ||
        (info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return false;
    const std::optional<QString> readable = ReadablePath(store);
    if (!readable)
        return false;
    const QSettings settings(*readable, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return false;
    for (const auto& [key, value] : values) {
        if (!value.isValid() ? settings.contains(ToKey(key))
                             : !StoredAs(settings.value(ToKey(key)), value))
            return false;
    }
    return true;
}

// The changes this thread holds until its outermost EndChanges.
struct HeldValue
{
    std::string mDomain;
    std::string mKey;
    QVariant mValue;
};

struct HeldChanges
{
    int mDepth = 0;
    // In the order written, one per key of a domain.
    std::vector<HeldValue> mValues;
};

thread_local HeldChanges tHeld;

// Changes that could not be written, by store, in the order made: reads see
// them, and every later write of the store carries them until one succeeds.
// The writer is told once when they are first kept, and again only after a
// write that succeeded.
struct UnwrittenChanges
{
    std::vector<std::pair<std::string, QVariant>> mValues;
    bool mTold = false;
};

std::recursive_mutex& UnwrittenGuard()
{
    static std::recursive_mutex guard;
    return guard;
}

std::map<QString, UnwrittenChanges>& Unwritten()
{
    static std::map<QString, UnwrittenChanges> unwritten;
    return unwritten;
}

OMPreference::WriteFailureTeller& Teller()
{
    static OMPreference::WriteFailureTeller teller;
    return teller;
}

// The values with the changes laid over them: a changed key takes its new
// value where it stood, a new key comes last.
void LayOver(std::vector<std::pair<std::string, QVariant>>& values,
             const std::vector<std::pair<std::string, QVariant>>& changes)
{
    for (const auto& change : changes) {
        auto same = std::find_if(values.begin(), values.end(), [&change](const auto& value) {
            return value.first == change.first;
        });
        if (same != values.end())
            same->second = change.second;
        else
            values.push_back(change);
    }
}

// The unwritten value of the key in the store, if any (invalid: removed).
std::optional<QVariant> FindUnwritten(const QString& store, const std::string& key)
{
    const std::lock_guard lock(UnwrittenGuard());
    const auto found = Unwritten().find(store);
    if (found == Unwritten().end())
        return std::nullopt;
    for (const auto& [unwrittenKey, value] : found->second.mValues)
        if (unwrittenKey == key)
            return value;
    return std::nullopt;
}

} // namespace

OMPreference::OMPreference(const std::string& domain)
    : OVPreferenceImp(domain.empty() ? OMCBundle().GetIdentifierString() : domain)
{}

OMPreference::~OMPreference() = default;

QString OMPreference::GetStorePath(const std::string& domain)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/" +
           StdStringToQString(domain) + ".conf";
}

QVariant OMPreference::ReadValue(const std::string& domain, const std::string& key)
{
    if (const std::optional<QVariant> unwritten = FindUnwritten(GetStorePath(domain), key))
        return *unwritten;
    const std::optional<QString> readable = ReadablePath(GetStorePath(domain));
    if (!readable)
        return QVariant();
    const QSettings settings(*readable, QSettings::IniFormat);
    return settings.value(ToKey(key));
}

void OMPreference::WriteValue(const std::string& domain, const std::string& key,
                              const QVariant& value)
{
    WriteValues(domain, {{key, value}});
}

void OMPreference::WriteValues(const std::string& domain,
                               const std::vector<std::pair<std::string, QVariant>>& values)
{
    const QString store = GetStorePath(domain);
    bool tell = false;
    {
        const std::lock_guard lock(UnwrittenGuard());
        std::vector<std::pair<std::string, QVariant>> all;
        if (const auto found = Unwritten().find(store); found != Unwritten().end())
            all = found->second.mValues;
        LayOver(all, values);
        if (WriteValuesNow(store, all)) {
            Unwritten().erase(store);
        } else {
            UnwrittenChanges& unwritten = Unwritten()[store];
            unwritten.mValues = std::move(all);
            tell = !unwritten.mTold;
            unwritten.mTold = true;
        }
    }
    if (tell && Teller())
        Teller()(domain);
}

void OMPreference::SetWriteFailureTeller(WriteFailureTeller teller)
{
    Teller() = std::move(teller);
}

void OMPreference::SetRefusedStoreTeller(RefusedStoreTeller teller)
{
    RefusedTeller() = std::move(teller);
}

void OMPreference::SetDamagedStoreTeller(DamagedStoreTeller teller)
{
    DamagedTeller() = std::move(teller);
}

bool OMPreference::HasUnwrittenChanges(const std::string& domain)
{
    const std::lock_guard lock(UnwrittenGuard());
    return Unwritten().count(GetStorePath(domain)) != 0;
}

bool OMPreference::WriteValuesNow(const QString& store,
                                  const std::vector<std::pair<std::string, QVariant>>& values)
{
    // A value written back unchanged costs no durable write. Read without
    // the lock: the store is only ever replaced whole, and a change another
    // writer makes after this read simply comes after this one.
    if (StoreHolds(store, values))
        return true;
    QDir().mkpath(QFileInfo(store).absolutePath());
    // The lock the settings class itself takes, so that a change another
    // process makes meanwhile is read in, not written over.
    QLockFile lock(store + ".lock");
    if (!lock.tryLock(kStoreLockWait))
        return false;
    // The change is made on a private copy, and the copy replaces the store
    // in one step: a write that fails half-way leaves every other setting.
    const QTemporaryDir scratch;
    if (!scratch.isValid())
        return false;
    const QString edited = scratch.filePath("settings.conf");
    // A value the settings class could not decode safely is left behind.
    bool damaged = false;
    QString setAside;
    if (QFile::exists(store)) {
        const std::optional<QString> readable = ReadablePath(store);
        if (!readable || !QFile::copy(*readable, edited))
            return false;
        // A damaged file is kept aside for the writer, and a sound one
        // holding what could still be read takes its place.
        damaged = IsDamagedStore(edited);
        if (damaged && !RewriteSoundly(edited))
            return false;
        if (damaged)
            setAside = SetAsideName(store);
    }
    {
        QSettings settings(edited, QSettings::IniFormat);
        settings.setAtomicSyncRequired(false);
        if (damaged)
            settings.setValue(ToKey(kUntoldSetAsideKey), setAside);
        for (const auto& [key, value] : values) {
            if (value.isValid())
                settings.setValue(ToKey(key), value);
            else
                settings.remove(ToKey(key));
        }
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return false;
    }
    QFile made(edited);
    if (!made.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = made.readAll();
    if (made.error() != QFileDevice::NoError)
        return false;
    const std::string storePath = QStringToNativePath(store);
    try {
        // The store holds sign-in passwords as typed: only the user may read it.
        StFileReplacement replacement(storePath, S_IRUSR | S_IWUSR);
        replacement.Write(bytes.toStdString());
        MarkNewerThan(replacement.GetPath(), storePath);
        if (damaged && !QFile::copy(store, setAside))
            return false;
        replacement.Commit();
    } catch (const OVException&) {
        if (damaged)
            QFile::remove(setAside);
        return false;
    }
    QFile::setPermissions(store, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (damaged && DamagedTeller())
        DamagedTeller()(QStringToNativePath(setAside));
    return true;
}

void OMPreference::TellUntoldSetAside(const std::string& domain)
{
    const QVariant untold = ReadValue(domain, kUntoldSetAsideKey);
    if (untold.typeId() == QMetaType::QString && !untold.toString().isEmpty() && DamagedTeller())
        DamagedTeller()(QStringToNativePath(untold.toString()));
}

bool OMPreference::SetAsideTold(const std::string& setAsidePath)
{
    // The copy lies beside its store: "<store>.damaged", or with a number.
    const QString copy = NativePathToQString(setAsidePath);
    const qsizetype suffix = copy.lastIndexOf(QStringLiteral(".damaged"));
    if (suffix <= 0)
        return false;
    const QString store = copy.left(suffix);
    const std::lock_guard lock(UnwrittenGuard());
    const std::optional<QString> readable = ReadablePath(store);
    if (!readable)
        return false;
    if (QSettings(*readable, QSettings::IniFormat).value(ToKey(kUntoldSetAsideKey)).toString() !=
        copy)
        return false;
    // A store that cannot be written now tells again at the next start.
    WriteValuesNow(store, {{kUntoldSetAsideKey, QVariant()}});
    return true;
}

QVariant OMPreference::Read(const std::string& key) const
{
    if (const QVariant* held = FindHeld(key))
        return *held;
    return ReadValue(GetDomain(), key);
}

void OMPreference::Write(const std::string& key, const QVariant& value)
{
    Store({{key, value}});
}

const QVariant* OMPreference::FindHeld(const std::string& key) const
{
    for (auto held = tHeld.mValues.rbegin(); held != tHeld.mValues.rend(); ++held)
        if (held->mKey == key && held->mDomain == GetDomain())
            return &held->mValue;
    return nullptr;
}

void OMPreference::Store(const std::vector<std::pair<std::string, QVariant>>& values)
{
    if (tHeld.mDepth == 0) {
        WriteValues(GetDomain(), values);
        return;
    }
    for (const auto& entry : values) {
        std::erase_if(tHeld.mValues, [&](const HeldValue& held) {
            return held.mKey == entry.first && held.mDomain == GetDomain();
        });
        tHeld.mValues.push_back({GetDomain(), entry.first, entry.second});
    }
}

void OMPreference::BeginChanges()
{
    ++tHeld.mDepth;
}

void OMPreference::EndChanges()
{
    if (tHeld.mDepth == 0 || --tHeld.mDepth > 0)
        return;
    std::vector<HeldValue> held;
    held.swap(tHeld.mValues);
    // One replacement per store, its values in the order written.
    while (!held.empty()) {
        const std::string domain = held.front().mDomain;
        std::vector<std::pair<std::string, QVariant>> values;
        for (const HeldValue& value : held)
            if (value.mDomain == domain)
                values.emplace_back(value.mKey, value.mValue);
        std::erase_if(held, [&domain](const HeldValue& value) { return value.mDomain == domain; });
        WriteValues(domain, values);
    }
}

bool OMPreference::ReadPath(const std::string& key, std::string& path) const
{
    const QVariant value = Read(key);
    if (value.typeId() == QMetaType::QString) {
        const QByteArray bytes = value.toString().toUtf8();
        path.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        return true;
    }
    if (value.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = value.toByteArray();
        path.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        return true;
    }
    return false;
}

QVariant OMPreference::PathValue(const std::string& path)
{
    // Paths are native bytes. Text keeps the file readable; a path that is
    // not valid UTF-8 would not survive as text, so it goes in as raw bytes.
    const QByteArray bytes(path.data(), static_cast<qsizetype>(path.size()));
    const QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() == bytes)
        return text;
    return bytes;
}

void OMPreference::WritePath(const std::string& key, const std::string& path)
{
    Write(key, PathValue(path));
}

void OMPreference::SetFiles(const std::vector<std::pair<std::string, std::string>>& files,
                            const std::vector<std::string>& removedKeys)
{
    std::vector<std::pair<std::string, QVariant>> values;
    for (const auto& [key, path] : files)
        if (OVFileSpec(path).Exists())
            values.emplace_back(key, PathValue(path));
    for (const std::string& key : removedKeys)
        values.emplace_back(key, QVariant());
    if (!values.empty())
        Store(values);
}

void OMPreference::GetDirectory(const std::string& key, OVDirectorySpec& value)
{
    std::string path;
    if (ReadPath(key, path))
        value = OVDirectorySpec(new OMDirectorySpec(path));
}

void OMPreference::GetFile(const std::string& key, OVFileSpec& value)
{
    std::string path;
    // No file is ever stored as "": such a value is not a location.
    if (ReadPath(key, path) && !path.empty())
        value = OVFileSpec(new OMFileSpec(path));
}

void OMPreference::GetBool(const std::string& key, bool& value)
{
    const QVariant stored = Read(key);
    if (stored.typeId() == QMetaType::Bool) {
        value = stored.toBool();
    } else if (stored.typeId() == QMetaType::QString) {
        // The INI file keeps booleans as the words true and false.
        const QString text = stored.toString();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            value = true;
        else if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            value = false;
    }
}

void OMPreference::GetColor(const std::string& key, OVColor& value)
{
    const QVariant stored = Read(key);
    if (stored.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap map = stored.toMap();
    value.SetBlue(ReadEntryNumber(map, kBlueEntry));
    value.SetGreen(ReadEntryNumber(map, kGreenEntry));
    value.SetRed(ReadEntryNumber(map, kRedEntry));
}

void OMPreference::GetRect(const std::string& key, OVGenericRect<int>& value)
{
    const QVariant stored = Read(key);
    if (stored.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap map = stored.toMap();
    value.mX = ReadEntryNumber(map, kXEntry);
    value.mY = ReadEntryNumber(map, kYEntry);
    value.mWidth = ReadEntryNumber(map, kWidthEntry);
    value.mHeight = ReadEntryNumber(map, kHeightEntry);
}

void OMPreference::GetInt(const std::string& key, int& value)
{
    const QVariant stored = Read(key);
    if (stored.typeId() != QMetaType::QByteArray)
        return;
    const QByteArray bytes = stored.toByteArray();
    if (bytes.size() < 4)
        return;
    std::uint32_t word = 0;
    for (int i = 3; i >= 0; --i)
        word = (word << 8) | static_cast<unsigned char>(bytes[i]);
    value = static_cast<int>(word);
}

void OMPreference::GetString(const std::string& key, std::string& value)
{
    const QVariant stored = Read(key);
    if (stored.typeId() == QMetaType::QString)
        value = QStringToStdString(stored.toString());
}

void OMPreference::GetStringMap(const std::string& key, std::map<std::string, std::string>& value)
{
    const QVariant stored = Read(key);
    if (stored.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap map = stored.toMap();
    for (auto entry = map.constBegin(); entry != map.constEnd(); ++entry) {
        if (entry->typeId() == QMetaType::QString)
            value.emplace(QStringToStdString(entry.key()), QStringToStdString(entry->toString()));
    }
}

bool OMPreference::HasKey(const std::string& key)
{
    if (const QVariant* held = FindHeld(key))
        return held->isValid();
    if (const std::optional<QVariant> unwritten = FindUnwritten(GetStorePath(GetDomain()), key))
        return unwritten->isValid();
    const std::optional<QString> readable = ReadablePath(GetStorePath(GetDomain()));
    if (!readable)
        return false;
    const QSettings settings(*readable, QSettings::IniFormat);
    return settings.contains(ToKey(key));
}

void OMPreference::SetString(const std::string& key, const std::string& value)
{
    Write(key, StdStringToQString(value));
}

void OMPreference::SetDirectory(const std::string& key, const OVDirectorySpec& value)
{
    WritePath(key, value.GetPath());
}

void OMPreference::SetFile(const std::string& key, const OVFileSpec& value)
{
    if (value.Exists())
        WritePath(key, value.GetPath());
}

void OMPreference::SetBool(const std::string& key, bool value)
{
    Write(key, value);
}

void OMPreference::SetColor(const std::string& key, const OVColor& value)
{
    QVariantMap map;
    map.insert(kRedEntry, EntryText(value.GetRed()));
    map.insert(kGreenEntry, EntryText(value.GetGreen()));
    map.insert(kBlueEntry, EntryText(value.GetBlue()));
    Write(key, map);
}

void OMPreference::SetRect(const std::string& key, const OVGenericRect<int>& value)
{
    QVariantMap map;
    map.insert(kXEntry, EntryText(value.mX));
    map.insert(kYEntry, EntryText(value.mY));
    map.insert(kWidthEntry, EntryText(value.mWidth));
    map.insert(kHeightEntry, EntryText(value.mHeight));
    Write(key, map);
}

void OMPreference::SetInt(const std::string& key, int value)
{
    const auto word = static_cast<std::uint32_t>(value);
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((word >> (8 * i)) & 0xFF);
    Write(key, bytes);
}

void OMPreference::SetStringMap(const std::string& key,
                                const std::map<std::string, std::string>& value)
{
    QVariantMap map;
    for (const auto& [entryKey, entryValue] : value)
        map.insert(StdStringToQString(entryKey), StdStringToQString(entryValue));
    Write(key, map);
}

void OMPreference::GetWindowRect(const std::string& key, OVGenericRect<int>& value)
{
    std::string text;
    GetString(key, text);
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    int x = 0;
    int flippedY = 0;
    int width = 0;
    int height = 0;
    if (!(in >> x >> flippedY >> width >> height))
        return;
    const OVGenericRect<int> desktop =
        WithScreens([](OVGraphicsFactory& screens) { return screens.GetDesktopBounds(false); });
    const long long y = FlipY(desktop, flippedY, height);
    if (y < INT_MIN || y > INT_MAX)
        return;
    value = OVGenericRect<int>(x, static_cast<int>(y), width, height);
}

void OMPreference::SetWindowRect(const std::string& key, const OVGenericRect<int>& value)
{
    OVGenericRect<int> screenFrame;
    OVGenericRect<int> desktop;
    WithScreens([&](OVGraphicsFactory& screens) {
        // The first screen holding the top left corner; screen 0 when none does.
        const int count = screens.GetScreenCount();
        screenFrame = screens.GetScreenFrame(0);
        for (int index = 0; index < count; ++index) {
            const OVGenericRect<int> frame = screens.GetScreenFrame(index);
            const long long x = value.mX;
            const long long y = value.mY;
            if (frame.mX <= x && x < static_cast<long long>(frame.mX) + frame.mWidth &&
                frame.mY <= y && y < static_cast<long long>(frame.mY) + frame.mHeight) {
                screenFrame = frame;
                break;
            }
        }
        desktop = screens.GetDesktopBounds(false);
    });
    const long long numbers[] = {value.mX,           FlipY(desktop, value.mY, value.mHeight),
                                 value.mWidth,       value.mHeight,
                                 screenFrame.mX,     screenFrame.mY,
                                 screenFrame.mWidth, screenFrame.mHeight};
    std::string text;
    for (long long number : numbers)
        text += std::to_string(number) + " ";
    SetString(key, text);
}

void OMPreference::RemoveKey(const std::string& key)
{
    Write(key, QVariant());
}
