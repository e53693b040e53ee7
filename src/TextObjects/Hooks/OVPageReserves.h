#pragma once

#include <cstdint>

// What pagination keeps free at the top and at the bottom of every page of a
// paged text, in points. The page-reserve hook asks the text that owns the
// document through this interface.
class OVPageReserves
{
public:
    OVPageReserves() = default;
    virtual ~OVPageReserves();

    virtual std::int32_t GetTopReserve() = 0;
    virtual std::int32_t GetBottomReserve() = 0;

protected:
    OVPageReserves(const OVPageReserves&) = default;
    OVPageReserves& operator=(const OVPageReserves&) = default;
};
