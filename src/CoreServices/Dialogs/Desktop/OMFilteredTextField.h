#pragma once

#include <QLineEdit>
#include <QString>

// A one-line field that keeps only the characters of its set: what the user
// types or pastes outside the set vanishes at once. Text set by the program
// is kept as given.
class OMFilteredTextField : public QLineEdit
{
public:
    explicit OMFilteredTextField(QWidget* parent = nullptr);
    ~OMFilteredTextField() override;

    // The characters the field keeps; an empty set keeps every character.
    const QString& GetCharacterSet() const { return mCharacterSet; }
    void SetCharacterSet(const QString& characters);

    // The ASCII decimal digits: what a number field takes. Other scripts'
    // digits are left out, since the program reads numbers as atoi does.
    static QString DecimalDigits();

private:
    void TextDidChange(const QString& text);

    QString mCharacterSet;
};
