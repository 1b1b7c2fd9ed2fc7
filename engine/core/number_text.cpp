/*
 * Turns floats and doubles into the shortest decimal text that reads back as the same value, and
 * turns such text back into numbers. For writing, the bits are split into a whole significand and
 * a power of two, digits are produced from them with exact big-number arithmetic, and the shorter
 * of plain and scientific notation is chosen. For reading, the syntax is checked here first, then
 * the C library converts the text under the C locale. Text that is malformed or whose value does
 * not fit the type yields an empty optional.
 */
#include "engine/core/number_text.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <locale.h>

namespace engine {
namespace {

// An unsigned whole number of up to 1,280 bits, enough for every value of a double scaled by the
// largest power of ten the digits need.
class BigNumber {
public:
    BigNumber() = default;
    explicit BigNumber(std::uint64_t value) {
        words_[0] = static_cast<std::uint32_t>(value);
        words_[1] = static_cast<std::uint32_t>(value >> 32);
        size_ = words_[1] != 0 ? 2 : words_[0] != 0 ? 1 : 0;
    }

    void shiftLeft(int bits) {  // bits >= 0
        if (size_ == 0 || bits == 0) return;
        const int wordShift = bits / 32, bitShift = bits % 32;
        int newSize = size_ + wordShift + 1;
        // Works from the top word down, because each word is built from lower ones that must still
        // hold their old values. The extra word in newSize takes the bits pushed out at the top,
        // and trim drops it when it stays zero.
        for (int i = newSize - 1; i >= 0; --i) {
            const int from = i - wordShift;
            std::uint64_t v = 0;
            if (from >= 0 && from < size_) v = static_cast<std::uint64_t>(words_[from]) << bitShift;
            // A 32-bit word must not be shifted by 32, so this part is skipped when the shift is a
            // whole number of words.
            if (bitShift != 0 && from - 1 >= 0 && from - 1 < size_) v |= words_[from - 1] >> (32 - bitShift);
            words_[i] = static_cast<std::uint32_t>(v);
        }
        size_ = newSize;
        trim();
    }

    // The factor must not be 0: the top words would become zero while size_ still counted them.
    // The product plus carry fits, as (2^32 - 1)^2 + 2^32 - 1 is below 2^64.
    void multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (int i = 0; i < size_; ++i) {
            const std::uint64_t v = static_cast<std::uint64_t>(words_[i]) * factor + carry;
            words_[i] = static_cast<std::uint32_t>(v);
            carry = v >> 32;
        }
        if (carry != 0) words_[size_++] = static_cast<std::uint32_t>(carry);
    }

