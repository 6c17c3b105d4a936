// Times the matching solver against LEMON's maximum-weight perfect matching on the same instances,
// or solves one instance from a file.
//
//   matching_bench [--seed N] [--n N] [--family NAME]
//                         every family of weights (or one) at n = 200 and 1000 (or N): median solve
//                         time of each solver, their ratio, peak heap of one solve
//   matching_bench [--lemon] --instance FILE
//                         FILE: first line n, then n - 1 lines, line i holding w(i, j) for j = i+1 .. n-1;
//                         prints the total weight, then "i mate(i)" for every i; the solve time and the
//                         process's peak resident memory go to stderr. --lemon solves with LEMON instead.
//   matching_bench [--seed N] [--n N] --write FAMILY INDEX FILE
//                         writes instance INDEX (from 0) of a family in the instance-file format

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <new>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "../tests/pairing/matching_families.h"
#if __has_include(<lemon/matching.h>)
#include "../tests/pairing/matching_lemon.h"
#define TALVOREN_BENCH_LEMON 1
#endif
#include "pairing/matching.h"

#include <sys/resource.h>

// Heap use is counted by replacing the global allocation functions: every block carries its size in
// front, so the peak of what is live at once can be read around one solve.
namespace {
std::atomic<long long> g_live{0};
std::atomic<long long> g_peak{0};
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* allocate(std::size_t size) {
  void* raw = std::malloc(size + kHeader);
  if (!raw) throw std::bad_alloc();
  *static_cast<std::size_t*>(raw) = size;
  const long long live = g_live.fetch_add(static_cast<long long>(size)) + static_cast<long long>(size);
  long long peak = g_peak.load();
  while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
  }
  return static_cast<char*>(raw) + kHeader;
}

void release(void* p) noexcept {
  if (!p) return;
  void* raw = static_cast<char*>(p) - kHeader;
  g_live.fetch_sub(static_cast<long long>(*static_cast<std::size_t*>(raw)));
  std::free(raw);
}
}  // namespace

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }

namespace {

using talvoren::MatchingSolver;
using talvoren::test::Family;
using talvoren::test::familyNamed;
using talvoren::test::kFamilies;
using talvoren::test::makeInstances;
using talvoren::test::nameOf;
using talvoren::WeightMatrix;
using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t k = v.size() / 2;
  return v.size() % 2 ? v[k] : (v[k - 1] + v[k]) / 2;
}

// Reads the instance text; on a fault answers nothing and says what is wrong in `error`.
std::optional<WeightMatrix> readInstance(std::istream& in, std::string& error) {
  long long n = 0;
  if (!(in >> n) || n < 2 || n % 2 != 0 || n > 32000) {
    error = "the first line must hold an even number of vertices from 2 to 32000";
    return std::nullopt;
  }
  WeightMatrix w(static_cast<int>(n));
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      long long v = 0;
      if (!(in >> v)) {
        error = "w(" + std::to_string(i) + ", " + std::to_string(j) + ") is missing or not a number (line " +
                std::to_string(i + 2) + ")";
        return std::nullopt;
      }
      if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
        error = "w(" + std::to_string(i) + ", " + std::to_string(j) + ") = " + std::to_string(v) +
                " does not fit in 32 bits";
        return std::nullopt;
      }
      w.set(i, j, static_cast<int32_t>(v));
    }
  std::string rest;
  if (in >> rest) {
    error = "more numbers than the upper triangle of " + std::to_string(n) + " vertices holds";
    return std::nullopt;
  }
  return w;
}

long long peakRssKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

int solveInstanceFile(const char* path, bool lemon) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << "matching_bench: cannot open " << path << "\n";
    return 1;
  }
  std::string error;
  const std::optional<WeightMatrix> w = readInstance(in, error);
  if (!w) {
    std::cerr << "matching_bench: " << path << ": " << error << "\n";
    return 1;
  }
  const int n = w->size();
  std::vector<int> mates(static_cast<std::size_t>(n), -1);
  double ms = 0;
  if (lemon) {
#ifdef TALVOREN_BENCH_LEMON
    talvoren::test::LemonSolver solver(*w);
    const Clock::time_point start = Clock::now();
    const talvoren::test::LemonMatching answer = solver.run();
    ms = millisecondsSince(start);
    if (!answer.mates.empty()) mates = answer.mates;
#else
    std::cerr << "matching_bench: built without LEMON (liblemon-dev)\n";
    return 1;
#endif
  } else {
    MatchingSolver solver;
    const Clock::time_point start = Clock::now();
    solver.solve(n, *w);
    ms = millisecondsSince(start);
    for (int i = 0; i < n; ++i) mates[static_cast<std::size_t>(i)] = solver.mate(i);
  }
  std::cout << talvoren::test::matchingWeight(n, *w, [&](int i) { return mates[static_cast<std::size_t>(i)]; })
            << "\n";
  for (int i = 0; i < n; ++i) std::cout << i << " " << mates[static_cast<std::size_t>(i)] << "\n";
  std::cerr << (lemon ? "LEMON" : "ours") << " solve time: " << ms << " ms, peak RSS: " << static_cast<double>(peakRssKilobytes()) / 1024.0
            << " MB\n";
  return 0;
}

struct Row {
  double ours = 0;
  double lemon = 0;
  long long peakBytes = 0;
  long long lemonPeakBytes = 0;
  bool agree = true;
  int runs = 0;
  int n = 0;
};

