// Reading and setting the game's state behind the screens' back.
#include "drive/headless_game.h"
#include "engine/containers.h"
#include "engine/json.h"
#include "engine/strings.h"
#include "game/core/current_player.h"
#include "game/core/item_factory.h"
#include "game/core/records/player.h"
#include "game/core/records/record_json.h"
#include "game/items/knapsack.h"

namespace biluo {
namespace {

json::Value& FieldAt(json::Value& player, const std::string& path) {
  json::Value* value = &player;
  for (const std::string& step : Split(path, ".")) {
    const int index = ParseInt(step).value_or(-1);
    const bool element = value->type == json::Value::Type::Array && HasIndex(value->children, index);
    value = element ? &value->children[index] : const_cast<json::Value*>(value->Find(step));
    if (!value) throw std::runtime_error(Cat("the player has no field \"", path, "\""));
  }
  return *value;
}

std::string JsonText(const json::Value& value) {
  json::Writer out;
  out.Write(value);
  return out.Take();
}

}  // namespace

std::string HeadlessGame::Get(const std::string& field) const {
  json::Value player = json::Parse(PlayerToJson(CurrentPlayer()));
  return JsonText(FieldAt(player, field));
}

void HeadlessGame::Give(const std::string& name, int64_t count) {
  if (!Bag().Give({NewItem(name), count})) throw std::runtime_error(Cat("the bag does not take \"", name, "\""));
}

int64_t HeadlessGame::Count(const std::string& name) const { return Bag().Count(name); }

void HeadlessGame::Set(const std::string& field, const std::string& json) {
  json::Value player = json::Parse(PlayerToJson(CurrentPlayer()));
  json::Value& target = FieldAt(player, field);
  json::Value replacement = json::Parse(json);
  replacement.key = target.key;
  target = std::move(replacement);

  // Only the member that changed is read back, so that the others keep what a save does not hold.
  const std::string member = Split(field, ".").front();
  std::erase_if(player.children, [&](const json::Value& other) { return other.key != member; });
  ReadPlayerJson(JsonText(player), CurrentPlayer());
  // The worn pieces are saved as the bag's are, from what it was told changed.
  if (member == "equipmentlist") {
    for (const Equipment& piece : CurrentPlayer().equipmentlist) Bag().NoteChange(piece);
  }
}

}  // namespace biluo
