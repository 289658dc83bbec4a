/*
 * Finds the game's shipped files by name: pictures are listed once at construction, while texts
 * are read on each call unless a replacement was set.
 */
#include "engine/assets.h"

#include "engine/files.h"
#include "engine/strings.h"

namespace biluo {

Assets::Assets(std::filesystem::path folder) : folder_(std::move(folder)) {
  const auto pictures = folder_ / "pictures";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(pictures)) {
    if (entry.path().extension() != ".svg") continue;
    // Names keep their subfolder and lose the extension: pictures/a/b.svg becomes "a/b".
    pictures_.insert(entry.path().lexically_relative(pictures).replace_extension());
  }
}

std::string Assets::Text(const std::string& name) const {
  if (const auto found = replaced_.find(name); found != replaced_.end()) return found->second;
  // Never empty here, since TextFile returns none only for replaced names, which have already
  // returned.
  const auto file = *TextFile(name);
  auto text = ReadFile(file);
  if (!text) throw std::runtime_error(Cat("no text asset \"", name, "\" (", file.string(), ")"));
  return std::move(*text);
}

std::optional<std::filesystem::path> Assets::TextFile(const std::string& name) const {
  if (replaced_.contains(name)) return std::nullopt;
  return folder_ / "text" / (name + ".txt");
}

int Assets::CountPictures(const std::string& folder) const {
  // The slash keeps "a" from counting "ab/c"; pictures in deeper subfolders count too.
  return ToInt(std::ranges::count_if(pictures_, [&](const auto& name) { return name.starts_with(folder + "/"); }));
}

}  // namespace biluo
