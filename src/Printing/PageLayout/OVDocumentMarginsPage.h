#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class OVMultiPageText;

// The margins tab of the page layout sheet over one paged text: the four
// margins in points and the paper name, which a platform sheet answers from
// its controls, and the step that stores them in the text.
class OVDocumentMarginsPage
{
public:
    // The steppers run from 0 to 9 inches by eighths.
    static constexpr double kMaxInches = 9.0;
    static constexpr double kStepInches = 0.125;

    explicit OVDocumentMarginsPage(OVMultiPageText* text);
    virtual ~OVDocumentMarginsPage();

    OVDocumentMarginsPage(const OVDocumentMarginsPage&) = delete;
    OVDocumentMarginsPage& operator=(const OVDocumentMarginsPage&) = delete;

    // Here the text's own values.
    virtual std::int32_t GetTopMargin();
    virtual std::int32_t GetBottomMargin();
    virtual std::int32_t GetHeaderMargin();
    virtual std::int32_t GetFooterMargin();
    // Empty keeps the text's paper.
    virtual std::string GetPaperName();

    // Stores the four margins and the paper, tells "Page Size has changed"
    // with the text as sender, lays the text out afresh, then has the header
    // and footer margins checked against the current page format, which may
    // raise them.
    void Save();

    OVMultiPageText* GetText() const { return mText; }

    // A stored margin in inches, as the stepper holds it: exact, so that an
    // untouched value goes back as it came.
    static double PointsToInches(std::int32_t points);
    // The stepper's inches in points, cut towards zero.
    static std::int32_t InchesToPoints(double inches);
    // Three decimals and the inch mark: 1.000".
    static std::string FormatInches(double inches);
    // A margin as the writer types it: a number of inches ("2", "0.75", ".5",
    // "1,25"), blanks and an inch mark (\" or "in") around it allowed; none
    // when the text is no such number or lies outside 0 to kMaxInches.
    static std::optional<double> ParseInches(std::string_view text);

protected:
    OVMultiPageText* mText;
};
