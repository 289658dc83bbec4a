// Components for trying things out. A screen file can name them; none of the game's does.
#include <pugixml.hpp>

#include "engine/component.h"
#include "engine/files.h"
#include "engine/random.h"
#include "engine/services.h"
#include "engine/strings.h"
#include "protocol/encryption_code.h"

namespace biluo {
namespace {

// Four ways of keeping a counter in memory.
class Test : public Component {
 public:
  void Add() {
    SetNumber(Number() + 1);
    ++count;
    str = Cat(ParseInt(str).value_or(0) + 1);
    SetCc(Cc() + 1);
    node().text("Text").Set(Cat("string1:", Number(), "\nint1:", count, "\nstring2:", str, "\nint2:", Cc()));
  }

 private:
  static constexpr int kOffset = 666;

  int Number() const { return ParseInt(EncryptionCode::TryDecompressString(_number).value_or("")).value_or(0); }
  void SetNumber(int number) { _number = EncryptionCode::CompressString(Cat(number)); }
  int Cc() const { return cc + kOffset; }
  void SetCc(int value) { cc = value - kOffset; }

  std::string _number;  // packed
  int count = 10086;
  std::string str = "30086";
  int cc = 39420;
};

// Exercises the dice.
class TestSC : public Component {
  static std::pair<int, int> RandNum() { return {RandomInt(1, 35), RandomInt(1, 12)}; }

  void OnStart() override {
    for (int draw = 0; draw < 100; ++draw) RandNum();
  }
};

// Shows `s` in its node's text at every frame.
class TTest : public Component {
 public:
  std::string s;

 private:
  void OnCreate() override { test = node().text(); }
  void OnUpdate() override { test.Set(s); }

  Text test;
};

struct ExceptionTest {};

// Writes and reads a small XML document of its own.
class XMLDemo : public Component {
  void OnStart() override {
    filepath = CurrentSettings().dataFolder / "xml_demo.xml";
    node().button("Button").OnClick([this] { Write(); });
    node().button("Button (2)").OnClick([this] {
      pugi::xml_document().load_file(filepath.c_str());
      node().input("Text2").Set("");
    });
  }

  // A document that exists is changed in memory only.
  void Write() const {
    std::vector<std::string> values = Split(node().input("Text2").value(), "=");
    values.resize(3);
    const bool exists = std::filesystem::exists(filepath);
    pugi::xml_document document;
    if (exists) {
      document.load_file(filepath.c_str());
    } else {
      document.append_child("root_CharacterTmp").append_child("CharacterTmp");
    }
    pugi::xml_node character = document.first_child().first_child();
    character.remove_attributes();
    character.append_attribute("Player") = values[0].c_str();
    character.append_attribute("Back") = values[1].c_str();
    character.append_attribute("Date") = values[2].c_str();
    if (!exists && !document.save_file(filepath.c_str())) throw FileError("cannot write " + filepath.string());
  }

  std::filesystem::path filepath;
};

REGISTER_COMPONENT(Test);
REGISTER_COMPONENT(TestSC);
REGISTER_COMPONENT(TTest);
REGISTER_COMPONENT(XMLDemo);

}  // namespace
}  // namespace biluo
