// The saved records as JSON. Use these instead of ToJson and FromJson, which are slow to compile for large records.
// Reading throws json::Error.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace biluo {

struct Equipment;
struct Item;
struct Player;

std::string PlayerToJson(const Player& player);
// Overwrites the fields that the text holds, then repairs the player.
void ReadPlayerJson(std::string_view text, Player& player);
// The same for a whole saved player, which throws json::Error when the text lacks what every player has: `null`,
// `{}` or a player without its equipment list decode, but are damage.
void ReadSavedPlayerJson(std::string_view text, Player& player);

// These hold no "#", which divides the entries of a saved list: it is written as an escape.
inline constexpr char kListTerminator[] = "#";
std::string EquipmentToJson(const Equipment& piece);
std::string ItemToJson(const Item& item);
// A saved list: each entry's text as above, followed by "#". It is handed to `take` in pieces of a few kilobytes.
using TextSink = std::function<void(std::string_view)>;
void WriteEquipmentList(const std::vector<std::shared_ptr<Equipment>>& pieces, const TextSink& take);
void WriteItemList(const std::vector<std::shared_ptr<Item>>& items, const TextSink& take);
// A saved list in runs of entries, one after another: `run(versions, text)` gets a run's versions, a number for each
// of its entries that stands for that entry's text and is never given to another, and `text(out)`, which writes the
// run's text at the end of `out`. It returns the run's text as it keeps it, or null. `again(versions, place, kept,
// text)` gets a run that the last write handed at `place` among its runs, and for which it got `kept`: the same
// entries, as they were.
using RunText = std::function<void(std::string&)>;
struct RunSink {
  std::function<std::shared_ptr<const std::string>(std::span<const uint64_t> versions, const RunText& text)> run;
  std::function<std::shared_ptr<const std::string>(std::span<const uint64_t> versions, size_t place,
                                                   const std::shared_ptr<const std::string>& kept, const RunText& text)>
      again;
};
// What the owner of the saved lists knows changed since the last write, by address: the stacks of the bag, and the
// pieces of the bag or worn. An entry that was written and is not among them is as it was then.
struct ListChanges {
  std::vector<const Item*> stacks;
  std::vector<const Equipment*> pieces;
};
// The same lists written again and again, as the save writes them: an entry that is as it was the last time keeps its
// text and its version, so that only the entries that changed are encoded. An entry is known by its address and
// compared field by field, so a change to any field of any record is seen. Runs end after entries picked by their
// addresses, so that a change to an entry changes only its run. An entry's text is kept in the run that `take` keeps.
// Given the entries that changed, one written before that is not among them keeps its text without being compared;
// and where the list holds the entries that it held the last time, in the same order, the runs without a changed
// entry are handed again without being read.
class SavedListWriter {
 public:
  SavedListWriter();
  SavedListWriter(const SavedListWriter&) = delete;
  SavedListWriter& operator=(const SavedListWriter&) = delete;
  ~SavedListWriter();

  void WriteEquipmentList(const std::vector<std::shared_ptr<Equipment>>& pieces, const RunSink& take,
                          const std::vector<const Equipment*>* changed = nullptr);
  void WriteItemList(const std::vector<std::shared_ptr<Item>>& items, const RunSink& take,
                     const std::vector<const Item*>* changed = nullptr);

 private:
  struct Texts;
  std::unique_ptr<Texts> texts_;
};

// The player written again and again, as the save writes it: a field that holds a record or a list, and is as it was
// the last time, keeps its text, so that only what changed is written. Fields are compared as the lists' entries are,
// through the lists that write them, so a change made anywhere is seen. The text is PlayerToJson's.
class SavedPlayerWriter {
 public:
  SavedPlayerWriter();
  SavedPlayerWriter(const SavedPlayerWriter&) = delete;
  SavedPlayerWriter& operator=(const SavedPlayerWriter&) = delete;
  ~SavedPlayerWriter();

  // Valid until the next write. With `changedPieces`, the worn pieces, written before and none of them among those,
  // keep their text without being compared.
  std::string_view Write(const Player& player, const std::vector<const Equipment*>* changedPieces = nullptr);
  // Where the last write's text holds values that are short and differ from what the write before wrote for them, as
  // (offset, length), in order and apart: such as a count that changes in every save. Nothing after the first write,
  // or where many changed. What is written anew each time and cannot be compared, or is long, is not among them.
  std::span<const std::pair<size_t, size_t>> Changed() const;

 private:
  struct Fields;
  std::unique_ptr<Fields> fields_;
};

// Whether a stack or a piece said to be unchanged is compared all the same, and found changed, throws: for tests,
// which then fail where a rule changed an entry without the bag's knowing, whose save would keep the old text.
void CheckEntriesSaidUnchanged(bool check);

Equipment EquipmentFromJson(std::string_view text);
Item ItemFromJson(std::string_view text);

}  // namespace biluo
