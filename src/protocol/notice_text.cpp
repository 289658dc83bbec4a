/*
 * Reads values out of the notice by splitting its text anew at each call and picking a part by the
 * enum's number, counted from 0.
 */
#include "protocol/notice_text.h"

#include "engine/containers.h"
#include "engine/strings.h"

namespace biluo {
namespace {

std::optional<std::string> Pick(std::string_view text, std::string_view mark, auto position) {
  const std::vector<std::string> parts = Split(text, mark);
  const int index = static_cast<int>(position);
  if (!HasIndex(parts, index)) return std::nullopt;
  return parts[index];
}

}  // namespace

std::optional<std::string> NoticeText::Get(Section section) const { return Pick(text_, kSectionMark, section); }

std::optional<std::string> NoticeText::Get(Field field) const {
  // Fields are cut from the main section alone, so a field mark in a later section shifts nothing.
  return Pick(Get(Section::Main).value_or(""), kFieldMark, field);
}

std::optional<std::string> NoticeText::Get(Piece piece) const { return Pick(text_, kPieceMark, piece); }

std::optional<int> NoticeText::HighestArea() const { return ParseInt(Get(Field::HighestArea).value_or("")); }

bool NoticeText::Festival() const { return Get(Section::Festival) == kFestivalOn; }

std::optional<std::string> NoticeText::HallOfFame(int area) const {
  if (area >= 1 && area <= 22) return Get(Piece::EarlyHall);
  // Area 25 reads the middle hall; 28 and up, but also 0 and below, read the late one.
  return Get(area >= 23 && area <= 27 ? Piece::MiddleHall : Piece::LateHall);
}

std::optional<float> VersionNumber(std::string_view version) { return ParseFloat(Replace(version, ".", "")); }

}  // namespace biluo
