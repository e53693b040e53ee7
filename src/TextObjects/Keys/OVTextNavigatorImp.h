#pragma once

#include "OVKeyHandler.h"

class OVTextInterface;
class OVTextPane;

// A key handler that moves the caret, or the moving end of the selection,
// to one offset of the pane's text. The word, paragraph and document tests
// every navigator shares live here; offsets are the text's.
class OVTextNavigatorImp : public OVKeyHandler
{
public:
    // The pane is not owned and may be null.
    explicit OVTextNavigatorImp(OVTextPane* pane) : mPane(pane) {}
    ~OVTextNavigatorImp() override;

    // Character classes of the word moves, on Mac OS Roman bytes: a return
    // is no blank; the straight and single curly quotes belong to words,
    // the double curly quotes are punctuation.
    static bool IsBlankByte(unsigned char byte);
    static bool IsPunctuationByte(unsigned char byte);

protected:
    OVTextPane* GetPane() const { return mPane; }
    // Null without a pane or text.
    OVTextInterface* GetText() const;

    int GetSelectionStart() const;
    // The end of the selection that extending moves.
    int GetMovingEnd() const;
    int GetDocumentStart() const { return 0; }
    int GetDocumentEnd() const;

    // Selects the empty range at the offset and scrolls the caret into view.
    void SelectRange(int offset);
    void ExtendSelectionBy(int count);
    // Moves the moving end there, the anchor staying.
    void ExtendSelectionTo(int offset);
    void ScrollToCaret();
    // Scroll codes of the page keys: one page down (3) or up (4), to the
    // top (5) or the bottom (6). The selection stays.
    void ScrollView(int code);

    bool IsAtDocumentStart(int p) const { return p == GetDocumentStart(); }
    bool IsAtDocumentEnd(int p) const { return p == GetDocumentEnd(); }
    bool IsAtParagraphStart(int p) const;
    // Before the paragraph's return.
    bool IsAtParagraphEnd(int p) const;
    // The paragraph holding p without its return.
    int ParagraphStartAt(int p) const;
    int ParagraphEndAt(int p) const;
    int WordStartAt(int p) const;
    int WordEndAt(int p) const;
    bool IsBlankAt(int p) const;
    bool IsPunctuationAt(int p) const;
    bool IsBlankBefore(int p) const;
    bool IsPunctuationBefore(int p) const;

private:
    unsigned char ByteAt(int p) const;

    OVTextPane* mPane;
};