    void multiplyByPowerOfTen(int n) {
        // 10^9 is the largest power of ten that fits in 32 bits. For n = 23 this multiplies twice
        // by 10^9, then once by 10^5.
        for (; n >= 9; n -= 9) multiply(1000000000u);
        static constexpr std::uint32_t kSmall[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
        if (n > 0) multiply(kSmall[n]);
    }

    // Divides in place, returning the remainder.
    std::uint32_t divide(std::uint32_t divisor) {
        std::uint64_t rest = 0;
        for (int i = size_ - 1; i >= 0; --i) {
            // rest is below the divisor, so the quotient fits in 32 bits.
            const std::uint64_t v = (rest << 32) | words_[i];
            words_[i] = static_cast<std::uint32_t>(v / divisor);
            rest = v % divisor;
        }
        trim();
        return static_cast<std::uint32_t>(rest);
    }

    void add(const BigNumber& other) {
        std::uint64_t carry = 0;
        const int n = std::max(size_, other.size_);
        for (int i = 0; i < n; ++i) {
            const std::uint64_t v = static_cast<std::uint64_t>(i < size_ ? words_[i] : 0) +
                                    (i < other.size_ ? other.words_[i] : 0) + carry;
            words_[i] = static_cast<std::uint32_t>(v);
            carry = v >> 32;
        }
        size_ = n;
        if (carry != 0) words_[size_++] = static_cast<std::uint32_t>(carry);
    }

    // Subtracts a number no larger than this one.
    void subtract(const BigNumber& other) {
        std::int64_t borrow = 0;
        for (int i = 0; i < size_; ++i) {
            std::int64_t v = static_cast<std::int64_t>(words_[i]) - (i < other.size_ ? other.words_[i] : 0) - borrow;
            borrow = v < 0 ? 1 : 0;
            // A negative difference borrows 2^32 from the next word. Since other is no larger than
            // this number, no borrow is left after the top word.
            if (v < 0) v += std::int64_t{1} << 32;
            words_[i] = static_cast<std::uint32_t>(v);
        }
        trim();
    }

    bool isZero() const { return size_ == 0; }

    friend int compare(const BigNumber& a, const BigNumber& b) {
        // Comparing lengths first is valid because neither number has zero words at the top.
        if (a.size_ != b.size_) return a.size_ < b.size_ ? -1 : 1;
        for (int i = a.size_ - 1; i >= 0; --i)
            if (a.words_[i] != b.words_[i]) return a.words_[i] < b.words_[i] ? -1 : 1;
        return 0;
    }

private:
    void trim() {
        while (size_ > 0 && words_[size_ - 1] == 0) --size_;
    }
    // Least significant word first. size_ counts the words up to the highest non-zero one, so zero
    // has size 0. Nothing checks the capacity of 40 words; callers must keep their results within
    // it.
    std::array<std::uint32_t, 40> words_{};
    int size_ = 0;
};

int compareSum(const BigNumber& a, const BigNumber& b, const BigNumber& c) {
    // Adds in a copy, so the caller's running values stay as they are.
    BigNumber sum = a;
    sum.add(b);
    return compare(sum, c);
}

// A finite positive value as significand * 2^exponent, with what its neighbours' halfway points need.
struct Binary {
    std::uint64_t significand;
    int exponent;
    bool lowerGapSmaller;  // the next value down is nearer than the next one up (a power of two)
};

template <class Floating>
Binary decompose(Floating value) {
    using Bits = std::conditional_t<sizeof(Floating) == 4, std::uint32_t, std::uint64_t>;
    constexpr int kFraction = std::numeric_limits<Floating>::digits - 1;
    constexpr int kBias = std::numeric_limits<Floating>::max_exponent - 1;
    Bits bits;
    std::memcpy(&bits, &value, sizeof bits);
    const std::uint64_t fraction = bits & ((Bits{1} << kFraction) - 1);
    const int biased = static_cast<int>((bits >> kFraction) & ((Bits{1} << (sizeof(Bits) * 8 - 1 - kFraction)) - 1));
    // Subnormals have no implicit leading bit and share the exponent of the smallest normal
    // numbers.
    if (biased == 0) return {fraction, 1 - kBias - kFraction, false};
    // For 1.0f the fraction is 0 and the biased exponent 127, giving 2^23 * 2^-23 with the smaller
    // gap below. At biased exponent 1 the subnormals below have the same spacing, so that power of
    // two is excluded.
    return {fraction | (std::uint64_t{1} << kFraction), biased - kBias - kFraction, fraction == 0 && biased > 1};
}

// The shortest digits that read back as the value, and the place of the decimal point: the value is
// 0.DIGITS * 10^point. Of the shortest candidates the nearest is taken (the even one on a tie). This is
// the free-format method of Steele and White with exact arithmetic; the bounds count as inside when the
// significand is even, as reading rounds halfway cases to even.
std::string shortestDigits(const Binary& v, int& point, double approximate) {
    // The value is r / s, and plus / s and minus / s are half the gaps to the next value up and
    // down. The factor 2, or 4 when the lower gap is smaller, keeps those halves whole: 1.0f gives
    // r = s = 2^25, plus = 2, minus = 1.
    BigNumber r(v.significand), s(1), plus(1), minus(1);
    if (v.exponent >= 0) {
        r.shiftLeft(v.exponent + (v.lowerGapSmaller ? 2 : 1));
        s = BigNumber(v.lowerGapSmaller ? 4 : 2);
        plus.shiftLeft(v.exponent + (v.lowerGapSmaller ? 1 : 0));
        minus.shiftLeft(v.exponent);
    } else {
        r.shiftLeft(v.lowerGapSmaller ? 2 : 1);
        s.shiftLeft(-v.exponent + (v.lowerGapSmaller ? 2 : 1));
        plus = BigNumber(v.lowerGapSmaller ? 2 : 1);
    }
    const bool even = v.significand % 2 == 0;
    // The small subtraction keeps a rounding error in log10 from lifting an exact power of ten one
    // too high. An estimate that is too low is raised below: 1.0 starts at k = 0 and ends at 1, as
    // 0.1 * 10^1.
    int k = static_cast<int>(std::ceil(std::log10(approximate) - 1e-10));
    if (k >= 0) {
        s.multiplyByPowerOfTen(k);
    } else {
        // A negative k scales the numerators up instead of dividing s, so everything stays a whole
        // number.
        r.multiplyByPowerOfTen(-k);
        plus.multiplyByPowerOfTen(-k);
        minus.multiplyByPowerOfTen(-k);
    }
    // The estimate of k may be one off either way.
    const auto highReaches = [&](const BigNumber& scaledS) {
        const int c = compareSum(r, plus, scaledS);
        return even ? c >= 0 : c > 0;
    };
    // Afterwards the value plus its upper half gap lies below 1 in units of s, so r < s and no
    // digit can exceed 9.
    while (highReaches(s)) {
        s.multiply(10);
        ++k;
    }
    // Lowers k while ten times the upper bound still falls short of s, which would otherwise
    // produce leading zeros.
    for (;;) {
        BigNumber tenHigh = r;
        tenHigh.add(plus);
        tenHigh.multiply(10);
        const int c = compare(tenHigh, s);
        if (even ? c >= 0 : c > 0) break;
        r.multiply(10);
        plus.multiply(10);
        minus.multiply(10);
        --k;
    }
    point = k;

    std::string digits;
    for (;;) {
        // The half gaps grow with the remainder, so they stay in the units of the digit being
        // made.
        r.multiply(10);
        plus.multiply(10);
        minus.multiply(10);
        int digit = 0;
        while (compare(r, s) >= 0) {
            r.subtract(s);
            ++digit;
        }
        // nearLow means that the digits so far already read back as the value; nearHigh means that
        // they do with the last digit raised by one. Until one of them holds, another digit is
        // needed.
        const int low = compare(r, minus);
        const bool nearLow = even ? low <= 0 : low < 0;
        const bool nearHigh = highReaches(s);
        if (!nearLow && !nearHigh) {
            digits += static_cast<char>('0' + digit);
            continue;
        }
        bool up = nearHigh;
        if (nearLow && nearHigh) {
            BigNumber twice = r;
            twice.shiftLeft(1);
            // Both candidates read back, so the remainder is compared with one half. On an exact
            // half, 3 goes up to 4 and 4 stays.
            const int c = compare(twice, s);
            up = c > 0 || (c == 0 && digit % 2 == 1);
        }
        // A raised 9 becomes the character after '9', which the carry loop below looks for.
        digits += static_cast<char>('0' + digit + (up ? 1 : 0));
        break;
    }
    // A rounded-up 9 carries into the digits before it.
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] <= '9') break;
        digits[i] = '0';
        if (i == 0) {
            // If 99 is raised, both digits turn to 0 and a 1 goes in front: 100, with the point
            // one place further right. The trailing zeros are then dropped, leaving 1.
            digits.insert(digits.begin(), '1');
            ++point;
        } else {
            ++digits[i - 1];
        }
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return digits;
}

