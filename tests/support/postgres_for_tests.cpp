// Starts the PostgreSQL that a run of tests shares, and stops it at the run's end: "start FOLDER" or "stop FOLDER".
#include <cstdio>
#include <exception>
#include <string_view>

#include "support/postgres_cluster.h"

int main(int count, char** words) {
  using biluo::PostgresCluster;
  if (count != 3 || (std::string_view(words[1]) != "start" && std::string_view(words[1]) != "stop")) {
    std::fprintf(stderr, "usage: %s start|stop FOLDER\n", words[0]);
    return 2;
  }
  const std::filesystem::path folder = words[2];
  try {
    // What an earlier run that was cut short left running goes first.
    if (std::filesystem::exists(folder / "data" / "biluo-start.conf")) PostgresCluster::Attach(folder).Stop();
    if (std::string_view(words[1]) == "stop") {
      std::filesystem::remove_all(folder);
      return 0;
    }
    const PostgresCluster cluster({.folder = folder, .detached = true});
    std::printf("PostgreSQL for the tests: %s\n", cluster.Url().c_str());
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
