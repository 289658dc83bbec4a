// Amounts with the magnitude units 万 to 秭. All ConvertNum forms drop the sign.
#pragma once

#include <string>

namespace biluo {

std::string ConvertNum2(double number);      // the usual form: "12.3万"
std::string ConvertNum0(double number);      // "12万"
std::string ConvertNum3(double number);      // "12.346万", with fewer decimals from 京 on
std::string ConvertNum3_ALL(double number);  // three decimals for every unit
std::string ConvertNum5(float number);       // five decimals for every unit

// The partner's forms keep the sign: two decimals, and 万 only above a million ("150.00万"); none, 万 above 1e4.
std::string PartnerNum2(double number);
std::string PartnerNum0(double number);

// The whole number up to 1e8, ConvertNum2 above.
std::string NewMethod(float number);
// 0.1234 is "12.34%".
std::string ToPercent(float fraction);

}  // namespace biluo
