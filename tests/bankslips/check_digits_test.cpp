/*
 * Checks the check-digit functions against digits worked out by hand. They are free functions over
 * digit strings, so the tests share no state and can run in any order. Most of the chosen inputs
 * sit at remainders 0 and 1 of modulo 11, where 11 minus the remainder is not a single digit and
 * the variants part ways.
 */
#include "bankslips/BoletoError.h"
#include "bankslips/CheckDigits.h"

#include <gtest/gtest.h>

using namespace kw::boleto;

TEST(Modulo10, KnownDigits) {
    EXPECT_EQ(Modulo10("9"), 1);    // 18 counts 1 + 8
    EXPECT_EQ(Modulo10("123"), 0);
    EXPECT_EQ(Modulo10("0"), 0);
    EXPECT_EQ(Modulo10("261533"), 4);  // 6 + 3 + (1+0) + 1 + (1+2) + 2 = 16
}

TEST(Modulo11, DigitsOfTheBankCodes) {
    // 7*2 + 3*3 + 2*4 = 31; 31 mod 11 = 9, and 11 - 9 = 2.
    EXPECT_EQ(Modulo11("237", 9), 2);
    EXPECT_EQ(Modulo11("001", 9), 9);
    EXPECT_EQ(Modulo11("104", 9), 0);
    EXPECT_EQ(Modulo11("341", 9), 7);
}

TEST(Modulo11, WeightsCycleBackToTwoAfterTheBase) {
    // "1111111111" with base 7: weights from the right 2..7,2..5 -> 27+14 = 41; 41 mod 11 = 8.
    EXPECT_EQ(Modulo11("1111111111", 7, true), 8);
    // The same sum of 41 as above, but without the flag the result is 11 - 8 instead of the bare
    // remainder 8.
    EXPECT_EQ(Modulo11("1111111111", 7), 3);
    EXPECT_EQ(Modulo11("0", 9), 0);   // 11 - 0 = 11 -> 0
    EXPECT_EQ(Modulo11("6", 9), 0);   // 12 mod 11 = 1, 11 - 1 = 10 -> 0
    EXPECT_EQ(Modulo11("5", 9), 1);  // 10 mod 11 = 10, 11 - 10
}

TEST(Modulo11Safra, SwapsTheDigitsOfRemaindersZeroAndOne) {
    EXPECT_EQ(Modulo11Safra("0", 9), 1);   // r = 0
    EXPECT_EQ(Modulo11Safra("6", 9), 0);   // 12 mod 11 = 1
    EXPECT_EQ(Modulo11Safra("2", 9), 7);   // 4 -> 11 - 4
    EXPECT_EQ(Modulo11Safra("6", 9, true), 1);
}

TEST(Modulo11Simples, GivesTheBase9Digit) {
    for (const char* s : {"0", "6", "12345678901", "99999999999", "00000000017"})
        EXPECT_EQ(Modulo11Simples(s), Modulo11(s, 9)) << s;
}

TEST(Modulo10Pesos1973, WeighsFromTheLeftAndRefusesMoreThan21Digits) {
    EXPECT_EQ(Modulo10Pesos1973("1"), 0);      // the first digit weighs 0
    EXPECT_EQ(Modulo10Pesos1973("11111"), 0);  // 0+1+9+7+3 = 20
    // 1*0 + 2*1 = 2: the digit is the sum modulo 10 itself, not its complement to 10.
    EXPECT_EQ(Modulo10Pesos1973("12"), 2);
    EXPECT_THROW(Modulo10Pesos1973(QString(22, u'1')), BoletoError);
}

TEST(Asbace, SecondDigitNeverComesFromRemainderOne) {
    // For every first digit the routine must end with a remainder other than 1.
    for (int first = 0; first <= 9; ++first) {
        int d1 = first;
        // d1 is read again below, so the check uses the first digit as the call leaves it.
        const int d2 = Modulo11ASBACE("1234567890123456789012", d1);
        EXPECT_NE(Modulo11(QStringLiteral("1234567890123456789012") + QString::number(d1), 7, true), 1);
        EXPECT_GE(d2, 0);
        EXPECT_LE(d2, 9);
    }
}

TEST(CheckDigits, NonDigitRaisesTheConversionError) {
    EXPECT_THROW(Modulo10("12A"), BoletoError);
    EXPECT_THROW(Modulo11("1 2", 9), BoletoError);
    EXPECT_THROW(Modulo11Safra("x", 9), BoletoError);
}