Row timeFamily(const std::vector<WeightMatrix>& instances, int repeats) {
  std::vector<double> ours, lemon;
  Row row;
  for (const WeightMatrix& w : instances) {
    const int n = w.size();
    row.n = std::max(row.n, n);
    for (int r = 0; r < repeats; ++r) {
      MatchingSolver solver;
      long long before = g_live.load();
      g_peak.store(before);
      Clock::time_point start = Clock::now();
      solver.solve(n, w);
      ours.push_back(millisecondsSince(start));
      row.peakBytes = std::max(row.peakBytes, g_peak.load() - before);

#ifdef TALVOREN_BENCH_LEMON
      talvoren::test::LemonSolver reference(w);
      before = g_live.load();
      g_peak.store(before);
      start = Clock::now();
      const talvoren::test::LemonMatching answer = reference.run();
      lemon.push_back(millisecondsSince(start));
      row.lemonPeakBytes = std::max(row.lemonPeakBytes, g_peak.load() - before);
      if (talvoren::test::matchingWeight(n, w, [&](int i) { return solver.mate(i); }) != answer.weight)
        row.agree = false;
#else
      lemon.push_back(0);  // LEMON (liblemon-dev) is not installed: only our times are shown
#endif
      ++row.runs;
    }
  }
  row.ours = median(ours);
  row.lemon = median(lemon);
  return row;
}

int compareWithLemon(unsigned seed, const std::vector<int>& sizes, const std::vector<Family>& families) {
  std::printf("%-11s %5s %5s %10s %10s %11s %10s %10s %s\n", "weights", "n", "runs", "ours ms", "LEMON ms",
              "ours/LEMON", "ours MB", "LEMON MB", "same weight");
  bool allAgree = true;
  for (Family f : families)
    for (int n : sizes) {
      if (f == Family::Egc && n != sizes.back()) continue;  // the real rounds have their own size
      std::mt19937 rng(seed + static_cast<unsigned>(n) + 7919u * static_cast<unsigned>(f));
      const int count = n >= 1000 ? 3 : n >= 500 ? 5 : 11;
      const std::vector<WeightMatrix> instances = makeInstances(f, n, count, rng);
      if (instances.empty()) {
        std::printf("%-11s (tests/data/egc2013.h9 not found)\n", nameOf(f));
        continue;
      }
      const int repeats = instances.size() == 1 ? 3 : 1;
      const Row r = timeFamily(instances, repeats);
      allAgree = allAgree && r.agree;
      std::printf("%-11s %5d %5d %10.2f %10.2f %11.2f %10.2f %10.2f %s\n", nameOf(f), r.n, r.runs, r.ours, r.lemon,
                  r.lemon > 0 ? r.ours / r.lemon : 0.0, static_cast<double>(r.peakBytes) / (1024.0 * 1024.0),
                  static_cast<double>(r.lemonPeakBytes) / (1024.0 * 1024.0), r.agree ? "yes" : "NO");
      std::fflush(stdout);
    }
  std::printf("(medians over the runs; MB = peak heap of one solve beyond its input; egc2013: the ten real rounds)\n");
  return allAgree ? 0 : 2;
}

// Writes instance `index` of a family in the instance-file format.
int writeInstance(Family f, int n, unsigned seed, int index, const char* path) {
  std::mt19937 rng(seed);
  std::vector<WeightMatrix> instances = makeInstances(f, n, index + 1, rng);
  if (static_cast<std::size_t>(index) >= instances.size()) {
    std::cerr << "matching_bench: the family has no instance " << index << "\n";
    return 1;
  }
  const WeightMatrix& w = instances[static_cast<std::size_t>(index)];
  std::ofstream out(path);
  out << w.size() << "\n";
  for (int i = 0; i + 1 < w.size(); ++i) {
    for (int j = i + 1; j < w.size(); ++j) out << (j > i + 1 ? " " : "") << w(i, j);
    out << "\n";
  }
  out.close();
  if (!out) {
    std::cerr << "matching_bench: cannot write " << path << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned seed = 1;
  std::vector<int> sizes{200, 1000};
  std::vector<Family> families(std::begin(kFamilies), std::end(kFamilies));
  bool lemon = false;
  for (int k = 1; k < argc; ++k) {
    const std::string a = argv[k];
    if (a == "--lemon") {
      lemon = true;
      continue;
    }
    if (a == "--instance" && k + 1 < argc) return solveInstanceFile(argv[k + 1], lemon);
    if (a == "--seed" && k + 1 < argc) {
      seed = static_cast<unsigned>(std::strtoul(argv[++k], nullptr, 10));
      continue;
    }
    if (a == "--n" && k + 1 < argc) {
      sizes = {std::atoi(argv[++k])};
      continue;
    }
    if (a == "--family" && k + 1 < argc) {
      const std::optional<Family> f = familyNamed(argv[++k]);
      if (!f) {
        std::cerr << "matching_bench: no family " << argv[k] << "\n";
        return 1;
      }
      families = {*f};
      continue;
    }
    if (a == "--write" && k + 3 < argc) {
      const std::optional<Family> f = familyNamed(argv[k + 1]);
      if (!f) {
        std::cerr << "matching_bench: no family " << argv[k + 1] << "\n";
        return 1;
      }
      return writeInstance(*f, sizes.back(), seed, std::atoi(argv[k + 2]), argv[k + 3]);
    }
    std::cerr << "usage: matching_bench [--seed N] [--n N] [--family NAME]\n"
                 "       matching_bench [--lemon] --instance FILE\n"
                 "       matching_bench [--seed N] [--n N] --write FAMILY INDEX FILE\n";
    return 1;
  }
  return compareWithLemon(seed, sizes, families);
}
