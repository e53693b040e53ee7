/*
 * Moves a text's colours into three wells with SetText and back with Save; the owner calls
 * CloseColorDialogs before the tab goes away.
 */
#pragma once

#include <QWidget>

class OMColorWell;
class OVQuireText;

// The Colours tab: the background, text and invisibles colours.
class OMPageLayoutColorsController : public QWidget
{
public:
    explicit OMPageLayoutColorsController(QWidget* parent = nullptr);
    ~OMPageLayoutColorsController() override;

    void SetText(OVQuireText* text);
    void Save();
    void CloseColorDialogs();

    OMColorWell* GetBackgroundWell() const { return mBackground; }
    OMColorWell* GetTextWell() const { return mText; }
    OMColorWell* GetInvisiblesWell() const { return mInvisibles; }

private:
    // The wells are Qt children of this widget, which deletes them.
    OMColorWell* mBackground;
    OMColorWell* mText;
    OMColorWell* mInvisibles;
    // Borrowed, so the text must outlive its use here; null until SetText.
    OVQuireText* mQuireText = nullptr;
};
