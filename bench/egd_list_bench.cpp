// The EGD rating list: reading a whole list and finding players in it as the director types. The real list
// has about 45 000 players (4 MB); the goals are a load under 200 ms and a search under 5 ms. The list is
// generated from the rows of the sample page (their shapes: quirks, clubs, grades), with new PINs and names
// varied so that searches find realistic numbers of players.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "reports/egd_rating_list.h"

namespace talvoren {
namespace {

const std::string& generatedList() {
  static const std::string page = [] {
    std::ifstream in(std::string(TALVOREN_SOURCE_DIR) + "/tests/data/egf-ratinglist-sample.txt", std::ios::binary);
    std::stringstream whole;
    whole << in.rdbuf();
    std::string text = whole.str();
    std::vector<std::string> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
      if (line.size() > 60 && line[1] >= '0' && line[1] <= '9') rows.push_back(line);
    std::string out = "<pre>\n(29 Nov 2018)\n";
    const char* syllables[] = {"ka", "ri", "mo", "te", "lu", "sa", "no", "vi", "\xE9", "\xFC"};
    for (int i = 0; i < 45000; ++i) {
      std::string row = rows[static_cast<std::size_t>(i) % rows.size()];
      std::string pin = std::to_string(10000000 + i * 7);
      row.replace(1, 8, pin);
      // A surname of its own: two syllables after the first letters, inside the name column.
      std::string tag = std::string(syllables[i % 10]) + syllables[(i / 10) % 10] + syllables[(i / 100) % 10];
      std::size_t blank = row.find(' ', 11);
      if (blank != std::string::npos && blank + tag.size() < 47) {
        row.insert(blank, tag);
        row.erase(47, tag.size());
      }
      out += row + "\n";
    }
    return out + "\nNumber of players: 45000\n</pre>\n";
  }();
  return page;
}

void BM_LoadList(benchmark::State& state) {
  const std::string& page = generatedList();
  for (auto _ : state) {
    std::string problem;
    auto list = parseEgdRatingList(page, problem);
    benchmark::DoNotOptimize(list);
    if (!list || list->entries.size() < 44000) state.SkipWithError("the generated list did not read");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(page.size()));
}
BENCHMARK(BM_LoadList)->Unit(benchmark::kMillisecond);

void BM_Search(benchmark::State& state, const char* query) {
  std::string problem;
  static const EgdRatingList list = *parseEgdRatingList(generatedList(), problem);
  std::size_t found = 0;
  for (auto _ : state) {
    auto hits = searchEgdList(list, query);
    found = hits.size();
    benchmark::DoNotOptimize(hits);
  }
  state.counters["matches"] = static_cast<double>(found);
}
BENCHMARK_CAPTURE(BM_Search, one_letter, "a")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, surname_prefix, "aal")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, accented, "aahs\xFC")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, pin, "1002")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, two_words, "se aa")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace talvoren

BENCHMARK_MAIN();
