/*
 * Finds web and mail addresses by plain prefix search and cuts them out, noting where each one
 * sat.
 */
#include "WebAddressScan.h"

#include <array>

std::vector<OVWebAddress> CutWebAddresses(std::string& text)
{
    static constexpr std::array<const char*, 4> kPrefixes = {"http:", "https:", "www.", "mailto:"};
    static constexpr const char* kAddressEnds = " \t\f\v\n\r";

    std::vector<OVWebAddress> found;
    for (const char* prefix : kPrefixes) {
        std::string::size_type at = 0;
        while ((at = text.find(prefix, at)) != std::string::npos) {
            std::string::size_type end = text.find_first_of(kAddressEnds, at);
            if (end == std::string::npos)
                end = text.size();
            found.push_back({text.substr(at, end - at), static_cast<int>(at)});
            text.erase(at, end - at);
        }
    }
    return found;
}

std::string WebAddressTarget(const std::string& address)
{
    if (!address.empty() && address.front() == 'w')
        return "http://" + address;
    return address;
}
