#pragma once

#include <string>

// The choices of the print-cards sheet, as the card printer reads them.
// Layouts: 0 one card per sheet, 1 three cards per page, 2 a grid.
class OVPrintCardsDialog
{
public:
    OVPrintCardsDialog() = default;
    OVPrintCardsDialog(const OVPrintCardsDialog&) = delete;
    OVPrintCardsDialog& operator=(const OVPrintCardsDialog&) = delete;
    virtual ~OVPrintCardsDialog();

    virtual bool IsFrameCards() = 0;
    virtual bool IsShadeBackground() = 0;
    virtual bool IsPrintSelected() = 0;
    // 4 by 6 inch cards rather than 3 by 5.
    virtual bool IsLargeCard() = 0;
    virtual void SetLayout(int layout) = 0;
    virtual int GetLayout() const = 0;
    virtual void SetOneCardOption(bool on) = 0;
    // Inches.
    virtual double GetVerticalAdjustment() = 0;
    virtual double GetHorizontalAdjustment() = 0;
    virtual int GetCardsAcross() = 0;
    virtual int GetCardsDown() = 0;
    virtual void EnableCardSize(bool enable) = 0;
    virtual void EnableCardsAcross(bool enable) = 0;
    virtual void EnableCardsDown(bool enable) = 0;
    virtual void EnableFrameCards(bool enable) = 0;
    virtual void EnableShadeBackground(bool enable) = 0;
    virtual void SetCardsAcrossTitle(const std::string& title) = 0;
    virtual void SetCardsDownTitle(const std::string& title) = 0;
    virtual bool IsThreeUpLayout() = 0;
};
