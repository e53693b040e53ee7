#pragma once

#include "OVStreamObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class OMRecentOpenedMenuDelegate;

// The program's list of recently opened documents behind File > Open
// Recent. It follows the document controller's recent list, drops files that
// no longer exist and keeps at most a user-set number of entries. Only the
// maximum is stored, as a big-endian 32-bit number under "RcnT"; the paths
// come from the controller every time. One manager is current while it
// lives.
class OMRecentOpenedMgr : public OVStreamObject
{
public:
    static constexpr const char* kPreferenceKey = "RcnT";
    static constexpr std::int32_t kDefaultMaximum = 15;
    // The largest maximum the preferences offer, and the controller keeps.
    static constexpr std::int32_t kLargestMaximum = 60;

    // The defaults, then the stored maximum (missing, damaged or out of
    // range: 15), then the controller's list cut to the maximum.
    OMRecentOpenedMgr();
    ~OMRecentOpenedMgr() override;

    OMRecentOpenedMgr(const OMRecentOpenedMgr&) = delete;
    OMRecentOpenedMgr& operator=(const OMRecentOpenedMgr&) = delete;

    static OMRecentOpenedMgr* GetCurrent();

    // The maximum alone.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    // Opens the document through the application object; the user is told
    // when it cannot be opened.
    virtual void OpenURL(const std::string& path);

    // A path new to the list goes to the front (a listed one keeps its
    // place), then the list is cut. Nothing while disabled.
    void AddURL(const std::string& path);
    // The controller's paths, last to first, added; then every path whose
    // file is gone removed.
    void Synchronise();
    void Trim();
    // Stores the count, cuts the list and writes "RcnT".
    void SetMaximum(std::int32_t count);
    std::int32_t GetMaximum() const { return mMaximum; }
    // Empties the controller's list and this one.
    void Clear();

    int GetCount() const { return static_cast<int>(mURLs.size()); }
    // Empty for an index outside the list.
    std::string GetURLAt(int index) const;
    const std::vector<std::string>& GetURLs() const { return mURLs; }
    void RemoveURL(const std::string& path);
    void SetEnabled(bool enabled) { mEnabled = enabled; }

    OMRecentOpenedMenuDelegate* GetMenuDelegate() const { return mMenuDelegate.get(); }

private:
    void Load();

    std::vector<std::string> mURLs;
    std::int32_t mMaximum = kDefaultMaximum;
    bool mEnabled = true;
    std::unique_ptr<OMRecentOpenedMenuDelegate> mMenuDelegate;
};
