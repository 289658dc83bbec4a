/*
 * Turns the lines of a script into calls on a HeadlessGame. RunScript splits each line into words
 * and hands them to one Interpreter, which looks up the command, checks the number of arguments
 * and runs its action. Commands that print also keep their text, which a later "expect" searches.
 * An exception from any of these steps ends the script.
 */
#include "drive/script.h"

#include <chrono>
#include <istream>
#include <ostream>

#include "engine/rich_text.h"
#include "engine/strings.h"

namespace biluo {
namespace {

using Words = std::vector<std::string>;

double Number(const std::string& word) {
  if (const auto number = ParseDouble(word)) return *number;
  throw std::runtime_error(Cat("\"", word, "\" is not a number"));
}

DateTime Time(const std::string& word) {
  if (const auto time = DateTime::Parse(word)) return *time;
  throw std::runtime_error(Cat("\"", word, "\" is not a date"));
}

// One instance serves a whole script, since the last printed text and the starting time carry over
// between lines. The actions capture `this`, so it must not be copied or moved.
class Interpreter {
 public:
  Interpreter(HeadlessGame& game, std::ostream& output, std::function<void(const std::string&)> takeScreenshot)
      : game_(game), output_(output), takeScreenshot_(std::move(takeScreenshot)) {}

  // There must be at least one word; RunScript skips lines that have none.
  void Run(const Words& words) {
    const auto command = commands_.find(words[0]);
    if (command == commands_.end()) throw std::runtime_error("unknown command");
    const auto& [arguments, action] = command->second;
    // The command itself is among the words, so "type" with its 2 arguments needs 3. The actions
    // index the words without checking, relying on this.
    if (words.size() != arguments + 1) throw std::runtime_error(Cat("it takes ", arguments, " argument(s)"));
    action(words);
    // Commands such as "set" run no frame, so an error they cause would otherwise be blamed on a
    // later line.
    game_.CheckErrors();
  }

 private:
  struct Command {
    size_t arguments;
    std::function<void(const Words&)> action;
  };

  // Real time since the script began, which waits in the game's time do not show.
  int64_t ElapsedMilliseconds() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began_).count();
  }

  void Print(std::string text) {
    // Replaces the earlier text, so "expect" sees only the latest print.
    printed_ = std::move(text);
    output_ << printed_ << std::endl;
  }

  // What a player reads counts as well as the text with its tags.
  void Expect(const std::string& text) const {
    // Inside quotes SplitWords leaves \n as two characters, which become a line break here, so one
    // line of script can expect several lines of text.
    const std::string wanted = Replace(text, "\\n", "\n");
    if (Contains(printed_, text) || Contains(printed_, wanted) || Contains(PlainText(printed_), wanted)) return;
    throw std::runtime_error(Cat("what was printed is: ", printed_));
  }

  HeadlessGame& game_;
  std::ostream& output_;
  std::function<void(const std::string&)> takeScreenshot_;
  std::string printed_;
  std::chrono::steady_clock::time_point began_ = std::chrono::steady_clock::now();

  const std::map<std::string, Command> commands_ = {
      {"start", {0, [this](auto&) { game_.Start(); }}},
      {"restart", {0, [this](auto&) { game_.Start(); }}},
      {"newgame", {1, [this](auto& words) { game_.NewGame(words[1]); }}},
      {"dismiss", {0, [this](auto&) { game_.Dismiss(); }}},
      {"press", {1, [this](auto& words) { game_.Press(words[1]); }}},
      {"type", {2, [this](auto& words) { game_.Type(words[1], words[2]); }}},
      {"choose", {2, [this](auto& words) { game_.Choose(words[1], static_cast<float>(Number(words[2]))); }}},
      {"wait", {1, [this](auto& words) { game_.Wait(Number(words[1])); }}},
      {"clock", {1, [this](auto& words) { game_.SetClock(Time(words[1])); }}},
      {"set", {2, [this](auto& words) { game_.Set(words[1], words[2]); }}},
      {"give", {2, [this](auto& words) { game_.Give(words[1], ToLong(Number(words[2]))); }}},
      {"count", {1, [this](auto& words) { Print(Cat(game_.Count(words[1]))); }}},
      {"get", {1, [this](auto& words) { Print(game_.Get(words[1])); }}},
      {"text", {1, [this](auto& words) { Print(game_.TextAt(words[1])); }}},
      {"tip", {0, [this](auto&) { Print(game_.Tip()); }}},
      {"elapsed", {0, [this](auto&) { Print(Cat(ElapsedMilliseconds())); }}},
      {"controls", {0, [this](auto&) { Print(Join(game_.Controls(), "\n")); }}},
      {"expect", {1, [this](auto& words) { Expect(words[1]); }}},
      {"shot", {1, [this](auto& words) { takeScreenshot_(words[1]); }}},
  };
};

}  // namespace

// `quote` holds the open quote's character, or 0 outside quotes. Quotes join to the word they
// touch: a"b c"d is the one word ab cd.
Words SplitWords(const std::string& line) {
  Words words;
  bool inWord = false;
  char quote = 0;
  for (size_t at = 0; at < line.size(); ++at) {
    const char letter = line[at];
    // The carriage return counts as a space, so scripts with Windows line ends work too.
    if (!quote && (letter == ' ' || letter == '\t' || letter == '\r')) {
      inWord = false;
      continue;
    }
    // Only at the start of a word: a#b stays one word.
    if (!inWord && letter == '#') break;
    // The word is added at its first character, even if that is a quote, so '' gives an empty
    // argument that counts.
    if (!std::exchange(inWord, true)) words.emplace_back();

    const char next = at + 1 < line.size() ? line[at + 1] : 0;
    // Outside quotes a backslash takes the next character literally; in double quotes it does so
    // only before a double quote or a backslash, and in single quotes never. At the end of a line
    // it stands for itself.
    if (letter == '\\' && next && (!quote || (quote == '"' && (next == '"' || next == '\\')))) {
      words.back() += line[++at];
    } else if (quote ? letter == quote : letter == '"' || letter == '\'') {
      quote = quote ? 0 : letter;
    } else {
      words.back() += letter;
    }
  }
  if (quote) throw std::runtime_error("a quote is not closed");
  return words;
}

void RunScript(std::istream& script, HeadlessGame& game, std::ostream& output,
               const std::function<void(const std::string&)>& takeScreenshot) {
  Interpreter interpreter(game, output, takeScreenshot);
  std::string line;
  // Blank and comment lines are counted too, so the number matches the script as an editor shows
  // it.
  for (int number = 1; std::getline(script, line); ++number) {
    try {
      if (const Words words = SplitWords(line); !words.empty()) interpreter.Run(words);
    } catch (const std::exception& error) {
      throw std::runtime_error(Cat("line ", number, ": ", line, ": ", error.what()));
    }
  }
}

}  // namespace biluo
