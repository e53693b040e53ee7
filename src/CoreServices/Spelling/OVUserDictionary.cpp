/*
 * Refuses both edits by default; a dictionary that can store changes overrides them.
 */
#include "OVUserDictionary.h"

OVUserDictionary::~OVUserDictionary() = default;

bool OVUserDictionary::SetWords(const std::vector<std::string>& /*words*/)
{
    return false;
}

bool OVUserDictionary::RemoveWord(const std::string& /*word*/)
{
    return false;
}
