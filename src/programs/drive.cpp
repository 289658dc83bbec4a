// biluo-drive: plays a script against the real game, headless. A test tool.
#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>

#include "drive/script.h"
#include "engine/key_value_store.h"
#include "window/snapshot.h"

namespace biluo {
namespace {

// Answers the game's own screen captures with the same picture that TakeScreenshot writes.
struct OffscreenDevice : Device {
  std::string CaptureScreen() override { return CapturePng(); }
};

void TakeScreenshot(const std::string& file) {
  WriteFile(file, CapturePng());
  // Layout problems are logged under the screenshot's name and do not stop the script.
  for (const std::string& problem : FindLayoutProblems()) Log(file + ": " + problem);
}

void Play(const std::string& scriptFile, HeadlessGame::Options options) {
  std::ifstream file(scriptFile);
  // With "-" the state of the file stream does not matter, because RunScript then reads standard
  // input.
  if (scriptFile != "-" && !file) throw std::runtime_error("cannot read " + scriptFile);
  // Declared before the game, which is given a pointer to it, and so destroyed after it.
  OffscreenDevice device;
  options.device = &device;
  HeadlessGame game(std::move(options));
  RunScript(scriptFile == "-" ? std::cin : file, game, std::cout, TakeScreenshot);
  game.Stop();
}

}  // namespace
}  // namespace biluo

int main(int argc, char** argv) {
  biluo::HeadlessGame::Options options;
  std::string script, settingsFile;
  CLI::App app("Plays a script against the game, headless and on virtual time.");
  app.add_option("script", script, "One command a line; - for standard input")->required();
  app.add_option("--data-dir", options.dataFolder, "Keep the save here instead of in a temporary folder");
  app.add_option("--seed", options.seed, "Seeds the dice");
  app.add_option("--server", options.server, "Use this backend instead of one in process");
  app.add_option("--settings", settingsFile, "A settings file")->check(CLI::ExistingFile);
  app.add_flag("--developer", options.developer, "Developer mode");
  CLI11_PARSE(app, argc, argv);

  try {
    // The option's check has already refused a missing file; value() throws if the file still
    // cannot be read, which ends in the handler below.
    if (!settingsFile.empty()) options.settings = biluo::ParseKeyValues(biluo::ReadFile(settingsFile).value());
    biluo::Play(script, std::move(options));
  } catch (const std::exception& error) {
    biluo::Log(error.what());
    // A failing script shows in the exit status, with its cause in the log.
    return 1;
  }
}
