/*
 * Gives the concrete report preferences one set of paragraph formats and forwards font calls to
 * it, so report code can work through this base.
 */
#pragma once

#include "OVReportElementPrefs.h"

#include <string>

// What every report's preferences share: the formats of its paragraphs.
class OVReportPrefs
{
public:
    virtual ~OVReportPrefs();

    OVReportElementPrefs& GetElementPrefs() { return mElementPrefs; }
    const OVReportElementPrefs& GetElementPrefs() const { return mElementPrefs; }
    std::string GetFontName() const { return mElementPrefs.GetFontName(); }
    std::string GetFontInUse() const { return mElementPrefs.GetFontInUse(); }
    // Drops the result that tells whether the name changed.
    void SetFontName(const std::string& name) { mElementPrefs.SetFontName(name); }

protected:
    OVReportElementPrefs mElementPrefs;
};
