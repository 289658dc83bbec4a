// biluo: the game.
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <cstdlib>

#include "backend/backend.h"
#include "backend/start_failure.h"
#include "engine/errors.h"
#include "engine/files.h"
#include "engine/key_value_store.h"
#include "engine/strings.h"
#include "window/desktop.h"

namespace biluo {
namespace {

namespace fs = std::filesystem;

constexpr char kLoopback[] = "127.0.0.1";

// XDG_DATA_HOME counts only as an absolute path. Unset, empty or relative, it gives way to HOME:
// /home/a leads to /home/a/.local/share/biluo.
fs::path DefaultDataFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data && fs::path(data).is_absolute()) return fs::path(data) / "biluo";
  const char* home = std::getenv("HOME");
  if (!home || !*home) throw std::runtime_error("HOME is not set: name a folder with --data-dir");
  return fs::path(home) / ".local/share/biluo";
}

// The try block spans the whole function, so a missing file and an exception from the parser both
// reach the player with the file's path in front.
std::map<std::string, std::string> ReadSettings(const fs::path& file) try {
  const auto text = ReadFile(file);
  if (!text) throw std::runtime_error("no such file");
  return ParseKeyValues(*text);
} catch (const std::exception& error) {
  throw std::runtime_error(Cat(file.string(), ": ", error.what()));
}

void Play(Desktop& desktop, Settings settings, const fs::path& settingsFile) {
  settings.assetFolder = AssetFolder();
  if (!settingsFile.empty()) settings.values = ReadSettings(settingsFile);
  if (settings.dataFolder.empty()) settings.dataFolder = DefaultDataFolder();
  // create_directories returns true only when it made the folder, so a new folder is closed to
  // other users while an existing one keeps its permissions.
  if (fs::create_directories(settings.dataFolder)) fs::permissions(settings.dataFolder, fs::perms::owner_all);
  // Two games on one folder would overwrite each other's saves.
  const FileLock lock(settings.dataFolder);
  if (!lock.held()) throw std::runtime_error("游戏已在运行，请先关闭另一个窗口。");

  std::optional<Backend> backend;
  Desktop::LocalServer local;
  // With --server this block is skipped: no database is opened here and `local` stays empty.
  if (settings.server.empty()) {
    // The backend in process keeps its database beside the save.
    if (::access(settings.dataFolder.c_str(), W_OK) != 0) {
      // Tested before the backend starts, so that the message can name the cause and a way out
      // instead of the general text below.
      throw std::runtime_error(Cat("存档文件夹不能写入：", settings.dataFolder.string(),
                                   "\n请检查它的权限，或用 --data-dir 另选一个文件夹。"));
    }
    try {
      backend.emplace(settings.dataFolder, BackendOptions{.firstRoleLeads = true, .lean = true});
    } catch (const std::exception& error) {
      // The log keeps the exact cause; the player sees the text made for the folder.
      Log(error.what());
      throw std::runtime_error(StartFailureText(settings.dataFolder));
    }
    // The game's requests reach it without a socket, as they would through its HTTP front.
    settings.server = Cat("http://", kLoopback, "/");
    // Refers to `backend`, so it must not be called after this function returns. The base is
    // copied because `settings` is moved away below.
    local = [&backend, base = settings.server](const HttpRequest& request) -> HttpReply {
      const std::string_view path = std::string_view(request.url).substr(base.size());
      const auto reply = backend->Route(request.method, path, request.body);
      return reply ? HttpReply{.text = *reply} : HttpReply{.error = "404 Not Found"};
    };
    // merge keeps a key that is already there, so a value from the --settings file wins over the
    // backend's.
    settings.values.merge(backend->ClientSettings());
  }
  // Only an address from --server can lack the slash.
  if (!settings.server.ends_with('/')) settings.server += '/';
  desktop.Play(std::move(settings), "Start", std::move(local));
}

}  // namespace
}  // namespace biluo

int main(int argc, char** argv) {
  biluo::Settings settings;
  std::filesystem::path settingsFile;
  CLI::App app("碧落星澜");
  app.add_option("--data-dir", settings.dataFolder, "Keep the save here instead of in the user's data folder");
  app.add_option("--server", settings.server, "Use this backend instead of one in process");
  app.add_option("--settings", settingsFile, "A settings file");
  app.add_flag("--developer", settings.developer, "Developer mode");
  CLI11_PARSE(app, argc, argv);

  // Made outside the try block, so that it still exists to show why the start failed.
  biluo::Desktop desktop;
  try {
    biluo::Play(desktop, std::move(settings), settingsFile);
  } catch (const std::exception& error) {
    const std::string message = biluo::Cat("无法启动：", error.what());
    biluo::Log(message);
    desktop.ShowMessage(message);
    return EXIT_FAILURE;
  }
}
