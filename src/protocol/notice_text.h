// The operator's notice: one text that is divided in three ways at once.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace biluo {

class NoticeText {
 public:
  static constexpr std::string_view kSectionMark = "￥";
  static constexpr std::string_view kFieldMark = "^";
  static constexpr std::string_view kPieceMark = "(";
  static constexpr std::string_view kFestivalOn = "1";

  // Of the whole text. Festival was added last, so that games that know only the others read them where they were.
  enum class Section { Main, GroupNumber, GroupLink, GuildMasters, ActivitySwitch, Festival };
  // Of the main section.
  enum class Field { FirstBlock, HighestArea, GuildFightTime, SecondBlock, ThirdBlock, FourthBlock };
  // Of the whole text again.
  enum class Piece { EarlyHall = 1, UpdateLink = 2, MiddleHall = 4, LateHall = 5, AreaNotes = 6 };

  explicit NoticeText(std::string text) : text_(std::move(text)) {}

  // Nothing when the text has too few.
  std::optional<std::string> Get(Section section) const;
  std::optional<std::string> Get(Field field) const;
  std::optional<std::string> Get(Piece piece) const;

  std::optional<int> HighestArea() const;
  // The guild boss's festival mode: on only where the section says so, off in a notice written before it existed.
  bool Festival() const;
  std::optional<std::string> HallOfFame(int area) const;

 private:
  std::string text_;
};

// A version without its dots, as a number: "3.6.10.1" is 36101.
std::optional<float> VersionNumber(std::string_view version);

}  // namespace biluo
