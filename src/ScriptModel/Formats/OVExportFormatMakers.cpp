/*
 * Keeps one maker function for each export place in a static table and calls it on demand.
 */
#include "OVExportFormatMakers.h"

#include <array>
#include <cstddef>
#include <utility>

namespace {

// Relies on kTabDelimited being the last place: it has the value 8, which gives 9 slots, so a
// place added after it needs this line changed.
constexpr std::size_t kPlaceCount =
    static_cast<std::size_t>(OVExportFormatMakers::Place::kTabDelimited) + 1;

std::array<OVExportFormatMakers::Maker, kPlaceCount>& InstalledExportFormatMakers()
{
    // Being local to the function, the table is built on first use, even by an early Install.
    static std::array<OVExportFormatMakers::Maker, kPlaceCount> sMakers;
    return sMakers;
}

} // namespace

void OVExportFormatMakers::Install(Place place, Maker maker)
{
    InstalledExportFormatMakers()[static_cast<std::size_t>(place)] = std::move(maker);
}

void OVExportFormatMakers::RemoveAll()
{
    for (Maker& maker : InstalledExportFormatMakers())
        maker = nullptr;
}

std::optional<OVSaveAsFormat> OVExportFormatMakers::Create(Place place)
{
    const Maker& maker = InstalledExportFormatMakers()[static_cast<std::size_t>(place)];
    if (!maker)
        return std::nullopt;
    return maker();
}
