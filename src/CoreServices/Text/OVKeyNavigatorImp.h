#pragma once

#include "OVTextInterface.h"

// Carries out what a key navigator decides on a concrete target: moving the
// selection by a unit and scrolling by verbs.
class OVKeyNavigatorImp
{
public:
    // Selection units, as the text interface's selection move counts them.
    static constexpr int kCharacterUnit = OVTextInterface::kMoveByCharacter;
    static constexpr int kLineUnit = OVTextInterface::kMoveByLine;
    static constexpr int kWordUnit = OVTextInterface::kMoveByWord;
    static constexpr int kLineBoundaryUnit = OVTextInterface::kMoveToLineBoundary;
    // Asked for by Option+Up/Down on the Mac and Control+Up/Down on
    // Windows; the text defines no move for it.
    static constexpr int kModifiedVerticalUnit = 4;
    // Asked for by Page Up/Down on Windows; the text defines no move for it.
    static constexpr int kPageKeyUnit = 5;
    static constexpr int kTextBoundaryUnit = OVTextInterface::kMoveToTextBoundary;

    // Vertical scroll verbs; kNoScroll leaves a direction alone.
    static constexpr int kNoScroll = 0;
    static constexpr int kScrollPageForward = 3;
    static constexpr int kScrollPageBack = 4;
    static constexpr int kScrollToStart = 5;
    static constexpr int kScrollToEnd = 6;

    OVKeyNavigatorImp() = default;
    virtual ~OVKeyNavigatorImp();

    OVKeyNavigatorImp(const OVKeyNavigatorImp&) = delete;
    OVKeyNavigatorImp& operator=(const OVKeyNavigatorImp&) = delete;

    // Answers what the target answers for the move; extend keeps the
    // selection's anchor.
    virtual bool MoveSelection(int unit, bool forward, bool extend) = 0;
    virtual void Scroll(int horizontalVerb, int verticalVerb) = 0;
};
