/*
 * Turns a notice draft into the marked text that is stored for an area, and back. Writing
 * validates the draft, joins its parts at fixed positions, and packs the text twice: compressed
 * inside a PGSave, whose JSON is compressed again into the stored document. Reading undoes these
 * steps in reverse, so a change to the layout has to be made on both sides.
 */
#include "backend/notice_draft.h"

#include "engine/containers.h"
#include "engine/strings.h"
#include "protocol/accounts.h"
#include "protocol/encryption_code.h"
#include "protocol/notice_text.h"

namespace biluo {
namespace {

using Field = NoticeText::Field;
using Piece = NoticeText::Piece;
using Section = NoticeText::Section;

constexpr std::string_view kListMark = "+";

void Validate(const NoticeDraft& draft) {
  // One search of the draft's JSON covers every text in it, since a mark inside a value would
  // shift all the positions after it.
  const std::string everything = ToJson(draft);
  for (const std::string_view mark : {NoticeText::kSectionMark, NoticeText::kFieldMark, NoticeText::kPieceMark}) {
    if (Contains(everything, mark)) throw std::invalid_argument(Cat("a notice cannot contain \"", mark, "\""));
  }
  // Only these two lists are joined with "+", so other texts, such as a link, may contain it.
  if (Contains(ToJson(draft.hallOfFame) + ToJson(draft.areaNotes), kListMark)) {
    throw std::invalid_argument("the hall of fame and the area notes cannot contain \"+\"");
  }
  if (!VersionNumber(draft.latestVersion)) throw std::invalid_argument("\"latestVersion\" is not a version");
  // "a-b" has one dash and is refused; "a-b-c" has two and passes, as does a name with further
  // dashes.
  const auto incomplete = [](const std::string& seat) { return CountOf(seat, "-") < 2; };
  if (SizeOf(draft.hallOfFame) < kHallOfFameSeats || FindIf(draft.hallOfFame, incomplete)) {
    throw std::invalid_argument(Cat("\"hallOfFame\" needs ", kHallOfFameSeats, " entries of title-words-name"));
  }
}

// Each list ends with its own mark, so that its last element does not run on into the next list.
std::string Compose(const NoticeDraft& draft) {
  const std::string main = Join({draft.blocks[0], Cat(draft.highestArea), draft.guildFightTime, draft.blocks[1],
                                 draft.blocks[2], draft.blocks[3], ""},
                                NoticeText::kFieldMark);
  // A section without a value is left empty, not dropped, so that those after it keep their
  // positions.
  const std::string sections = Join({main, draft.groupNumber, draft.groupLink, draft.guildMasters, draft.activitySwitch,
                                     draft.newYear ? std::string(NoticeText::kFestivalOn) : "", ""},
                                    NoticeText::kSectionMark);
  // The game picks one of three halls by the player's area; a notice serves one area, so all three are alike.
  const std::string hall = Join(draft.hallOfFame, kListMark);
  // The mark goes before each note: "a" and "b" become "+a+b", and no notes give an empty text.
  std::string notes;
  for (const std::string& note : draft.areaNotes) notes += Cat(kListMark, note);
  return Join({sections, hall, draft.updateLink, "", hall, hall, notes}, NoticeText::kPieceMark);
}

}  // namespace

std::optional<NoticeDraft> ReadNotice(Store& store, int area) {
  const auto stored = store.ReadDocument(kNoticeAccount, area);
  if (!stored) return std::nullopt;
  const auto json = EncryptionCode::TryDecompressString(stored->playerData1);
  // An outer layer that cannot be unpacked or parsed means no notice, while an inner text that
  // cannot be unpacked is read as empty.
  const auto document = TryFromJson<PGSave>(json.value_or(""));
  if (!document) return std::nullopt;

  const NoticeText text(EncryptionCode::TryDecompressString(document->playerData1).value_or(""));
  const auto get = [&text](auto position) { return text.Get(position).value_or(""); };
  // "+a+b" splits into "", "a" and "b"; the empty first element is skipped below, which needs
  // Split to return at least one.
  const std::vector<std::string> notes = Split(get(Piece::AreaNotes), kListMark);
  return NoticeDraft{
      .blocks = {get(Field::FirstBlock), get(Field::SecondBlock), get(Field::ThirdBlock), get(Field::FourthBlock)},
      .latestVersion = document->playerData2,
      .updateLink = get(Piece::UpdateLink),
      .groupNumber = get(Section::GroupNumber),
      .groupLink = get(Section::GroupLink),
      .guildFightTime = get(Field::GuildFightTime),
      .guildMasters = get(Section::GuildMasters),
      .activitySwitch = get(Section::ActivitySwitch),
      .newYear = text.Festival(),
      .hallOfFame = Split(text.HallOfFame(area).value_or(""), kListMark),
      .areaNotes = {notes.begin() + 1, notes.end()},
      .highestArea = text.HighestArea().value_or(kFirstArea)};
}

std::optional<NoticeDraft> ReadNoticeToChange(Store& store, int area) {
  // Locked before the read, or another writer's change made between the two would be lost when
  // this draft is written back.
  store.LockDocument(kNoticeAccount, area);
  return ReadNotice(store, area);
}

void WriteNotice(Store& store, int area, const NoticeDraft& draft) {
  // Throws before anything is written, so a refused draft leaves the stored notice as it was.
  Validate(draft);
  const PGSave document{.playerData1 = EncryptionCode::CompressString(Compose(draft)),
                        .playerData2 = draft.latestVersion};
  store.WriteDocument(kNoticeAccount, area, {.playerData1 = EncryptionCode::CompressString(ToJson(document))});
}

}  // namespace biluo