// Gives all digits of the whole number instead of padding the shortest ones with zeros: the float
// 2^27 has the shortest digits 13421773 but is written 134217728, not 134217730. The value must be
// whole and positive.
std::string exactWhole(const Binary& v) {
    // A whole value: below 2^64, its significand's low bits past the point are zeros.
    BigNumber n(v.exponent >= 0 ? v.significand : v.significand >> -v.exponent);
    if (v.exponent > 0) n.shiftLeft(v.exponent);
    std::string text;
    while (!n.isZero()) text += static_cast<char>('0' + n.divide(10));
    // Dividing by ten yields the last digit first.
    std::reverse(text.begin(), text.end());
    return text.empty() ? "0" : text;
}

template <class Floating>
void appendFloating(std::string& out, Floating value) {
    // Tests the sign bit rather than value < 0, so negative zero is written as -0 and reads back
    // with its sign.
    if (std::signbit(value)) out += '-';
    if (std::isnan(value)) {
        out += "nan";
        return;
    }
    if (std::isinf(value)) {
        out += "inf";
        return;
    }
    if (value == 0) {
        out += '0';
        return;
    }
    const Binary binary = decompose(std::fabs(value));
    int point = 0;
    const std::string digits = shortestDigits(binary, point, std::fabs(static_cast<double>(value)));
    const int n = static_cast<int>(digits.size());
    // Scientific form has one digit before the dot, whereas point counts from 0.DIGITS.
    const int exponent = point - 1;
    const int exponentDigits = std::abs(exponent) >= 100 ? 3 : 2;
    const int scientificLength = n + (n > 1 ? 1 : 0) + 2 + exponentDigits;
    // The cases are a whole number, a dot among the digits, and "0." with -point zeros. Ties go to
    // plain: 0.001 takes 5 characters either way and stays plain, while 0.0001 would take 6 and
    // becomes 1e-04.
    const int plainLength = point >= n ? point : point > 0 ? n + 1 : n + 2 - point;
    if (plainLength <= scientificLength) {
        if (point >= n) {
            out += exactWhole(binary);
        } else if (point > 0) {
            out.append(digits, 0, static_cast<std::size_t>(point));
            out += '.';
            out.append(digits, static_cast<std::size_t>(point));
        } else {
            out += "0.";
            out.append(static_cast<std::size_t>(-point), '0');
            out += digits;
        }
        return;
    }
    out += digits[0];
    if (n > 1) {
        out += '.';
        out.append(digits, 1);
    }
    out += exponent < 0 ? "e-" : "e+";
    const std::string e = std::to_string(std::abs(exponent));
    // Pads the exponent to two digits, as exponentDigits assumed when the lengths were compared.
    if (e.size() < 2) out += '0';
    out += e;
}

