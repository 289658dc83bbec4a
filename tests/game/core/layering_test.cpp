// The includes of the game point down: core, then the features, then the main screen (ui), which knows them all.
// Features reach each other only through the seams that docs/architecture.md names in backticks under "Layers" and
// "Seams". What does not yet follow the rule stands in layering_exceptions.txt, which may only shrink.
// A member function is defined in the folder of its class, the folder of the header that declares the class; what
// does not yet follow that stands in layering_member_exceptions.txt, which may only shrink as well.
#include <gmock/gmock.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/strings.h"

namespace biluo {
namespace {

namespace fs = std::filesystem;

const fs::path kRoot = SOURCE_FOLDER;
const fs::path kGame = kRoot / "src/game";

// One include, both paths below src/game ("items/bag_page.cpp" includes "items/knapsack.h").
struct Include {
  std::string file;
  std::string target;
  bool operator<(const Include& other) const { return std::tie(file, target) < std::tie(other.file, other.target); }
};

std::string FolderOf(const std::string& path) { return path.substr(0, path.find('/')); }

std::vector<Include> GameIncludes() {
  const std::regex include(R"re(^\s*#\s*include\s*"game/([^"]+)")re");
  std::vector<Include> includes;
  for (const auto& entry : fs::recursive_directory_iterator(kGame)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    const std::string file = fs::relative(entry.path(), kGame).generic_string();
    for (const std::string& line : Split(ReadFile(entry.path()).value(), "\n")) {
      if (std::smatch match; std::regex_search(line, match, include)) includes.push_back({file, match[1]});
    }
  }
  return includes;
}

// Every `folder/file.h` and `folder/` in backticks under the two headings.
std::set<std::string> Seams() {
  const std::regex seam(R"(`([a-z_]+/(?:[a-z_/]+\.h)?)`)");
  std::set<std::string> seams;
  bool inside = false;
  for (const std::string& line : Split(ReadFile(kRoot / "docs/architecture.md").value(), "\n")) {
    if (line.starts_with("## ")) inside = line == "## Layers" || line == "## Seams";
    if (!inside) continue;
    for (std::sregex_iterator match(line.begin(), line.end(), seam), end; match != end; ++match) {
      seams.insert((*match)[1]);
    }
  }
  return seams;
}

bool IsSeam(const std::set<std::string>& seams, const std::string& target) {
  return seams.contains(target) || seams.contains(FolderOf(target) + "/");
}

// Why the include points the wrong way; empty when it does not.
std::string Fault(const Include& include, const std::set<std::string>& seams) {
  const std::string from = FolderOf(include.file), to = FolderOf(include.target);
  if (from == to || from == "ui") return "";
  if (from == "core") return "core includes only core, engine and protocol";
  if (to == "core") return "";
  if (to == "ui") return "only the main screen includes ui";
  if (!IsSeam(seams, include.target)) return "features include each other only through a seam";
  return "";
}

// Lines "FILE TARGET", paths below src/game; `#` starts a comment.
std::set<Include> Exceptions() {
  std::set<Include> exceptions;
  for (std::string line : Split(ReadFile(kRoot / "tests/game/core/layering_exceptions.txt").value(), "\n")) {
    line = Trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    const std::vector<std::string> words = Split(line, " ");
    EXPECT_EQ(words.size(), 2u) << line;
    if (words.size() == 2) exceptions.insert({words[0], words[1]});
  }
  return exceptions;
}

TEST(Layering, IncludesPointDownOrThroughASeam) {
  const std::set<std::string> seams = Seams();
  ASSERT_TRUE(seams.contains("items/knapsack.h")) << "the seams of docs/architecture.md were not found";
  const std::set<Include> exceptions = Exceptions();
  std::set<Include> used;
  int checked = 0;
  for (const Include& include : GameIncludes()) {
    ++checked;
    const std::string fault = Fault(include, seams);
    if (fault.empty()) continue;
    if (exceptions.contains(include)) {
      used.insert(include);
    } else {
      ADD_FAILURE() << include.file << " includes " << include.target << ": " << fault;
    }
  }
  EXPECT_GT(checked, 500);
  for (const Include& exception : exceptions) {
    EXPECT_TRUE(used.contains(exception)) << exception.file << " " << exception.target
                                          << " no longer breaks the layering: take it off layering_exceptions.txt";
  }
}

std::string WithoutComments(const std::string& text) {
  static const std::regex comment(R"(/\*[\s\S]*?\*/|//[^\n]*)");
  return std::regex_replace(text, comment, "");
}

std::map<std::string, std::string> GameFiles(const std::string& extension) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(kGame)) {
    if (!entry.is_regular_file() || entry.path().extension() != extension) continue;
    files[fs::relative(entry.path(), kGame).generic_string()] = WithoutComments(ReadFile(entry.path()).value());
  }
  return files;
}

// The header that declares each class with a body; a name that two headers declare is left out.
std::map<std::string, std::string> ClassHeaders() {
  const std::regex declaration(R"((?:^|\n)(?:class|struct)\s+(?:\[\[\w+\]\]\s+)?(\w+)\b[^;{()]*\{)");
  std::map<std::string, std::set<std::string>> headers;
  for (const auto& [path, text] : GameFiles(".h")) {
    for (std::sregex_iterator match(text.begin(), text.end(), declaration), end; match != end; ++match) {
      headers[(*match)[1]].insert(path);
    }
  }
  std::map<std::string, std::string> unique;
  for (const auto& [name, paths] : headers) {
    if (paths.size() == 1) unique[name] = *paths.begin();
  }
  return unique;
}

// "FILE Class::name" for each member function that a .cpp defines outside its class's folder. A definition starts a
// line and assigns nothing: `Sequence LoginRole::Plant(`, `Other::~Other(`.
std::set<std::string> MembersOutsideTheirFolder() {
  const std::regex definition(R"(^(?:[^=;(]*?[\s*&>])?((?:\w+::)*\w+)::(~?\w+|operator\W+)\s*\()");
  const std::map<std::string, std::string> headers = ClassHeaders();
  std::set<std::string> found;
  for (const auto& [path, text] : GameFiles(".cpp")) {
    for (const std::string& line : Split(text, "\n")) {
      std::smatch match;
      if (line.empty() || std::isspace(static_cast<unsigned char>(line[0])) ||
          !std::regex_search(line, match, definition))
        continue;
      const std::string owner = Split(match[1].str(), "::").front();
      const auto header = headers.find(owner);
      if (header != headers.end() && FolderOf(header->second) != FolderOf(path)) {
        found.insert(path + " " + owner + "::" + match[2].str());
      }
    }
  }
  return found;
}

// Lines "FILE Class::name", the file below src/game; `#` starts a comment.
std::set<std::string> MemberExceptions() {
  std::set<std::string> exceptions;
  for (std::string line : Split(ReadFile(kRoot / "tests/game/core/layering_member_exceptions.txt").value(), "\n")) {
    line = Trim(line.substr(0, line.find('#')));
    if (!line.empty()) exceptions.insert(line);
  }
  return exceptions;
}

TEST(Layering, MemberFunctionsLiveInTheFolderOfTheirClass) {
  const std::set<std::string> found = MembersOutsideTheirFolder();
  const std::set<std::string> exceptions = MemberExceptions();
  for (const std::string& definition : found) {
    EXPECT_TRUE(exceptions.contains(definition))
        << definition << " is defined outside its class's folder: move it there, or make it a function of its file";
  }
  for (const std::string& exception : exceptions) {
    EXPECT_TRUE(found.contains(exception))
        << exception << " is no longer defined outside its class's folder: take it off layering_member_exceptions.txt";
  }
}

}  // namespace
}  // namespace biluo
