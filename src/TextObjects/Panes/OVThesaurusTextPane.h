#pragma once

// The thesaurus role of a text pane: panes that carry it offer thesaurus
// words in their context menu.
class OVThesaurusTextPane
{
public:
    OVThesaurusTextPane() = default;
    virtual ~OVThesaurusTextPane();

    OVThesaurusTextPane(const OVThesaurusTextPane&) = delete;
    OVThesaurusTextPane& operator=(const OVThesaurusTextPane&) = delete;
};
