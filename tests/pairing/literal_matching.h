#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pairing/matching.h"

namespace talvoren::test {

/// The blossom algorithm written step by step with the plain records (tight counters in every node,
/// one scan mark per pair of slots, a full rescan of all pairs at every dual change). It is slow on
/// purpose: the fast solver must return exactly its mates.
class LiteralMatching {
 public:
  struct Options {
    /// When an odd blossom dissolves after a dual change, also forget the tight edges whose reduced
    /// cost rose under the labels in force at that change. Off reproduces the unmended steps, which
    /// keep such edges marked tight and can end with a lighter matching.
    bool forgetRaisedEdges = true;
    /// Marking an already tight pair tight again changes nothing. Off counts it a second time in
    /// the blossoms above its ends, so a later clear leaves the blossoms believing it tight.
    bool setTightOnce = true;
  };

  LiteralMatching() = default;
  explicit LiteralMatching(Options options) : m_options(options) {}

  /// Runs the algorithm on vertices 0..n-1 (n even, at least 2); `sink` (may be null) gets the
  /// number of unmatched vertices before the first phase and after each augmentation.
  void solve(int n, const WeightMatrix& w, ProgressSink* sink = nullptr);

  int mate(int i) const { return m_nodes[static_cast<std::size_t>(i)].mate; }
  /// The "Negative Mindelta" alarms, one text per alarm, in the order they were raised.
  const std::vector<std::string>& alarms() const { return m_alarms; }
  /// Number of times a step found a state its construction rules out (no tight cycle entry, no
  /// possible dual change); the search stops at the latter.
  int anomalies() const { return m_anomalies; }

 private:
  enum Label : uint8_t { None = 0, Odd = 1, Even = 2 };
  struct Node {
    int outer = 0;
    bool isBlossom = false;
    bool topLevel = true;
    bool used = false;
    int mate = -1;
    Label label = None;
    std::vector<int> tight;
    std::vector<int> cycle;
    std::vector<int> members;
    int64_t dual = 0;
    int parentBlossom = -1;
  };
  struct TreeNode {
    int node = -1;
    int parent = -1;
    int firstChild = -1;
    int prevSibling = -1;
    int nextSibling = -1;
  };
  enum class Grow { Augment, Blossom, Stuck };

  Node& nd(int i) { return m_nodes[static_cast<std::size_t>(i)]; }
  TreeNode& tn(int t) { return m_tree[static_cast<std::size_t>(t)]; }
  int64_t weight(int i, int j) const { return (*m_w)(i, j); }
  bool mark(int a, int b) const;
  void setMark(int a, int b);
  void setTight(int i, int j);
  void clearTight(int i, int j);
  bool isTight(int a, int b);
  int newTreeNode(int node);
  int treeNodeOf(int node) const;
  void appendChild(int parent, int child);
  void insertAt(int position, int replacement);
  void removeTreeNode(int t);
  int preorderNext(int t) const;
  Grow growTree();
  void resetScanMarks();
  void shrinkBlossom();
  bool adjustDuals();
  void clearRaisedEdges();
  void augment();
  int ruleR(const std::vector<int>& cycle, int m);
  void dissolve(int b, bool clearLabels);
  void expandOddBlossom(int b);
  void expandBlossom(int b);
  void freeSlot(int b);

  Options m_options;
  int m_n = 0;
  int m_slots = 0;
  int m_blossomEnd = 0;
  const WeightMatrix* m_w = nullptr;
  std::vector<Node> m_nodes;
  std::vector<uint8_t> m_marks;
  std::vector<TreeNode> m_tree;
  int m_root = -1;
  int m_cursor = -1;
  int m_pathEnd = -1;
  int m_blossomNode = -1;
  int m_blossomOther = -1;
  std::vector<std::string> m_alarms;
  int m_anomalies = 0;
};

}  // namespace talvoren::test
