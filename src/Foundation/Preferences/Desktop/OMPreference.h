#pragma once

#include "OVPreferenceImp.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <string>
#include <utility>
#include <vector>

// The desktop preference store: one INI file per domain in the user's
// configuration folder (XDG_CONFIG_HOME), "<domain>.conf". The file is opened
// afresh for every call and written to disk after every change (or, while the
// thread holds its changes, after the last of them), so other readers, in this
// process or another, see a change at once. A change the file already holds
// is not written again.
//
// Stored forms: a string as text; a bool as true or false; an int as 4 bytes,
// little-endian; a colour as a map of the decimal texts "red", "green",
// "blue"; a rectangle as a map of "X Position", "Y Position", "Width",
// "Height"; a string map as a map of texts; a file or folder as its native
// path; a window rectangle as the text of eight numbers, each followed by a
// blank: x, y counted up from the bottom of the desktop, width, height, then
// the frame of the screen the window starts on.
//
// Keys, the domain and string values are Mac OS Roman inside the program;
// paths are native bytes and are stored unconverted. A value of another kind
// than a getter expects reads as absent.
class OMPreference : public OVPreferenceImp
{
public:
    // An empty domain stands for the program's own (the bundle identifier).
    explicit OMPreference(const std::string& domain);
    ~OMPreference() override;

    void GetDirectory(const std::string& key, OVDirectorySpec& value) override;
    void GetFile(const std::string& key, OVFileSpec& value) override;
    void GetBool(const std::string& key, bool& value) override;
    void GetColor(const std::string& key, OVColor& value) override;
    void GetRect(const std::string& key, OVGenericRect<int>& value) override;
    void GetInt(const std::string& key, int& value) override;
    void GetString(const std::string& key, std::string& value) override;
    void GetStringMap(const std::string& key, std::map<std::string, std::string>& value) override;
    bool HasKey(const std::string& key) override;

    void SetString(const std::string& key, const std::string& value) override;
    void SetDirectory(const std::string& key, const OVDirectorySpec& value) override;
    void SetFile(const std::string& key, const OVFileSpec& value) override;
    void SetBool(const std::string& key, bool value) override;
    void SetColor(const std::string& key, const OVColor& value) override;
    void SetRect(const std::string& key, const OVGenericRect<int>& value) override;
    void SetInt(const std::string& key, int value) override;
    void SetStringMap(const std::string& key,
                      const std::map<std::string, std::string>& value) override;

    // The rectangle comes back where it was as long as the screens are the
    // same. An absent or unreadable value leaves the output as it was.
    void GetWindowRect(const std::string& key, OVGenericRect<int>& value) override;
    void SetWindowRect(const std::string& key, const OVGenericRect<int>& value) override;

    void RemoveKey(const std::string& key) override;
    void BeginChanges() override;
    void EndChanges() override;
    // Files stored by key (native paths; only files that exist) and keys
    // removed, in one replacement of the store: each single write rewrites
    // the whole file.
    void SetFiles(const std::vector<std::pair<std::string, std::string>>& files,
                  const std::vector<std::string>& removedKeys);

    // The settings file of a domain, found again on every call so that a
    // changed XDG_CONFIG_HOME takes effect at once.
    static QString GetStorePath(const std::string& domain);

    // The stored value of the key (invalid when absent), and its replacement,
    // written to disk before returning. The store is replaced whole, in one
    // step: a write that fails leaves it as it was, with no file beside it.
    static QVariant ReadValue(const std::string& domain, const std::string& key);
    static void WriteValue(const std::string& domain, const std::string& key,
                           const QVariant& value);
    // Several replacements (an invalid value removes its key) in one step;
    // none when the store holds every value already. Changes that cannot be
    // written are kept in this process, where reads see them, and go with
    // the domain's next write; the teller hears of it once, and again only
    // after a write of the domain has succeeded.
    static void WriteValues(const std::string& domain,
                            const std::vector<std::pair<std::string, QVariant>>& values);

    // Told the domain whose changes could not be written; the program
    // installs one at start-up. On the writing thread.
    using WriteFailureTeller = std::function<void(const std::string& domain)>;
    static void SetWriteFailureTeller(WriteFailureTeller teller);
    // A store larger than this is no settings file: it reads as empty and is
    // never written over, and the teller hears its path once. On the reading
    // thread.
    static constexpr long long kLargestStoreSize = 4LL * 1024 * 1024;
    using RefusedStoreTeller = std::function<void(const std::string& path)>;
    static void SetRefusedStoreTeller(RefusedStoreTeller teller);
    // A store the settings class cannot read whole is copied aside, under a
    // name beside it that says it is damaged, by the next write, which puts a
    // sound store holding every value still readable in its place; the
    // teller hears the copy's path. On the writing thread.
    using DamagedStoreTeller = std::function<void(const std::string& setAsidePath)>;
    static void SetDamagedStoreTeller(DamagedStoreTeller teller);
    // The sound store remembers the copy until the writer has been told of
    // it (a write at quit comes too late for the telling): the teller hears
    // of a copy not yet told again, and SetAsideTold, which the program
    // calls as it tells, forgets it; false when it had been told already.
    static void TellUntoldSetAside(const std::string& domain);
    static bool SetAsideTold(const std::string& setAsidePath);
    // Whether changes of the domain's store wait for a write.
    static bool HasUnwrittenChanges(const std::string& domain);

private:
    // Writes the values; false when the store could not be replaced.
    static bool WriteValuesNow(const QString& store,
                               const std::vector<std::pair<std::string, QVariant>>& values);
    QVariant Read(const std::string& key) const;
    void Write(const std::string& key, const QVariant& value);
    // The native path stored under the key; false when there is none.
    bool ReadPath(const std::string& key, std::string& path) const;
    void WritePath(const std::string& key, const std::string& path);
    static QVariant PathValue(const std::string& path);
    // Writes now, or holds the values until the thread's last EndChanges.
    void Store(const std::vector<std::pair<std::string, QVariant>>& values);
    // The value the thread holds for the key, if any (invalid: removed).
    const QVariant* FindHeld(const std::string& key) const;
};
