#pragma once

#include "OVAbstractSingleton.h"

#include <memory>
#include <string>

class OVGlossaSpeller;
class OVGlossaThesaurus;

// The linguistic kit behind the spelling engine: it opens the spelling
// dictionaries and thesauri found in a language folder and converts text
// between Mac OS Roman and the character set of each of them. Character
// sets are named by the kit's own numbers. The platform layer installs the
// one instance.
class OVGlossaAPIFactory : public OVAbstractSingleton<OVGlossaAPIFactory>
{
public:
    ~OVGlossaAPIFactory() override;

    // Mac OS Roman text in the character set, and back. A character that
    // the target cannot hold becomes "?".
    virtual std::string FromMacRoman(const std::string& text, int characterSet) = 0;
    virtual std::string ToMacRoman(const std::string& text, int characterSet) = 0;

    // The spelling dictionary among the folder's direct entries; null when
    // there is none or it cannot be opened.
    virtual std::unique_ptr<OVGlossaSpeller> OpenSpeller(const std::string& folderPath) = 0;
    // The thesaurus in the folder or below it; null when there is none or
    // it cannot be opened.
    virtual std::unique_ptr<OVGlossaThesaurus> OpenThesaurus(const std::string& folderPath) = 0;
    // The folder or one below it holds a thesaurus.
    virtual bool HoldsThesaurus(const std::string& folderPath) = 0;
};
