// The player's extension record: pets, immortal-realm progress, claims, and how many of some items were ever obtained.
#pragma once

#include <string>
#include <vector>

#include "engine/record.h"
#include "game/core/records/pet_records.h"
#include "game/core/records/skill.h"

namespace biluo {

struct MMOrpg {
  RECORD(MMOrpg);
  FIELD(int, ajms);              // 攻击秘术 used
  FIELD(int, setLQ);             // spirit stones spent in the shop, negative
  FIELD(int, allLS);             // spirit stones from realm sweeps
  FIELD(std::string, nickList);  // former nicknames, each followed by "^"
  FIELD(int, buffd);             // unused
  FIELD(int, soarState);         // 1 while in the immortal realm
  FIELD(int, xxs);               // obtained: 玄星石
  FIELD(int, jbsd);              // obtained: 极冰石胆
  FIELD(int, longWenHJ);         // obtained: 龙纹黑金
  FIELD(int, zhuQueBZ);          // obtained: 朱雀宝珠
  FIELD(int, shenQiSP);          // obtained: 神器の碎片
  FIELD(int, shenJiBsjh);        // obtained: 神级宝石精华
  FIELD(int, fuBenKa);           // obtained: 副本重置卡
  FIELD(int, miJingKa);          // obtained: 秘境刷新卡
  FIELD(int, bOSSKa);            // obtained: BOSS刷新卡
  FIELD(int, xinFaZhiSheng);     // obtained: 心法直升卷
  FIELD(int, yiWanYB);           // obtained: 10000元宝
  FIELD(int, qingJiao);          // obtained: 青椒肉丝
  FIELD(int, yuXiang);           // obtained: 鱼香肉丝
  FIELD(int, chaoFan);           // obtained: 蛋炒饭
  FIELD(int, gaLi);              // obtained: 咖喱饭
  FIELD(int, shenHaoLB);         // obtained: 神壕礼包
  FIELD(int, fBLV);              // copy of the artifact's grade
  FIELD(int, baBSJH);            // obtained: 霸级宝石精华
  FIELD(int, xuBSJH);            // obtained: 虚级宝石精华
  FIELD(int, chaoTuoBSJH);       // obtained: 超脱级宝石精华
  FIELD(int, tianLingDan);       // obtained: 天灵丹
  FIELD(float, maxExp, 1);       // factor of the experience cap
  FIELD(PetInfo, petinfo);
  FIELD(LianTiList, LT, NewLianTiList());  // body tempering
  FIELD(Kennel1, kenl);
  FIELD(int, nVa);  // with `nbv`, 6 once a partner correction has run
  FIELD(int, nbv);
  FIELD(int, nC);                     // unused
  FIELD(int, nD);                     // unused
  FIELD(int, nE);                     // unused
  FIELD(int, nF);                     // unused
  FIELD(std::vector<int>, normalLV);  // cleared realm stages
  FIELD(std::vector<int>, copy1);     // cleared floors of the six realm dungeons
  FIELD(std::vector<int>, copy2);
  FIELD(std::vector<int>, copy3);
  FIELD(std::vector<int>, copy4);
  FIELD(std::vector<int>, copy5);
  FIELD(std::vector<int>, copy6);
  FIELD(std::vector<int>, Fam);              // cleared secret stages of the realm
  FIELD(std::vector<int>, boss);             // defeated realm bosses
  FIELD(bool, clear, true);                  // today's realm sweep is available
  FIELD(int, jinmai);                        // meridian stages completed, 0 to 10
  FIELD(int, vipscore);                      // unused
  FIELD(int, oldID);                         // unused
  FIELD(int, oldVV);                         // unused
  FIELD(int, vvN);                           // unused
  FIELD(int, lv1, 21);                       // purchases left: 落葵
  FIELD(int, lv2, 21);                       // 佩兰
  FIELD(int, lv3, 21);                       // 风藤
  FIELD(int, lv4, 21);                       // 蝉衣
  FIELD(int, lv5, 21);                       // 莲心
  FIELD(int, lvv6, 1029);                    // shop stock: 淡竹
  FIELD(int, lvv7, 1029);                    // 风茄
  FIELD(int, lvv8, 1029);                    // 茱萸
  FIELD(int, lvv9, 1029);                    // 龙葵
  FIELD(int, lvv10, 1029);                   // unused
  FIELD(int, gj98, 5);                       // shop stock: 攻击秘术
  FIELD(bool, cly);                          // today's dream sweep is used
  FIELD(int, HJcount, 70);                   // dream sweeps left today
  FIELD(std::vector<std::string>, hotNick);  // names of the favourite stacks
  FIELD(int, uHH);                           // unused
  FIELD(std::vector<int>, uhhL);             // numbers drawn ahead for dusk packs
  FIELD(std::vector<Skill>, skillList);      // realm skills learned
  FIELD(std::vector<Skill>, alreadySkill);   // the five in use; empty until the first start-up
  FIELD(int, vTip, 3);                       // showings left of the recharge notice
  FIELD(int, lb1, 20);                       // uses left: 力量の本源
  FIELD(int, lb2, 20);                       // 生命の本源
  FIELD(int, lb3, 20);                       // 身法の本源
  FIELD(int, lb4, 20);                       // 耐力の本源
  FIELD(std::vector<int>, vvn);              // special VIP rewards still open
  FIELD(int, vvl);                           // special VIP rewards taken
  FIELD(int, soarCount, 30);                 // rounds of a realm fight
  FIELD(int, HJRound, 30);                   // rounds of a dream fight
  FIELD(int, HJBC);                          // 玄灵丹 bought
  FIELD(int, strgem);                        // unused
  FIELD(int, hsCount);                       // unused
  FIELD(int, GWL1);                          // guild power today
  FIELD(int, AGWL1);                         // guild power this month
  FIELD(int, YB1);                           // welfare packs bought this month
  FIELD(int, YB2);
  FIELD(int, YB3);
  FIELD(int, YB4);
  FIELD(int, YB5);
  FIELD(int, YB6);
  FIELD(int, LJ0);  // recharge tiers claimed this month
  FIELD(int, LJ1);
  FIELD(int, LJ2);
  FIELD(int, LJ3);
  FIELD(int, LJ4);
  FIELD(int, LJ5);
  FIELD(int, LJ6);
  FIELD(int, LJ7);
  FIELD(int, LJ8);
  FIELD(int, LJALL);  // how many of them
  FIELD(int, Crmb);   // recharged this month
  FIELD(int, Armb);   // recharged in all
  FIELD(int, GDay);   // today's guild activity is claimed
  FIELD(int, HN1);    // tiger-year tiers owned
  FIELD(int, HN2);
  FIELD(int, HN3);
  FIELD(int, TN1);  // rabbit-year tiers owned
  FIELD(int, TN2);
  FIELD(int, TN3);
  FIELD(int, TN4);
  FIELD(int, TN5);
  FIELD(int, TN6);
  FIELD(int, TN7);
  FIELD(int, LJ0CC);            // unused
  FIELD(int, LJ6CC);            // unused
  FIELD(int, LJ8CC);            // unused
  FIELD(std::string, GActive);  // claim keys of the long guild activity
  FIELD(int, reward, 100);      // unused
};

}  // namespace biluo
