// Timing driver: replays the real 594-player, 10-round tournament (tests/data/egc2013.h9: about 3000 forced
// pairings and results) through `talvoren-cli script` as a user would run it, one process per run, and reports
// the median wall time of the whole run (load nothing, run every line, save once).
//
// Usage: cli_replay_bench [PATH-TO-talvoren-cli] [RUNS]   (default: $TALVOREN_CLI, else build/src/cli/talvoren-cli)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The converter is the replay test's helper; the benchmark uses the very same script.
#include "../tests/cli/egc_replay.cpp"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::string cli = argc > 1 ? argv[1] : "";
  if (cli.empty() && std::getenv("TALVOREN_CLI") != nullptr) cli = std::getenv("TALVOREN_CLI");
  if (cli.empty()) cli = std::string(TALVOREN_SOURCE_DIR) + "/build/src/cli/talvoren-cli";
  int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  if (!fs::exists(cli)) {
    std::fprintf(stderr, "cli_replay_bench: %s not found (give the path of talvoren-cli)\n", cli.c_str());
    return 1;
  }

  std::ifstream in(std::string(TALVOREN_SOURCE_DIR) + "/tests/data/egc2013.h9", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::vector<talvoren::test::EgdPlayer> players;
  std::string problem;
  if (!talvoren::test::parseEgdResults(text.str(), players, problem)) {
    std::fprintf(stderr, "cli_replay_bench: %s\n", problem.c_str());
    return 1;
  }
  fs::path dir = fs::temp_directory_path() / "talvoren_cli_replay_bench";
  fs::create_directories(dir);
  fs::path list = dir / "players.txt";
  std::ofstream(list, std::ios::binary) << talvoren::test::egdImportList(players);
  std::string script = talvoren::test::egdReplayScript(players, 10, list.string());
  std::size_t lines = static_cast<std::size_t>(std::count(script.begin(), script.end(), '\n'));

  fs::path scriptPath = dir / "replay.script";
  std::ofstream(scriptPath, std::ios::binary) << script;

  std::vector<double> ms;
  for (int k = 0; k < runs; ++k) {
    fs::path out = dir / "replay.tur";
    fs::remove(out);
    std::string command = "\"" + cli + "\" script \"" + out.string() + "\" \"" + scriptPath.string() + "\" > /dev/null";
    auto start = std::chrono::steady_clock::now();
    int rc = std::system(command.c_str());
    auto end = std::chrono::steady_clock::now();
    if (rc != 0) {
      std::fprintf(stderr, "cli_replay_bench: the replay failed (exit %d)\n", rc);
      return 1;
    }
    ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  std::sort(ms.begin(), ms.end());
  std::printf("replay of egc2013 (%zu players, 10 rounds, %zu script lines) through talvoren-cli script\n",
              players.size(), lines);
  std::printf("runs %d  median %.1f ms  best %.1f ms  worst %.1f ms  (target < 2000 ms)\n", runs, ms[ms.size() / 2],
              ms.front(), ms.back());
  fs::remove_all(dir);
  return 0;
}
