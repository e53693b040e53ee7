#include "OVRomanNumeral.h"

#include "OVStringUtilities.h"

#include <boost/spirit/include/classic_core.hpp>
#include <boost/spirit/include/classic_symbols.hpp>

namespace sc = boost::spirit::classic;

namespace {

// The letters of the digits 0 to 9 in each place.
const char* const kOnes[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
const char* const kTens[] = {"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC"};
const char* const kHundreds[] = {"", "C", "CC", "CCC", "CD", "D", "DC", "DCC", "DCCC", "CM"};

constexpr unsigned int kDigitCount = 10;

// One table per place, mapping each non-empty digit text to its value.
struct DigitSymbols
{
    sc::symbols<unsigned int> mOnes;
    sc::symbols<unsigned int> mTens;
    sc::symbols<unsigned int> mHundreds;

    DigitSymbols()
    {
        for (unsigned int digit = 1; digit < kDigitCount; ++digit) {
            mOnes.add(kOnes[digit], digit);
            mTens.add(kTens[digit], digit * 10);
            mHundreds.add(kHundreds[digit], digit * 100);
        }
    }
};

const DigitSymbols& GetDigitSymbols()
{
    static const DigitSymbols symbols;
    return symbols;
}

// Adds each matched part to the sum, which stops growing once it passes the
// limit, so that no run of "M" can overflow it.
class AddValue
{
public:
    explicit AddValue(unsigned int& sum) : mSum(sum) {}

    void operator()(unsigned int value) const
    {
        if (mSum <= static_cast<unsigned int>(kMaxRomanNumeral))
            mSum += value;
    }

private:
    unsigned int& mSum;
};

class AddThousand
{
public:
    explicit AddThousand(unsigned int& sum) : mSum(sum) {}

    void operator()(char) const { AddValue{mSum}(1000); }

private:
    unsigned int& mSum;
};

} // namespace

std::string ToRomanNumeral(const OVRomanNumeral& numeral)
{
    const unsigned int number = numeral.GetNumber();
    std::string text(number / 1000, 'M');
    text += kHundreds[number / 100 % 10];
    text += kTens[number / 10 % 10];
    text += kOnes[number % 10];
    return text;
}

std::string ToLowerRomanNumeral(int number)
{
    if (number < 1 || number > kMaxRomanNumeral)
        return std::string();
    std::string text = ToRomanNumeral(OVRomanNumeral(static_cast<unsigned int>(number)));
    LowerCaseRange(text.data(), text.data() + text.size());
    return text;
}

int ParseRomanNumeral(const std::string& text)
{
    std::string upper = text;
    UpperCaseRange(upper.data(), upper.data() + upper.size());

    const DigitSymbols& symbols = GetDigitSymbols();
    unsigned int sum = 0;
    // Each part is optional, but at least one must be there, in this order.
    const auto numeral = (+sc::ch_p('M')[AddThousand(sum)]) || symbols.mHundreds[AddValue(sum)] ||
                         symbols.mTens[AddValue(sum)] || symbols.mOnes[AddValue(sum)];
    const char* begin = upper.data();
    const char* end = begin + upper.size();
    const sc::parse_info<const char*> result = sc::parse(begin, end, numeral);
    if (!result.full || sum > static_cast<unsigned int>(kMaxRomanNumeral))
        return -1;
    return static_cast<int>(sum);
}
