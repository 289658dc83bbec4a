/*
 * Reads the game's tables into lookups and record lists, and answers queries on them. Init reads
 * them, or takes over what ReadAhead has read, and then publishes the object that Tables()
 * returns. Small tables become records at once, while monsters are only indexed by a hash of their
 * id and built from their row when asked for. References and pointers handed out belong to the
 * loaded object and end with it.
 */
#include "game/core/load_config.h"

#include "engine/strings.h"
#include "game/core/records/monster.h"

namespace biluo {
namespace {

constexpr TableFormat kPartnerFormat{.rowSeparator = '&', .fieldSeparator = '^'};
constexpr int kFewestMonsterFields = 30;
constexpr float kBossQuality = 4.95f;
constexpr float kGemCategory = 3;
constexpr float kGemValueFactor = 1.00723505f;

// The index and the lookup must both hash through here. Cutting to 32 bits lets different ids
// collide, so a match still has to be checked against the id itself.
uint32_t HashOf(std::string_view id) { return static_cast<uint32_t>(std::hash<std::string_view>()(id)); }

// For tables whose keys must be unique: a repeated key stops the load with an error at its row
// instead of dropping one of the two values.
template <class Value>
void AddOnce(Dictionary<Value>& dictionary, const TableRow& row, const std::string& key, Value value) {
  if (!dictionary.Add(key, std::move(value))) row.Fail(Cat("the key \"", key, "\" is used twice"));
}

// Also writes the value into the description, in place of its placeholder.
float ReadGemValue(const TableRow& row, int column, std::string_view placeholder, std::string& introduce) {
  // A column value of 200 is kept as about 201.447, while the description shows 201.
  const float value = row.Float(column) * kGemValueFactor;
  introduce = Replace(introduce, placeholder, Cat(ToLong(value)));
  return value;
}

// The initializers follow the order of Item's fields, as C++ requires, not that of the columns: 16
// is read before 14 and 15. A new field goes where Item declares it.
Item ReadItem(const TableRow& row) {
  Item item{.id = row.Text(1),
            .nickName = row.Text(2),
            .level = row.Float(3),
            .quality = row.Float(4),
            .introduce = row.Text(5),
            .binding = row.Float(6),
            .maxAdd = row.Float(7),
            .sale = row.Float(8),
            .use = row.Text(9) == "1",
            .getInShop = row.Float(10),
            .yBprice = row.Float(11),
            .MBprice = row.Float(12),
            .price = row.Float(13),
            .typeIntroduce = row.Text(16),
            .bigtype = row.Float(14),
            .madeType = row.Float(15),
            .smalltype = row.Int(18)};
  // Columns 19 and 20 are read for gems alone, and the second effect only for smalltype 2; other
  // items keep the defaults of hole1 and hole2.
  if (item.bigtype == kGemCategory) {
    item.hole1 = ReadGemValue(row, 19, "ef1", item.introduce);
    if (item.smalltype == 2) item.hole2 = ReadGemValue(row, 20, "ef2", item.introduce);
  }
  return item;
}

}  // namespace

LoadConfig& Tables() {
  if (!LoadConfig::instance) throw std::logic_error("the tables are not loaded");
  return *LoadConfig::instance;
}

LoadConfig::~LoadConfig() {
  // A newer object may have been published before this one dies; the test keeps its registration.
  if (instance == this) instance = nullptr;
}

void LoadConfig::Init() {
  // The exchange uses the flag up, so a second Init on the same object reads the tables again.
  if (!std::exchange(readAhead_, false)) ReadTables();
  // Comes after the reading, so that a table that throws leaves the previous object published.
  instance = this;
}

// Leaves `instance` alone: the result is not what Tables() returns until its Init runs. The flag
// is set after the reading, so it marks complete tables only.
std::shared_ptr<LoadConfig> LoadConfig::ReadAhead() {
  auto tables = std::make_shared<LoadConfig>();
  tables->ReadTables();
  tables->readAhead_ = true;
  return tables;
}

void LoadConfig::ReadTables() {
  LoadMonster();
  LoadLeveUp();
  LoadLibrary();
  LoadMap();
  equiplist = Table("A_New_Config/Equipment", kPartnerFormat);
  ratelist = Table("A_New_Config/EquipmentStrengthen", kPartnerFormat);
  explist = Table("A_New_Config/Exp", kPartnerFormat);
  joblist = Table("A_New_Config/JobPanel", kPartnerFormat);
  sectTable = Table("Config/PlayerArt");
  suitTable = Table("Config/Suit");
  artifactTable = Table("Config/Special_Base", {}, RowsIn::File);  // a row when the level changes
  specialPieceTable = Table("Config/Special_Base2");
  equipmentTable = Table("Config/Equipment");
  LoadProp();
}

// Builds an index instead of monsters: one pair of id hash and row number for each row that is
// long enough. GetMonster later reads the full row through it.
void LoadConfig::LoadMonster() {
  monsterTable = Table("Config/MonsterTable", {.headerRows = 3}, RowsIn::File);  // a row when a monster is met
  monsterRows_.clear();
  Dictionary<int> ids;  // to find one used twice
  for (const TableRow& row : monsterTable.Rows()) {
    // FindMonsterRow applies the same limit, so both ways of finding a monster skip the same rows.
    if (row.size() < kFewestMonsterFields) continue;
    std::string id = Trim(row.Text(1));
    // Must come before the next line, which moves the id away.
    monsterRows_.emplace_back(HashOf(id), row.index());
    AddOnce(ids, row, std::move(id), row.index());
  }
  // Orders by hash, then by row; the binary search in GetMonster depends on it.
  std::ranges::sort(monsterRows_);
  monsterRows_.shrink_to_fit();
}

// Keys each row by the text of column 0, which FindLevel matches with the level written as a
// number. The book9 values come from columns 13 and 14, apart from those of the other books.
void LoadConfig::LoadLeveUp() {
  levelup.Clear();
  for (const TableRow& row : Table("Config/LevelUp", {.headerRows = 1}).Rows()) {
    AddOnce(levelup, row, Trim(row.Text(0)),
            {.level = row.Float(1),
             .book135 = row.Float(2),
             .book246 = row.Float(3),
             .book789 = row.Float(4),
             .book9 = row.Float(13),
             .pet = row.Float(5),
             .gold = row.Float(6),
             .book135gold = row.Float(7),
             .book246gold = row.Float(8),
             .book789gold = row.Float(9),
             .book9gold = row.Float(14),
             .intensifyRate = row.Float(10),
             .intensifyGold = row.Float(11),
             .intensifyValue = row.Float(12)});
  }
  levelup.Shrink();
}

void LoadConfig::LoadLibrary() {
  library.Clear();
  itemIdByName_.Clear();
  for (const TableRow& row : Table("Config/BaseProp", {.headerRows = 3}).Rows()) {
    const Item item = ReadItem(row);
    AddOnce(library, row, item.id, item);
    // Names may repeat, unlike ids: the result of Add is ignored, so the first item of a name
    // keeps it.
    itemIdByName_.Add(item.nickName, item.id);
  }
  library.Shrink();
  itemIdByName_.Shrink();
}

// Keeps the stages in the table's order, without a check for repeated ids. A doubled slash in the
// monster list becomes a single one, so "a//b" is stored as "a/b".
void LoadConfig::LoadMap() {
  map.clear();
  for (const TableRow& row : Table("Config/BaseMap", {.headerRows = 2}).Rows()) {
    map.push_back({.id = row.Text(1),
                   .nickName = row.Text(2),
                   .level = row.Float(4),
                   .monsterID = Replace(row.Text(5), "//", "/"),
                   .maptype = row.Int(3),
                   .plant = row.Text(7),
                   .introduce = row.Lines(8),
                   .limitCount = row.Float(9)});
  }
  map.shrink_to_fit();
}

// Keeps the table's order and does not reject a repeated id. Fields and columns run in different
// orders here too, so match them by number when the table changes.
void LoadConfig::LoadProp() {
  itemlist.clear();
  for (const TableRow& row : Table("A_New_Config/Prop", kPartnerFormat).Rows()) {
    itemlist.push_back({.id = row.Text(0),
                        .nick = row.Text(1),
                        .LSprice = row.Int(3),
                        .YBprice = row.Int(4),
                        .MBprice = row.Int(5),
                        .Goldprice = row.Int(6),
                        .useLevel = row.Int(7),
                        .quality = row.Int(8),
                        .bigType = row.Text(10),
                        .smallType = row.Text(11),
                        .use = row.Text(9),
                        .introduce = row.Text(2),
                        .getAccess = row.Text(12),
                        .useMax = row.Int(14),
                        .att = row.Int(13),
                        .shop = row.Int(15)});
  }
  itemlist.shrink_to_fit();
}

namespace {

std::shared_ptr<Monster> MonsterOf(const TableRow& row) {
  // Pairs each plain number column with the field it fills. Text, the sect and derived values are
  // set one by one below.
  static constexpr std::pair<int, float Monster::*> kNumberColumns[] = {
      {3, &Monster::ce},           {4, &Monster::level},
      {5, &Monster::quality},      {8, &Monster::attack},
      {9, &Monster::defence},      {10, &Monster::maxHp},
      {12, &Monster::hitRate},     {13, &Monster::dodge},
      {14, &Monster::crit},        {15, &Monster::critRisistance},
      {16, &Monster::hpReply},     {17, &Monster::luck},
      {28, &Monster::notAttack},   {29, &Monster::gold},
      {30, &Monster::YB},          {31, &Monster::MB},
      {32, &Monster::friendValue}, {34, &Monster::exp}};

  auto built = std::make_shared<Monster>();
  for (const auto& [column, field] : kNumberColumns) (*built).*field = row.Float(column);
  built->id = row.Text(1);
  built->nickName = row.Text(2);
  built->introduce = row.Text(6);
  built->artAttribute = row.Text(7);
  built->critTime = 1.5f;
  // Sects 1 to 6 become the enum values 0 to 5; any other number leaves the default art.
  if (const int sect = row.Int(33); sect >= 1 && sect <= 6) built->art = static_cast<Art>(sect - 1);
  // Needs the quality that the loop above has read.
  built->boss = built->quality >= kBossQuality;
  built->droplist = Split(row.Text(36), "^");
  built->skill = row.Text(37);
  // A new monster starts at full health, so this must follow the reading of maxHp.
  built->hp = built->maxHp;
  return built;
}

}  // namespace

std::optional<TableRow> LoadConfig::FindMonsterRow(const std::function<bool(const TableRow&)>& wanted) const {
  // The length is tested first, so `wanted` can count on columns 0 to 29 being there.
  return monsterTable.FindRow([&](const TableRow& row) { return row.size() >= kFewestMonsterFields && wanted(row); });
}

std::shared_ptr<Monster> LoadConfig::GetMonster(std::string_view id) const {
  const uint32_t hash = HashOf(id);
  // Row 0 makes this the smallest pair with that hash, so the search lands on the first candidate
  // even when several ids share it.
  auto candidate = std::ranges::lower_bound(monsterRows_, std::pair<uint32_t, uint32_t>(hash, 0));
  for (; candidate != monsterRows_.end() && candidate->first == hash; ++candidate) {
    // Reads each candidate's row and compares the real id, which weeds out collisions. The table's
    // id is trimmed but the caller's is not, so " 12" finds nothing.
    if (TableRow row = monsterTable.Row(ToInt(candidate->second)); Trim(row.Text(1)) == id) return MonsterOf(row);
  }
  return nullptr;
}

// Level 12 is looked up as "12"; a level without a row gives null.
const LevelUp* LoadConfig::FindLevel(int level) const { return levelup.Find(Cat(level)); }

// Goes from name to id, then from id to the template, so both dictionaries have to come from the
// same load.
const Item* LoadConfig::FindTemplate(std::string_view nickName) const {
  const std::string* id = itemIdByName_.Find(nickName);
  return id ? library.Find(*id) : nullptr;
}

// Scans the list from the start, so the first of two equal ids wins; an unknown id gives an empty
// optional.
std::optional<Item2> LoadConfig::GetItem(std::string_view id) const {
  const Item2* found = FindIf(itemlist, [&](const Item2& item) { return item.id == id; });
  return found ? std::optional(*found) : std::nullopt;
}

}  // namespace biluo
