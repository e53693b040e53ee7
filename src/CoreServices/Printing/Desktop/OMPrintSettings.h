#pragma once

#include <cstdint>
#include <string>

// The settings of one print run: the job's name, the pages and copies the
// user chose, and the pages the document allows. Page numbers count from 1;
// kAllPages as the last page means to the end.
class OMPrintSettings
{
public:
    static constexpr std::uint32_t kAllPages = 0xFFFFFFFF;

    OMPrintSettings() = default;

    const std::string& GetJobName() const { return mJobName; }
    void SetJobName(const std::string& name) { mJobName = name; }

    std::uint32_t GetFirstPage() const { return mFirstPage; }
    std::uint32_t GetLastPage() const { return mLastPage; }
    std::uint32_t GetCopies() const { return mCopies; }
    void SetPageRange(std::uint32_t first, std::uint32_t last, std::uint32_t copies);

    // The pages that may be chosen.
    std::uint32_t GetMinPage() const { return mMinPage; }
    std::uint32_t GetMaxPage() const { return mMaxPage; }
    void SetAllowedPages(std::uint32_t min, std::uint32_t max);

    // Brings the numbers back into bounds: at least one copy, and pages from 1.
    void Validate();

private:
    std::string mJobName;
    std::uint32_t mFirstPage = 1;
    std::uint32_t mLastPage = kAllPages;
    std::uint32_t mCopies = 1;
    std::uint32_t mMinPage = 1;
    std::uint32_t mMaxPage = kAllPages;
};
