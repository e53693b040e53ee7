#pragma once

#include <vector>

class O4PackObjectArray;
class OVPageRun;
class OVQuireText;
class OVSPText;

// What a version-4 script keeps tied to places in its text: paragraph
// numbers, labels and bookmarks, locked pages, deleted text, dual-dialogue
// blocks and script notes. Runs reach their managers through the managers'
// own stream form, so that their reading rules (order, labels, the locked
// pages' end marker) apply as when a saved script is read.
class OVFourFileAnchoredData
{
public:
    // The paragraph runs are replaced by the records'.
    static void ApplyParagraphData(OVSPText& text, const O4PackObjectArray& paragraphs);
    // An empty list leaves the locked pages as they were; otherwise they
    // are replaced by the records', each labelled for its page.
    static void ApplyLockedPages(OVSPText& text, const O4PackObjectArray& pages);
    // When every page has level index 0, the pages are numbered 0, 1, 2, ...
    // in order; otherwise the indexes stay as read.
    static void NumberLockedPageLevels(std::vector<OVPageRun>& pages);
    // The deleted-text runs are replaced by the records', an empty list
    // empties them.
    static void ApplyDeletedText(OVSPText& text, const O4PackObjectArray& deletions);
    // The places of the recorded blocks, made blocks again by the reader's
    // last step.
    static void ApplyDualDialogues(OVSPText& text, const O4PackObjectArray& blocks);
    // Turns the text's version-4 note items into note anchors, the notes
    // inside a note's own text first. Other items stay as they are.
    static void ConvertScriptNoteEmbeds(OVQuireText& text);
};
