#pragma once

#include <cstdint>

class OVSPText;

// Which revision set a page of a script shows, as an index into the
// script's revision sets (-1 for none). The revision display lives above
// the script model, so it installs its indexer at start-up; without one no
// page names a set.
class OVPageRevisionIndexer
{
public:
    OVPageRevisionIndexer() = default;
    OVPageRevisionIndexer(const OVPageRevisionIndexer&) = delete;
    OVPageRevisionIndexer& operator=(const OVPageRevisionIndexer&) = delete;
    virtual ~OVPageRevisionIndexer();

    virtual std::int32_t GetPageRevisionIndex(OVSPText& text, std::int32_t page) = 0;

    // The installer keeps owning it; null removes it.
    static void Install(OVPageRevisionIndexer* indexer);
    static OVPageRevisionIndexer* GetInstalled();
};
