#pragma once

// Marks a pane whose text the thesaurus may look words up in.
class OVThesaurusTextPane
{
public:
    virtual ~OVThesaurusTextPane() = default;
};
