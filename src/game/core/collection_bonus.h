// What the bonus collections are worth.
#pragma once

namespace biluo {

struct XianJieAtt;

// Factors, from 1.
float GetHolyAtt(const XianJieAtt& owned);
float GetSacraments(const XianJieAtt& owned);
float GetPetHelp(const XianJieAtt& owned);
float GetFireInfinite(const XianJieAtt& owned);
// A fraction, from 0.
float GetSzZhuling(const XianJieAtt& owned);

}  // namespace biluo
