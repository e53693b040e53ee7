#pragma once

#include <string>
#include <vector>

// The words the user taught the spelling engine, kept in a file of the
// user's own. Words are Mac OS Roman.
class OVUserDictionary
{
public:
    OVUserDictionary() = default;
    virtual ~OVUserDictionary();

    OVUserDictionary(const OVUserDictionary&) = delete;
    OVUserDictionary& operator=(const OVUserDictionary&) = delete;

    // Adds the word; nothing when the dictionary is not open.
    virtual void AddWord(const std::string& word) = 0;
    // Replaces every word by the list, in its order; answers false and keeps
    // the words held when they cannot be stored. The base stores nothing.
    virtual bool SetWords(const std::vector<std::string>& words);
    // Takes one word out; answers false when it cannot be stored.
    virtual bool RemoveWord(const std::string& word);
    // The words in the order the file keeps them; empty when not open.
    virtual std::vector<std::string> GetWords() const = 0;
    virtual bool IsOpen() const = 0;
};
