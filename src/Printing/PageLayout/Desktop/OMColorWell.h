#pragma once

#include "OVColor.h"

#include <QPointer>
#include <QPushButton>

class QColorDialog;

// A colour button: shows its colour and, when clicked, opens the colour
// dialog on it; a colour picked there becomes the button's.
class OMColorWell : public QPushButton
{
public:
    explicit OMColorWell(QWidget* parent = nullptr);
    ~OMColorWell() override;

    OVColor GetColor() const { return mColor; }
    void SetColor(const OVColor& color);
    // The colour dialog while it is open, else null.
    QColorDialog* GetColorDialog() const;
    void CloseColorDialog();

private:
    void OpenColorDialog();

    OVColor mColor;
    QPointer<QColorDialog> mColorDialog;
};
