#pragma once

#include <string>

// A length typed into a dialog field or read from a document attribute, kept
// in inches. Parses a number with an optional unit word and formats itself in
// a chosen unit; both always in the classic "C" number form, since these texts
// are stored in documents.
class OVMeasurement
{
public:
    static constexpr int kInches = 0;
    static constexpr int kCentimetres = 1;
    static constexpr int kMillimetres = 2;
    static constexpr int kPoints = 3;

    // The value in the unit (any unit other than centimetres, millimetres and
    // points counts as inches); always valid, with the unit inches.
    OVMeasurement(double value, int unit);
    // A number followed by an optional unit word ("1.5in", "12 pt"); the
    // default unit applies when there is no word. Invalid when the text does
    // not start with a finite number or the word is not a unit.
    OVMeasurement(const std::string& text, int defaultUnit);

    bool IsValid() const { return mValid; }

    double GetInches() const { return mInches; }
    double GetPoints() const;
    double GetCentimetres() const;
    double GetMillimetres() const;
    void SetInches(double inches) { mInches = inches; }
    void SetPoints(double points);
    void SetCentimetres(double centimetres);
    void SetMillimetres(double millimetres);

    // The unit of the parsed text.
    int GetUnit() const { return mUnit; }
    void SetUnit(int unit) { mUnit = unit; }
    static int GetDefaultUnit() { return kInches; }

    OVMeasurement& operator+=(const OVMeasurement& other);
    OVMeasurement& operator-=(const OVMeasurement& other);
    // Flips the sign, so that 0 becomes -0.
    void Negate();

    // "72 pt", "25 mm", "2.5 cm" or 1.000" (inches, for any other unit).
    std::string Format(int unit) const;

    // The unit words, given upper-cased: IN, INCH, INCHES, CM, MM, PT, PT., PTS
    // and the inch sign ".
    static bool IsUnitWord(const std::string& word);
    // The unit of an upper-cased word; the default for an empty or unknown one.
    static int ParseUnit(const std::string& word, int defaultUnit);

private:
    double mInches;
    int mUnit;
    bool mValid;
};
