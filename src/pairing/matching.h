#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace talvoren {

/// Symmetric n × n edge weights of a complete graph; the diagonal is never read. The pairing's weights
/// are multiples of 4 in 0 … 0x3FFFFFFC so that every dual stays integral.
class WeightMatrix {
 public:
  explicit WeightMatrix(int n = 0) : m_n(n), m_w(static_cast<std::size_t>(n) * static_cast<std::size_t>(n), 0) {}
  int size() const { return m_n; }
  int32_t operator()(int i, int j) const { return m_w[index(i, j)]; }
  /// Sets w(i,j) and w(j,i).
  void set(int i, int j, int32_t w) {
    m_w[index(i, j)] = w;
    m_w[index(j, i)] = w;
  }
  const int32_t* row(int i) const { return m_w.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(m_n); }

 private:
  std::size_t index(int i, int j) const {
    return static_cast<std::size_t>(i) * static_cast<std::size_t>(m_n) + static_cast<std::size_t>(j);
  }
  int m_n;
  std::vector<int32_t> m_w;
};

/// Receives the number of unmatched vertices while the solver runs (the progress window).
class ProgressSink {
 public:
  virtual ~ProgressSink() = default;
  virtual void report(int unmatched) = 0;
  virtual void close() = 0;
};

class MessageSink;

/// The dual values a solve ends with: a certificate that the matching is the best there is. With the
/// reduced cost of an edge π(i, j) = vertex[i] + vertex[j] − scale × w(i, j) + the sum of `dual` over
/// the blossoms holding both i and j, every π is at least 0 and a matched edge's π is 0; every blossom
/// has an odd number of vertices and a dual of at least 0, and one whose dual is positive holds
/// (size − 1) / 2 matched pairs. A vertex left unmatched has dual 0, and then no vertex dual is
/// negative. Whatever the other matching, its weight times `scale` is then at most the sum of the
/// vertex duals plus the sum of dual × (size − 1) / 2 over the blossoms, which this matching reaches.
struct MatchingDuals {
  struct Blossom {
    int64_t dual = 0;
    std::vector<int> members;  // its vertices, ascending
  };
  int scale = 1;  // 2 when some weight is odd (the duals are then those of the doubled weights)
  std::vector<int64_t> vertex;
  std::vector<Blossom> blossoms;
};

/// Maximum-weight perfect matching on a complete graph with integer weights (Edmonds' primal-dual
/// blossom algorithm). Ties are broken by vertex index, so the caller's vertex order decides between
/// equally good matchings.
///
/// A vertex whose edges all weigh 0 is never a root of the search: it is matched only when another
/// vertex's search reaches it, so two such vertices can stay unmatched (mate −1). With weights that
/// are never negative the total weight is still the maximum over all perfect matchings.
class MatchingSolver {
 public:
  MatchingSolver();
  ~MatchingSolver();
  MatchingSolver(const MatchingSolver&) = delete;
  MatchingSolver& operator=(const MatchingSolver&) = delete;

  /// Solves for n vertices (even, at least 2) with weights `w`. With `showProgress`, `sink` gets the
  /// number of unmatched vertices (n first, then after each augmentation) and is closed at the end.
  /// Answers false, leaving every vertex unmatched, when n is odd, below 2 or larger than `w`.
  bool solve(int n, const WeightMatrix& w, bool showProgress = false, ProgressSink* sink = nullptr);

  /// Mate of vertex i after solve(), or −1 (also for an i outside 0 … n−1).
  int mate(int i) const;

  /// The final duals of the last solve(); empty after a refused one.
  const MatchingDuals& duals() const;

  /// Where the internal consistency alarms ("Negative Mindelta…", caption "My Error") are shown;
  /// none by default. They are counted either way.
  void setMessageSink(MessageSink* messages);
  /// Number of consistency alarms raised by the last solve(); 0 unless the solver itself is faulty.
  int alarmCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace talvoren