// word must be in lower case; setting bit 0x20 lowers the letters of text.
bool equalsIgnoringCase(std::string_view text, std::string_view word) {
    return text.size() == word.size() &&
           std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) { return (a | 0x20) == b; });
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// True when text is a decimal number of the form read (no sign); tells whether a digit is not zero.
bool isDecimal(std::string_view text, bool& nonZero) {
    // Digits may stand on either side of the dot, so "5." and ".5" pass while "." and "1e" fail.
    // Exponent digits do not count towards nonZero.
    std::size_t i = 0, mantissaDigits = 0;
    nonZero = false;
    for (; i < text.size() && isDigit(text[i]); ++i, ++mantissaDigits) nonZero |= text[i] != '0';
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && isDigit(text[i]); ++i, ++mantissaDigits) nonZero |= text[i] != '0';
    if (mantissaDigits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        const std::size_t start = i;
        while (i < text.size() && isDigit(text[i])) ++i;
        if (i == start) return false;
    }
    return i == text.size();
}

// The C library's reading in the C locale, whatever locale the process has chosen.
template <class Floating>
Floating readInCLocale(const char* text) {
    // Made once, on the first call, and kept for the life of the process. uselocale switches the
    // calling thread alone, so other threads keep their locale.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const locale_t previous = c != static_cast<locale_t>(nullptr) ? uselocale(c) : static_cast<locale_t>(nullptr);
    Floating value;
    // strtof rounds straight to float; going through a double could round twice.
    if constexpr (sizeof(Floating) == 4)
        value = std::strtof(text, nullptr);
    else
        value = std::strtod(text, nullptr);
    if (previous != static_cast<locale_t>(nullptr)) uselocale(previous);
    return value;
}

template <class Floating>
std::optional<Floating> parseFloating(std::string_view text) {
    // Just a minus is taken off here; a leading plus or space makes the later checks fail,
    // although strtod would accept it.
    const bool negative = !text.empty() && text.front() == '-';
    std::string_view body = negative ? text.substr(1) : text;
    const auto sign = [negative](Floating v) { return negative ? -v : v; };
    if (equalsIgnoringCase(body, "inf") || equalsIgnoringCase(body, "infinity"))
        return sign(std::numeric_limits<Floating>::infinity());
    if (body.size() >= 3 && equalsIgnoringCase(body.substr(0, 3), "nan")) {
        std::string_view rest = body.substr(3);
        if (!rest.empty()) {
            // A lone "(" fails too, since its last character is not ")", so at least two
            // characters remain for the substr below. The text in the brackets is checked but does
            // not affect the result.
            if (rest.front() != '(' || rest.back() != ')') return std::nullopt;
            for (const char c : rest.substr(1, rest.size() - 2))
                if (!isDigit(c) && !((c | 0x20) >= 'a' && (c | 0x20) <= 'z') && c != '_') return std::nullopt;
        }
        return sign(std::numeric_limits<Floating>::quiet_NaN());
    }
    bool nonZero = false;
    if (!isDecimal(body, nonZero)) return std::nullopt;
    // A string_view need not end in a null character, which the C functions rely on.
    const std::string terminated(body);
    const Floating value = readInCLocale<Floating>(terminated.c_str());
    // Refuses overflow and underflow: "1e999" reads as infinity and "1e-999" as zero despite its
    // non-zero digit. "0e999" is a true zero and passes.
    if (std::isinf(value) || (value == 0 && nonZero)) return std::nullopt;
    return sign(value);
}

}  // namespace

void appendNumber(std::string& out, float value) { appendFloating(out, value); }
void appendNumber(std::string& out, double value) { appendFloating(out, value); }

std::string numberText(float value) {
    std::string text;
    appendFloating(text, value);
    return text;
}

std::string numberText(double value) {
    std::string text;
    appendFloating(text, value);
    return text;
}

// The range is that of the requested type, so "1e300" is refused here and accepted by parseDouble.
std::optional<float> parseFloat(std::string_view text) { return parseFloating<float>(text); }
std::optional<double> parseDouble(std::string_view text) { return parseFloating<double>(text); }

}  // namespace engine
