#pragma once

#include "OVAbstractSingleton.h"
#include "OVFontMapObject.h"
#include "OVStreamObject.h"

#include <memory>
#include <string>
#include <vector>

// The process-wide table of font substitutions. Every family name that is
// about to be applied to text goes through MapFontName, which answers a
// family this machine has: the name itself, its substitute, or the
// screenplay font. The table is kept in the preferences between runs.
class OVFontMappingMgr : public OVStreamObject, public OVAbstractSingleton<OVFontMappingMgr>
{
public:
    // The screenplay font: the replacement of every default substitution and
    // the answer for names that have no usable substitute.
    static constexpr const char* kFallbackFontName = "Courier Orvane";
    // The preference value that holds the table.
    static constexpr const char* kPreferenceKey = "FmaP";

    // Starts with the default substitutions.
    OVFontMappingMgr();
    OVFontMappingMgr(const OVFontMappingMgr&) = delete;
    OVFontMappingMgr& operator=(const OVFontMappingMgr&) = delete;
    ~OVFontMappingMgr() override;

    // The table as a nested list of substitutions. Reading replaces the
    // table only once the whole list has been read.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    virtual std::string MapFontName(const std::string& familyName);

    // Replaces the table by the default substitutions.
    void SetDefaults();
    // Reads the table from the preferences. Without a stored value, or when
    // the stored value cannot be read, the table stays as it is.
    void Load();
    // Writes the table to the preferences.
    void Save();

    // When the table names a substitute for the family (exact name) and that
    // substitute is installed, replaces the name by it and answers true. A
    // substitute that is not installed is dropped from the table.
    bool FindSubstitute(std::string& familyName);

    const std::vector<OVFontMapObject>& GetMap() const { return *mMap; }

private:
    std::unique_ptr<std::vector<OVFontMapObject>> mMap;
};
