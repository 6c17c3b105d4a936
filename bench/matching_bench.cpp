// Times the matching solver against LEMON's maximum-weight perfect matching on the same instances,
// or solves one instance from a file.
//
//   matching_bench [--seed N]      random, tournament-shaped and first-round instances, n = 100, 200,
//                                  500, 1000:
//                                  median solve time of each solver, their ratio, peak memory
//   matching_bench --instance FILE FILE: first line n, then n - 1 lines, line i holding w(i, j) for
//                                  j = i+1 .. n-1; prints the total weight, then "i mate(i)" for
//                                  every i; the solve time in milliseconds goes to stderr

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

#include "../tests/pairing/matching_instances.h"
#if __has_include(<lemon/matching.h>)
#include "../tests/pairing/matching_lemon.h"
#define TALVOREN_BENCH_LEMON 1
#endif
#include "pairing/matching.h"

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

int solveInstanceFile(const char* path) {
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
  MatchingSolver solver;
  const Clock::time_point start = Clock::now();
  solver.solve(n, *w);
  const double ms = millisecondsSince(start);
  std::cout << talvoren::test::matchingWeight(n, *w, [&](int i) { return solver.mate(i); }) << "\n";
  for (int i = 0; i < n; ++i) std::cout << i << " " << solver.mate(i) << "\n";
  std::cerr << "solve time: " << ms << " ms\n";
  return 0;
}

struct Row {
  double ours = 0;
  double lemon = 0;
  long long peakBytes = 0;
  bool agree = true;
};

// The instances: full-range random weights; a round of a tournament after 0 to 9 rounds; and the
// first round, where one score group leaves only the small terms and ties everywhere.
enum class Shape { Random, Tournament, FirstRound };

const char* nameOf(Shape s) {
  switch (s) {
    case Shape::Random:
      return "random";
    case Shape::Tournament:
      return "tournament";
    case Shape::FirstRound:
      return "round 1";
  }
  return "?";
}

WeightMatrix makeInstance(Shape shape, int n, std::mt19937& rng) {
  switch (shape) {
    case Shape::Random:
      return talvoren::test::randomWeights(n, rng);
    case Shape::Tournament:
      return talvoren::test::tournamentWeights(n, rng);
    case Shape::FirstRound:
      return talvoren::test::tournamentWeights(n, 0, rng);
  }
  return WeightMatrix(n);
}

Row timeShape(Shape shape, int n, int instances, std::mt19937& rng) {
  std::vector<double> ours, lemon;
  Row row;
  for (int k = 0; k < instances; ++k) {
    const WeightMatrix w = makeInstance(shape, n, rng);

    MatchingSolver solver;
    const long long before = g_live.load();
    g_peak.store(before);
    Clock::time_point start = Clock::now();
    solver.solve(n, w);
    ours.push_back(millisecondsSince(start));
    row.peakBytes = std::max(row.peakBytes, g_peak.load() - before);

#ifdef TALVOREN_BENCH_LEMON
    talvoren::test::LemonSolver reference(w);
    start = Clock::now();
    const talvoren::test::LemonMatching answer = reference.run();
    lemon.push_back(millisecondsSince(start));

    if (talvoren::test::matchingWeight(n, w, [&](int i) { return solver.mate(i); }) != answer.weight) row.agree = false;
#else
    lemon.push_back(0);  // LEMON (liblemon-dev) is not installed: only our times are shown
#endif
  }
  row.ours = median(ours);
  row.lemon = median(lemon);
  return row;
}

int compareWithLemon(unsigned seed) {
  struct Size {
    int n;
    int instances;
  } sizes[] = {{100, 21}, {200, 11}, {500, 7}, {1000, 5}};
  std::printf("%-11s %5s %5s %12s %12s %12s %14s %s\n", "weights", "n", "runs", "ours ms", "LEMON ms", "LEMON/ours",
              "peak heap MB", "same weight");
  bool allAgree = true;
  for (Shape shape : {Shape::Random, Shape::Tournament, Shape::FirstRound})
    for (const Size& s : sizes) {
      std::mt19937 rng(seed + static_cast<unsigned>(s.n) + 7919u * static_cast<unsigned>(shape));
      const Row r = timeShape(shape, s.n, s.instances, rng);
      allAgree = allAgree && r.agree;
      std::printf("%-11s %5d %5d %12.2f %12.2f %12.2f %14.2f %s\n", nameOf(shape), s.n, s.instances, r.ours, r.lemon,
                  r.lemon / r.ours, static_cast<double>(r.peakBytes) / (1024.0 * 1024.0), r.agree ? "yes" : "NO");
      std::fflush(stdout);
    }
  std::printf("(medians over the runs; peak heap = what one solve of ours allocates beyond its input)\n");
  return allAgree ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned seed = 1;
  for (int k = 1; k < argc; ++k) {
    const std::string a = argv[k];
    if (a == "--instance" && k + 1 < argc) return solveInstanceFile(argv[k + 1]);
    if (a == "--seed" && k + 1 < argc) {
      seed = static_cast<unsigned>(std::strtoul(argv[++k], nullptr, 10));
      continue;
    }
    std::cerr << "usage: matching_bench [--seed N] | --instance FILE\n";
    return 1;
  }
  return compareWithLemon(seed);
}
