#pragma once

#include <string>
#include <vector>

// A web or mail address found in a field's text: the address as typed and
// where it sat in the text left after the addresses before it were cut out.
struct OVWebAddress
{
    std::string mAddress;
    int mPosition;

    bool operator==(const OVWebAddress& other) const = default;
};

// Cuts every address out of the text, pass by pass in the prefix order
// "http:", "https:", "www.", "mailto:"; an address runs from its prefix to
// the first blank, tab, form feed, vertical tab, line feed or return, or to
// the end. Answers the addresses in the order they were cut, so putting them
// back from the last to the first rebuilds the text.
std::vector<OVWebAddress> CutWebAddresses(std::string& text);

// The address a link opens: "http://" in front of an address that starts
// with "w" (a bare "www."), the address itself otherwise.
std::string WebAddressTarget(const std::string& address);
