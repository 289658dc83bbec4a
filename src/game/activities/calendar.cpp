/*
 * Finds the holiday label of a date in a table of month and day ranges that repeats every year,
 * and reads the sign-in bonus back out of that label. The label text is the link between the two
 * functions, so rewording a label can change what the day pays.
 */
#include "game/activities/calendar.h"

#include "engine/containers.h"
#include "engine/strings.h"

namespace biluo {
namespace {

struct Holiday {
  int month, firstDay, lastDay;
  const char* label;
};

// The lunar feasts, too, keep one date in every year.
constexpr Holiday kHolidays[] = {
    {1, 1, 1, "元旦六倍"},         {1, 20, 20, "腊八三倍"},   {1, 25, 25, "小年六倍"},
    {1, 31, 31, "除夕六倍"},       {2, 1, 6, "春节三倍"},     {2, 15, 15, "元宵三倍"},
    {3, 8, 8, "妇女节三倍"},       {3, 12, 12, "植树节三倍"}, {3, 15, 15, "消费者权益日三倍"},
    {4, 1, 1, "愚人节三倍"},       {4, 3, 5, "清明节三倍"},   {4, 22, 22, "地球日三倍"},
    {5, 1, 5, "劳动节三倍"},       {5, 8, 8, "母亲节三倍"},   {5, 18, 23, "碧落五周年"},
    {6, 1, 1, "儿童节三倍"},       {6, 3, 5, "端午节三倍"},   {6, 19, 19, "父亲节三倍"},
    {6, 23, 23, "奥林匹克日三倍"}, {7, 1, 1, "建党节三倍"},   {8, 1, 1, "建军节三倍"},
    {8, 4, 4, "七夕节三倍"},       {8, 12, 12, "中元节三倍"}, {9, 3, 3, "抗战胜利日三倍"},
    {9, 10, 10, "教师节三倍"},     {9, 11, 12, "中秋节三倍"}, {10, 1, 7, "国庆节三倍"},
    {10, 14, 14, "重阳节三倍"},    {11, 8, 8, "下元节三倍"},  {11, 17, 17, "学生日三倍"},
    {11, 25, 25, "感恩节三倍"},    {12, 1, 1, "艾滋病日三倍"}};

}  // namespace

// Both ends of a range count, so 春节 runs from February 1 through February 6. A row holds one
// month, so a feast that crossed into the next month would need two rows.
std::string HolidayOf(DateTime day) {
  const Holiday* holiday = FindIf(kHolidays, [day](const Holiday& entry) {
    return entry.month == day.Month() && day.Day() >= entry.firstDay && day.Day() <= entry.lastDay;
  });
  return holiday ? holiday->label : "";
}

// "元旦六倍" gives 6, while "碧落五周年" holds neither character and gives 0. A label with both would give
// 3, because 三 is tested first.
int HolidayBonus(std::string_view holiday) { return Contains(holiday, "三") ? 3 : Contains(holiday, "六") ? 6 : 0; }

}  // namespace biluo
