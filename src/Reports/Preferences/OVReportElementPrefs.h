#pragma once

#include "OVReportElement.h"
#include "OVStreamObject.h"

#include <string>
#include <vector>

// The formats of the nine kinds of report paragraph. Only the font name the
// user chose is stored; sizes, styles and indents are always these.
class OVReportElementPrefs : public OVStreamObject
{
public:
    OVReportElementPrefs();
    ~OVReportElementPrefs() override;
    OVReportElementPrefs(const OVReportElementPrefs&) = default;
    OVReportElementPrefs& operator=(const OVReportElementPrefs&) = default;

    // A copy of the element of that id; without one an element of id 0.
    OVReportElement GetElement(int id) const;
    const std::vector<OVReportElement>& GetElements() const { return mElements; }

    std::string GetFontName() const { return mFontName; }
    // The font the report's paragraphs are set in: the chosen one, or before
    // any is chosen the one every element starts with.
    std::string GetFontInUse() const;
    // Gives every element the font; false when it was already the chosen one.
    bool SetFontName(const std::string& name);

    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

private:
    std::vector<OVReportElement> mElements;
    std::string mFontName;
};
