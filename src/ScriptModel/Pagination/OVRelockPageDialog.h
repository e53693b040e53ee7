#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Asks the user which of the listed locked pages the page at the caret is:
// one label per row. The dialog itself belongs to the platform layer, which
// installs its chooser, or the maker of it, at start-up; with neither
// installed nobody can answer and every choice is cancelled.
class OVRelockPageDialog
{
public:
    static constexpr int kOK = 0;
    static constexpr int kCancel = 1;

    // What the user chose: kOK and the row, or kCancel and -1.
    struct Choice
    {
        int mResponse = kCancel;
        std::int32_t mIndex = -1;
    };

    OVRelockPageDialog() = default;
    OVRelockPageDialog(const OVRelockPageDialog&) = delete;
    OVRelockPageDialog& operator=(const OVRelockPageDialog&) = delete;
    virtual ~OVRelockPageDialog();

    // Runs modally over the labels.
    virtual Choice ChooseLockedPage(const std::vector<std::string>& labels) = 0;

    // The installer keeps owning it; null removes it.
    static void Install(OVRelockPageDialog* dialog);
    // Makes the chooser when it is first asked for, so that a window most
    // writers never see is not built at start-up; the maker's owner keeps
    // owning what it makes. Null removes the maker.
    static void InstallMaker(std::function<OVRelockPageDialog*()> maker);
    // The chooser installed, else the one the maker makes now; null without
    // either.
    static OVRelockPageDialog* GetInstalled();
    // The installed chooser's answer; cancelled without one.
    static Choice Choose(const std::vector<std::string>& labels);
};
