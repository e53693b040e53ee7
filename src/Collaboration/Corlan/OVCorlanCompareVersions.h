#pragma once

#include "OVCorlanVersion.h"

#include <functional>
#include <memory>
#include <string>

// Compares two versions of a project: both are downloaded at once, and when
// the second text arrives (whichever it is) the first version's script is
// compared with the second's into a new window titled "<project> version
// comparison". When either download fails the comparison is dropped at
// once and the other's text, should it still come, is ignored.
class OVCorlanCompareVersions : public std::enable_shared_from_this<OVCorlanCompareVersions>
{
public:
    using Completion = std::function<void(OVCorlanCompareVersions&)>;

    OVCorlanCompareVersions(const std::string& fileName, const OVCorlanVersion& first,
                            const OVCorlanVersion& second, Completion completion);
    virtual ~OVCorlanCompareVersions();

    OVCorlanCompareVersions(const OVCorlanCompareVersions&) = delete;
    OVCorlanCompareVersions& operator=(const OVCorlanCompareVersions&) = delete;

    // Starts both downloads and returns; the comparison lives until it has
    // run or a download failed.
    static void Start(const std::string& fileName, const OVCorlanVersion& first,
                      const OVCorlanVersion& second);
    // The comparisons waiting for their texts.
    static std::size_t CountWaiting();

    void StartDownloads();
    void SetFirstText(const std::string& text);
    void SetSecondText(const std::string& text);
    std::string GetResultTitle() const;
    const std::string& GetFirstText() const { return mFirstText; }
    const std::string& GetSecondText() const { return mSecondText; }

protected:
    // Reads both texts, compares them on windowless scripts and opens the
    // result; false (the user told) when it could not.
    virtual bool Compare();

private:
    void DownloadFailed(bool unreadable);
    void Finish();

    std::string mFileName;
    OVCorlanVersion mFirstVersion;
    OVCorlanVersion mSecondVersion;
    std::string mFirstText;
    std::string mSecondText;
    bool mFirstReceived = false;
    bool mSecondReceived = false;
    Completion mCompletion;
};
