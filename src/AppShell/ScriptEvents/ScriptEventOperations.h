#pragma once

class OVScriptEvent;
class OVSPText;

// The six things other programs may do to the front script, on its text and
// its selection. A parameter that is missing or cannot be coerced ends its
// operation without a change.

// The paragraph holding a non-empty selection's start, whole, without its
// return, cases applied and embedded items expanded, as the reply's direct
// "TEXT"; "null" for an empty paragraph or a caret.
void GetParagraphText(OVSPText& text, OVScriptEvent& reply);
// The direct text replaces the selection, the caret after it; the replaced
// font is not kept and the text does not scroll.
void PutText(OVSPText& text, const OVScriptEvent& event);
// A new paragraph, the caret in it, of the element the direct short names
// (1 Scene Heading … 8 Act, others General); an empty script only takes the
// element.
void AddParagraph(OVSPText& text, const OVScriptEvent& event);
// Answers the direct short 1.
void AnswerCheck(OVScriptEvent& reply);
// With a direct short (its value unused) the caret goes to the start.
void GoToStart(OVSPText& text, const OVScriptEvent& event);
// From the paragraph after a non-empty selection's start, or from a caret:
// selects the next Scene Heading's first character (mode 2: a caret before
// it; Action paragraphs count too) and answers 1, or answers -1 at the end.
void NextSceneHeading(OVSPText& text, const OVScriptEvent& event, OVScriptEvent& reply);
