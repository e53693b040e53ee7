#include "KeepTogetherRules.h"

#include "PageBreakWindow.h"

namespace {

using KeepWindow = PageBreakWindow;

KeepTogetherAnswer ParagraphOf(int line)
{
    return {line, false};
}

KeepTogetherAnswer LineWithSplit(int line)
{
    return {line, true};
}

bool IsSpeech(int type)
{
    return type == KeepWindow::kDialogue || type == KeepWindow::kParenthetical;
}

// The paragraph of line, or of the line above when that is a scene heading
// (the heading goes along).
KeepTogetherAnswer WithHeadingAbove(PageBreakWindow& window, int line)
{
    return line > 0 && window.GetElementType(line - 1) == KeepWindow::kSceneHeading
               ? ParagraphOf(line - 1)
               : ParagraphOf(line);
}

// The paragraph of the line above when that is a scene heading, else the
// line itself with a split.
KeepTogetherAnswer HeadingOrSplit(PageBreakWindow& window, int line)
{
    return line > 0 && window.GetElementType(line - 1) == KeepWindow::kSceneHeading
               ? ParagraphOf(line - 1)
               : LineWithSplit(line);
}

} // namespace

KeepTogetherAnswer KeepSceneHeadingRule(PageBreakWindow& window)
{
    if (window.GetElementType(4) == KeepWindow::kSceneHeading &&
        !(window.StartsParagraph(5) && window.GetElementType(5) == KeepWindow::kSceneHeading))
        return ParagraphOf(4);
    return {};
}

KeepTogetherAnswer KeepActionRule(PageBreakWindow& window)
{
    if (window.GetElementType(5) == KeepWindow::kAction && !window.StartsParagraph(5) &&
        window.StartsParagraph(6)) {
        // The new page starts with the last line of an action paragraph.
        if (window.GetElementType(4) == KeepWindow::kAction && window.StartsParagraph(4))
            return HeadingOrSplit(window, 4);
        if (window.GetElementType(3) == KeepWindow::kAction && window.StartsParagraph(3))
            return HeadingOrSplit(window, 3);
        return LineWithSplit(4);
    }
    if (window.GetElementType(4) == KeepWindow::kAction && window.StartsParagraph(4) &&
        !window.StartsParagraph(5))
        // An action paragraph starts on the page's last line and goes on.
        return HeadingOrSplit(window, 4);
    return {};
}

KeepTogetherAnswer KeepCharacterRule(PageBreakWindow& window)
{
    if (window.GetElementType(4) != KeepWindow::kCharacter)
        return {};
    if (window.StartsParagraph(5) && !IsSpeech(window.GetElementType(5)))
        return {};
    return WithHeadingAbove(window, 4);
}

namespace {

// The lines of dialogue a cue keeps above a break that goes on with its
// speech overleaf; parentheticals are not counted.
constexpr int kDialogueLinesUnderCue = 2;

// The speech above line first stays on the page while line first goes on
// overleaf: its cue goes along when fewer than two lines of dialogue would
// stand under it (the cue answers -1 when it is not in the window), else
// the break stays at first.
int CueKeepingTooLittle(PageBreakWindow& window, int first)
{
    int dialogue = 0;
    for (int line = first - 1; line >= 0; --line) {
        const int type = window.GetElementType(line);
        if (type == KeepWindow::kDialogue)
            ++dialogue;
        else if (type == KeepWindow::kCharacter)
            return dialogue < kDialogueLinesUnderCue ? line : -1;
        else if (type != KeepWindow::kParenthetical)
            return -1;
    }
    return -1;
}

// A parenthetical never ends a page while its speech goes on overleaf: the
// parenthetical whose last line is line last goes over with what it
// introduces, with its cue when too little dialogue would stay under that.
KeepTogetherAnswer ParentheticalGoesOver(PageBreakWindow& window, int last)
{
    int first = last;
    while (first > 0 && !window.StartsParagraph(first) &&
           window.GetElementType(first - 1) == KeepWindow::kParenthetical)
        --first;
    const int cue = CueKeepingTooLittle(window, first);
    return cue != -1 ? WithHeadingAbove(window, cue) : ParagraphOf(first);
}

} // namespace

KeepTogetherAnswer KeepDialogueRule(PageBreakWindow& window)
{
    if (window.GetElementType(4) == KeepWindow::kParenthetical &&
        IsSpeech(window.GetElementType(5)))
        return ParentheticalGoesOver(window, 4);
    if (IsSpeech(window.GetElementType(5)) && !IsSpeech(window.GetElementType(6))) {
        // Only one line of the speech reaches the new page.
        for (int cue = 4; cue >= 2; --cue)
            if (window.GetElementType(cue) == KeepWindow::kCharacter)
                return WithHeadingAbove(window, cue);
        // Line 4 going over would leave a parenthetical above it at the
        // foot.
        if (window.StartsParagraph(4) && window.GetElementType(3) == KeepWindow::kParenthetical)
            return ParentheticalGoesOver(window, 3);
        return LineWithSplit(4);
    }
    if (IsSpeech(window.GetElementType(4)) && IsSpeech(window.GetElementType(5))) {
        // The speech goes on overleaf: too little dialogue under its cue
        // takes the cue along.
        const int cue = CueKeepingTooLittle(window, KeepWindow::kFirstOfNewPage);
        if (cue != -1)
            return WithHeadingAbove(window, cue);
    }
    return {};
}

KeepTogetherAnswer KeepTransitionRule(PageBreakWindow& window)
{
    if (window.GetElementType(5) != KeepWindow::kTransition)
        return {};
    const int before = window.GetElementType(4);
    if (before == KeepWindow::kAction) {
        // From the action's paragraph start when it lies in the window,
        // else from its last lines.
        for (int line = 4; line >= 2; --line)
            if (window.StartsParagraph(line))
                return HeadingOrSplit(window, line);
        return LineWithSplit(3);
    }
    if (IsSpeech(before)) {
        for (int cue = 3; cue >= 1; --cue)
            if (window.GetElementType(cue) == KeepWindow::kCharacter)
                return WithHeadingAbove(window, cue);
        return LineWithSplit(3);
    }
    return LineWithSplit(4);
}

KeepTogetherAnswer FindKeepTogetherAnswer(PageBreakWindow& window)
{
    for (auto rule : {KeepSceneHeadingRule, KeepActionRule, KeepCharacterRule, KeepDialogueRule,
                      KeepTransitionRule}) {
        const KeepTogetherAnswer answer = rule(window);
        if (answer.Applies())
            return answer;
    }
    return {};
}
