#include "pairing/matching.h"

#include <algorithm>
#include <bit>
#include <string>

#include "platform/messages.h"

// The search follows the plain steps of the blossom algorithm exactly (same roots, same scan order,
// same dual changes, same first-found ties), but replaces their full rescans by bookkeeping that
// yields the same choices:
// - tight edges are one bit per pair, read a word at a time through bit sets of the even and the
//   odd vertices, instead of counters for every blossom and every vertex;
// - each non-even vertex remembers its least-slack even vertex, and each even top-level node its
//   least-slack edges to the other even nodes, instead of scanning all pairs at every dual change;
// - an even node rescans only those of its vertices that may see something new since its last scan
//   (scan marks of the plain steps never stop an edge to a node that is not odd, and an edge to an
//   odd node changes nothing, so they need not be kept);
// - that rescan reads the union of those vertices' tight rows a word at a time, with the node's own
//   vertices (a bit set per blossom) and the odd ones masked out, and meets each node found once at
//   the bit of its smallest vertex: edges inside a large blossom, which abound where weights tie, cost
//   nothing;
// - when a blossom forms or dissolves, only the even vertices tight to its entries that are not odd
//   (and not inside the new blossom) are put back on their rescan lists;
// - duals change only for the nodes of the tree.

namespace talvoren {
namespace {

enum Label : uint8_t { None = 0, Odd = 1, Even = 2 };

struct TreeNode {
  int node = -1;
  int parent = -1;
  int firstChild = -1;
  int lastChild = -1;
  int prev = -1;
  int next = -1;
};

// An edge between real vertices `a` (inside the node that keeps it) and `b`, with its key: the reduced
// cost plus what the phase's dual changes have taken off it so far, which does not change while the
// edge's ends stay even.
struct Edge {
  int a = -1;
  int b = -1;
  int64_t key = 0;
};

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// One run of the search; it owns every working table and is dropped when the mates are known.
struct Search {
  enum class Grow { Augment, Blossom, Stuck };

  int n = 0;
  int slots = 0;
  int blossomEnd = 0;
  const WeightMatrix* w = nullptr;
  int64_t scale = 1;
  MessageSink* messages = nullptr;
  int alarms = 0;
  MatchingDuals certificate;

  // The vertex table: slots 0..n-1 are the vertices, n.. the blossoms.
  std::vector<int> outer;  // vertices only
  std::vector<uint8_t> topLevel, used, label, incorporated, eStale;
  std::vector<int> mate, minMember, treeNodeOf;
  std::vector<int64_t> dual;
  std::vector<std::vector<int>> cycle, members;

  // Tight flags, one bit per ordered pair of vertices (a row of `words` 64-bit words per vertex), and
  // the vertices whose outer node is even or odd, so that a row is filtered a word at a time.
  int words = 0;
  std::vector<uint64_t> tight;
  std::vector<uint64_t> evenBits, oddBits;
  // Per blossom slot: the bit set of its vertices (a row of `words` words per slot from n on).
  std::vector<uint64_t> memberBits;
  // Scratch bit sets of one row: the union of a node's tight rows, and the nodes found by smallest vertex.
  std::vector<uint64_t> rowUnion, byMin;

  std::vector<TreeNode> tree;
  int root = -1;
  int cursor = -1;
  int pathEnd = -1;
  int blossomNode = -1;
  int blossomOther = -1;

  // Per even top-level node: vertices that may have a tight edge to a node that is not odd (a node
  // whose list is empty is known to see only odd nodes).
  std::vector<std::vector<int>> toScan;
  std::vector<uint8_t> queued;  // per vertex: it is in the list of its outer node

  // Least-slack bookkeeping of the current phase. Every even vertex has lost `phaseShift` of its dual
  // since it became even, so dual + phaseShift stays fixed while it is even.
  int64_t phaseShift = 0;
  std::vector<int> pending;          // vertices that became even and are not yet in the bookkeeping
  std::vector<int> bestFree;         // per non-even vertex: its least-slack even vertex, or -1
  std::vector<int64_t> bestFreeKey;  // (dual + phaseShift) of that vertex minus the edge's weight
  // Per vertex, the phase (counted from 1) in which it was last swept for raised edges while odd.
  std::vector<int> swept;
  int phase = 0;
  std::vector<std::vector<Edge>> evenEdges;  // per even top-level node: candidate edges to other even nodes
  std::vector<Edge> bestEven;                // per even top-level node: the best of them (a = -1: none)

  // Scratch.
  std::vector<int> stamp;
  int stampValue = 0;
  std::vector<Edge> scratchEdge;
  std::vector<int> touched, found;
  std::vector<int> scanStamp;
  int scanStampValue = 0;
  std::vector<int> listStamp, listTouched;
  int listStampValue = 0;
  std::vector<Edge> listEdge;
  std::vector<std::size_t> evenEdgeLimit;

  int64_t weight(int i, int j) const { return scale * static_cast<int64_t>(w->row(i)[j]); }
  const uint64_t* tightRow(int v) const { return tight.data() + at(v) * at(words); }
  uint64_t* memberRow(int b) { return memberBits.data() + at(b - n) * at(words); }
  // Word k of the bit set of the vertices of top-level node `node`.
  uint64_t ownWord(int node, int k) {
    if (node >= n) return memberRow(node)[at(k)];
    return (node >> 6) == k ? uint64_t{1} << (node & 63) : 0;
  }
  bool isTightPair(int i, int j) const { return (tightRow(i)[at(j) >> 6] >> (j & 63) & 1) != 0; }
  // The label of a vertex's top-level node, from the bit sets.
  bool isEvenVertex(int v) const { return (evenBits[at(v) >> 6] >> (v & 63) & 1) != 0; }
  bool isLabelledVertex(int v) const { return ((evenBits[at(v) >> 6] | oddBits[at(v) >> 6]) >> (v & 63) & 1) != 0; }
  TreeNode& tn(int t) { return tree[at(t)]; }

  // The lexicographic order (slack, smaller end, larger end) in which the plain steps find the first
  // minimum of a scan over i ascending, then j ascending.
  bool better(int a1, int b1, int64_t s1, int a2, int b2, int64_t s2) const {
    if (s1 != s2) return s1 < s2;
    const int lo1 = std::min(a1, b1), lo2 = std::min(a2, b2);
    if (lo1 != lo2) return lo1 < lo2;
    return std::max(a1, b1) < std::max(a2, b2);
  }
  bool betterEdge(const Edge& e, const Edge& f) const {
    if (f.a < 0) return true;
    return better(e.a, e.b, e.key, f.a, f.b, f.key);
  }
  int64_t fixedDual(int v) const { return dual[at(v)] + phaseShift; }

  void raiseAlarm(const std::string& text) {
    ++alarms;
    if (messages) messages->show(text, "My Error", Buttons::Ok);
  }

  // --- tight edges -------------------------------------------------------------------------------

  void setTight(int i, int j) {
    tight[at(i) * at(words) + (at(j) >> 6)] |= uint64_t{1} << (j & 63);
    tight[at(j) * at(words) + (at(i) >> 6)] |= uint64_t{1} << (i & 63);
    addScan(outer[at(i)], i);
    addScan(outer[at(j)], j);
  }

  void addScan(int node, int v) {
    if (label[at(node)] != Even || queued[at(v)]) return;
    queued[at(v)] = 1;
    toScan[at(node)].push_back(v);
  }

  void clearTight(int i, int j) {
    tight[at(i) * at(words) + (at(j) >> 6)] &= ~(uint64_t{1} << (j & 63));
    tight[at(j) * at(words) + (at(i) >> 6)] &= ~(uint64_t{1} << (i & 63));
  }

  // Calls f(x) for every x with a tight edge to v whose bit is set in mask(word index), x ascending.
  template <class Mask, class F>
  void forEachTight(int v, Mask mask, F f) {
    const uint64_t* row = tightRow(v);
    for (int k = 0; k < words; ++k) {
      uint64_t bits = row[k] & mask(at(k));
      while (bits != 0) {
        f(k * 64 + std::countr_zero(bits));
        bits &= bits - 1;
      }
    }
  }
  uint64_t evenMask(std::size_t k) const { return evenBits[k]; }

  // Labels are kept per node and, for the word-wide scans, as bit sets of the vertices inside.
  void setLabel(int node, Label l) {
    label[at(node)] = l;
    forEachMember(node, [&](int v) {
      const uint64_t bit = uint64_t{1} << (v & 63);
      const std::size_t k = at(v) >> 6;
      evenBits[k] = l == Even ? evenBits[k] | bit : evenBits[k] & ~bit;
      oddBits[k] = l == Odd ? oddBits[k] | bit : oddBits[k] & ~bit;
    });
  }

  template <class F>
  void forEachMember(int node, F f) {
    if (node < n) {
      f(node);
    } else {
      for (int v : members[at(node)]) f(v);
    }
  }

  // True when some vertex of top-level node a has a tight edge to a vertex of top-level node b.
  bool isTight(int a, int b) {
    if (a < n && b < n) return isTightPair(a, b);
    if (a >= n && b < n) std::swap(a, b);
    if (a < n) return isTightToNode(a, b);
    for (int v : members[at(a)])
      if (isTightToNode(v, b)) return true;
    return false;
  }
  bool isTightToNode(int v, int node) {
    if (node < n) return isTightPair(v, node);
    const uint64_t* row = tightRow(v);
    for (int k = 0; k < words; ++k)
      for (uint64_t bits = row[k]; bits != 0; bits &= bits - 1)
        if (outer[at(k * 64 + std::countr_zero(bits))] == node) return true;
    return false;
  }

  // Marks for a rescan every vertex of an even node other than `home` (the top-level node that now
  // holds `node`) with a tight edge to a vertex of `node`.
  void dirtyNeighbours(int node, int home) {
    std::fill(rowUnion.begin(), rowUnion.end(), 0);
    forEachMember(node, [&](int v) {
      const uint64_t* row = tightRow(v);
      for (int k = 0; k < words; ++k) rowUnion[at(k)] |= row[k];
    });
    for (int k = 0; k < words; ++k)
      for (uint64_t bits = rowUnion[at(k)] & evenBits[at(k)] & ~ownWord(home, k); bits != 0; bits &= bits - 1) {
        const int x = k * 64 + std::countr_zero(bits);
        addScan(outer[at(x)], x);
      }
  }

  // --- tree --------------------------------------------------------------------------------------

  int newTreeNode(int node) {
    tree.push_back(TreeNode{});
    tree.back().node = node;
    const int t = static_cast<int>(tree.size()) - 1;
    treeNodeOf[at(node)] = t;
    return t;
  }

  void appendChild(int parent, int child) {
    TreeNode& c = tn(child);
    TreeNode& p = tn(parent);
    c.parent = parent;
    c.next = -1;
    c.prev = p.lastChild;
    if (p.lastChild != -1)
      tn(p.lastChild).next = child;
    else
      p.firstChild = child;
    p.lastChild = child;
  }

  // Puts the new node r where c stands among its parent's children, with c as r's only child.
  void insertAbove(int c, int r) {
    TreeNode& x = tn(c);
    TreeNode& y = tn(r);
    y.parent = x.parent;
    y.prev = x.prev;
    y.next = x.next;
    if (y.prev != -1) tn(y.prev).next = r;
    if (y.next != -1) tn(y.next).prev = r;
    if (y.parent != -1) {
      if (tn(y.parent).firstChild == c) tn(y.parent).firstChild = r;
      if (tn(y.parent).lastChild == c) tn(y.parent).lastChild = r;
    }
    x.parent = r;
    x.prev = x.next = -1;
    y.firstChild = y.lastChild = c;
  }

  // The node's children take its place, in their order, among its parent's children.
  void removeTreeNode(int t) {
    const TreeNode x = tn(t);
    for (int c = x.firstChild; c != -1; c = tn(c).next) tn(c).parent = x.parent;
    const int head = x.firstChild != -1 ? x.firstChild : x.next;
    const int tail = x.lastChild != -1 ? x.lastChild : x.prev;
    if (x.firstChild != -1) {
      tn(x.firstChild).prev = x.prev;
      tn(x.lastChild).next = x.next;
    }
    if (x.prev != -1) tn(x.prev).next = head;
    if (x.next != -1) tn(x.next).prev = x.firstChild != -1 ? x.lastChild : x.prev;
    if (x.parent != -1) {
      if (tn(x.parent).firstChild == t) tn(x.parent).firstChild = head;
      if (tn(x.parent).lastChild == t) tn(x.parent).lastChild = tail;
    }
    tn(t) = TreeNode{};
  }

  int preorderNext(int t) {
    if (tn(t).firstChild != -1) return tn(t).firstChild;
    for (int a = t; a != -1; a = tn(a).parent)
      if (tn(a).next != -1) return tn(a).next;
    return -1;
  }

  // --- labels and least-slack bookkeeping --------------------------------------------------------

  void becameEven(int node) {
    setLabel(node, Even);
    for (int v : toScan[at(node)]) queued[at(v)] = 0;
    toScan[at(node)].clear();
    forEachMember(node, [&](int v) { addScan(node, v); });
    evenEdges[at(node)].clear();
    bestEven[at(node)] = Edge{};
    eStale[at(node)] = 0;
    evenEdgeLimit[at(node)] = 16;
    forEachMember(node, [&](int v) { pending.push_back(v); });
  }

  void keepEvenEdge(int node, const Edge& e) {
    std::vector<Edge>& list = evenEdges[at(node)];
    list.push_back(e);
    if (!eStale[at(node)] && betterEdge(e, bestEven[at(node)])) bestEven[at(node)] = e;
    if (list.size() > evenEdgeLimit[at(node)]) {
      eStale[at(node)] = 1;
      refreshEvenEdges(node);
    }
  }

  // Takes even vertex v into the bookkeeping: it may become the least-slack even vertex of every
  // non-even vertex, and gives one candidate edge to each other even node.
  void incorporate(int v) {
    const int home = outer[at(v)];
    ++stampValue;
    touched.clear();
    const int32_t* row = w->row(v);
    const int64_t uv = fixedDual(v);
    // Two sweeps over the row, a word of vertices at a time: the vertices that are not even (v may
    // become their least-slack even vertex), then the even ones, ascending (a candidate edge to each
    // other even node). Locals, as the stores could otherwise alias them.
    const int64_t factor = scale;
    int* free = bestFree.data();
    int64_t* freeKey = bestFreeKey.data();
    for (int k0 = 0; k0 < n; k0 += 64) {
      const int wd = k0 >> 6;
      const int span = std::min(64, n - k0);
      uint64_t others = ~evenBits[at(wd)];
      if (span < 64) others &= (uint64_t{1} << span) - 1;
      if ((v >> 6) == wd) others &= ~(uint64_t{1} << (v & 63));
      for (uint64_t bits = others; bits != 0; bits &= bits - 1) {
        const int k = k0 + std::countr_zero(bits);
        const int64_t key = uv - factor * static_cast<int64_t>(row[k]);
        const int b = free[k];
        if (b < 0 || key < freeKey[k] || (key == freeKey[k] && v < b)) {
          free[k] = v;
          freeKey[k] = key;
        }
      }
    }
    for (int wd = 0; wd < words; ++wd)
      for (uint64_t bits = evenBits[at(wd)]; bits != 0; bits &= bits - 1) {
        const int k = wd * 64 + std::countr_zero(bits);
        const int t = outer[at(k)];
        if (t == home || !incorporated[at(k)]) continue;
        const int64_t evenKey = uv - factor * static_cast<int64_t>(row[k]) + fixedDual(k);
        if (stamp[at(t)] != stampValue) {
          stamp[at(t)] = stampValue;
          scratchEdge[at(t)] = Edge{v, k, evenKey};
          touched.push_back(t);
        } else {
          const Edge& e = scratchEdge[at(t)];
          if (better(v, k, evenKey, e.a, e.b, e.key)) scratchEdge[at(t)] = Edge{v, k, evenKey};
        }
      }
    incorporated[at(v)] = 1;
    for (int t : touched) {
      const Edge e = scratchEdge[at(t)];
      keepEvenEdge(home, e);
      keepEvenEdge(t, Edge{e.b, e.a, e.key});
    }
  }

  void flushPending() {
    for (std::size_t k = 0; k < pending.size(); ++k) incorporate(pending[k]);
    pending.clear();
  }

  // Rebuilds the candidate list of even node `node`: one best edge per other even node. The list may
  // grow to twice that size again before it is rebuilt, which keeps the memory linear.
  void refreshEvenEdges(int node) {
    if (!eStale[at(node)]) return;
    ++listStampValue;
    listTouched.clear();
    for (const Edge& e : evenEdges[at(node)]) {
      const int t = outer[at(e.b)];
      if (t == node || label[at(t)] != Even) continue;
      if (listStamp[at(t)] != listStampValue) {
        listStamp[at(t)] = listStampValue;
        listEdge[at(t)] = e;
        listTouched.push_back(t);
      } else if (betterEdge(e, listEdge[at(t)])) {
        listEdge[at(t)] = e;
      }
    }
    std::vector<Edge>& list = evenEdges[at(node)];
    list.clear();
    Edge best;
    for (int t : listTouched) {
      list.push_back(listEdge[at(t)]);
      if (betterEdge(listEdge[at(t)], best)) best = listEdge[at(t)];
    }
    bestEven[at(node)] = best;
    eStale[at(node)] = 0;
    evenEdgeLimit[at(node)] = 2 * list.size() + 16;
  }

  // --- the search --------------------------------------------------------------------------------

  // Scans even node x (tree node t): its tight neighbours that are not odd, in the order of their
  // smallest vertex, exactly as a scan of j = 0..n-1 would meet them.
  Grow scan(int x, int t) {
    ++stampValue;
    found.clear();
    ++scanStampValue;
    // A vertex that sees only odd nodes and its own node leaves the list: it can see something new
    // only through an event that puts it back.
    std::vector<int>& list = toScan[at(x)];
    std::fill(rowUnion.begin(), rowUnion.end(), 0);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
      const int v = list[i];
      if (scanStamp[at(v)] == scanStampValue) continue;
      scanStamp[at(v)] = scanStampValue;
      const uint64_t* row = tightRow(v);
      uint64_t sees = 0;
      for (int k = 0; k < words; ++k) {
        const uint64_t bits = row[k] & ~oddBits[at(k)] & ~ownWord(x, k);
        rowUnion[at(k)] |= bits;
        sees |= bits;
      }
      if (sees != 0)
        list[kept++] = v;
      else
        queued[at(v)] = 0;
    }
    list.resize(kept);
    if (kept == 0) return Grow::Stuck;
    // Every node seen, once, as the bit of its smallest vertex; read in ascending order.
    for (int k = 0; k < words; ++k)
      for (uint64_t bits = rowUnion[at(k)]; bits != 0; bits &= bits - 1) {
        const int y = outer[at(k * 64 + std::countr_zero(bits))];
        const int low = minMember[at(y)];
        byMin[at(low) >> 6] |= uint64_t{1} << (low & 63);
      }
    for (int k = 0; k < words; ++k) {
      for (uint64_t bits = byMin[at(k)]; bits != 0; bits &= bits - 1)
        found.push_back(outer[at(k * 64 + std::countr_zero(bits))]);
      byMin[at(k)] = 0;
    }
    for (std::size_t k = 0; k < found.size(); ++k) {
      const int y = found[k];
      if (label[at(y)] == Odd) continue;
      if (mate[at(y)] == -1 && label[at(y)] == None) {
        pathEnd = newTreeNode(y);
        appendChild(t, pathEnd);
        return Grow::Augment;
      }
      if (label[at(y)] == Even) {
        blossomNode = t;
        blossomOther = y;
        return Grow::Blossom;
      }
      const int m = mate[at(y)];
      const int ty = newTreeNode(y);
      appendChild(t, ty);
      const int tm = newTreeNode(m);
      appendChild(ty, tm);
      setLabel(y, Odd);
      becameEven(m);
    }
    for (int v : toScan[at(x)]) queued[at(v)] = 0;
    toScan[at(x)].clear();
    return Grow::Stuck;
  }

  Grow growTree() {
    int t = cursor != -1 ? cursor : root;
    cursor = -1;
    while (t != -1) {
      const int x = tn(t).node;
      if (label[at(x)] == Even && !toScan[at(x)].empty()) {
        const Grow g = scan(x, t);
        if (g != Grow::Stuck) return g;
      }
      t = preorderNext(t);
    }
    return Grow::Stuck;
  }

  // Appends `from` to `to` and empties it; the longer list is moved rather than copied, so that a
  // blossom growing around a large one does not copy the large one's lists again and again.
  template <class T>
  static void appendMoving(std::vector<T>& to, std::vector<T>& from) {
    if (from.size() > to.size()) std::swap(to, from);
    to.insert(to.end(), from.begin(), from.end());
    std::vector<T>().swap(from);
  }

  void shrinkBlossom() {
    int l = n;
    while (used[at(l)]) ++l;
    if (l >= blossomEnd) blossomEnd = l + 1;
    used[at(l)] = 1;
    topLevel[at(l)] = 1;
    dual[at(l)] = 0;
    cycle[at(l)].clear();
    members[at(l)].clear();

    // Paths to the root; the base is where they meet.
    std::vector<int> p1, p2;
    for (int t = blossomNode; t != -1; t = tn(t).parent) p1.push_back(t);
    for (int t = treeNodeOf[at(blossomOther)]; t != -1; t = tn(t).parent) p2.push_back(t);
    std::size_t i1 = p1.size(), i2 = p2.size();
    while (i1 > 0 && i2 > 0 && p1[i1 - 1] == p2[i2 - 1]) {
      --i1;
      --i2;
    }
    const int baseNode = p1[i1];
    std::vector<int> cycleNodes{baseNode};
    for (std::size_t k = i1; k-- > 0;) cycleNodes.push_back(p1[k]);
    for (std::size_t k = 0; k < i2; ++k) cycleNodes.push_back(p2[k]);

    std::vector<int> oddEntries;
    std::vector<Edge> merged;
    std::vector<int> scanMerged;
    int smallest = n;
    for (int t : cycleNodes) {
      const int c = tn(t).node;
      cycle[at(l)].push_back(c);
      topLevel[at(c)] = 0;
      if (label[at(c)] == Odd) {
        oddEntries.push_back(c);
      } else {
        appendMoving(merged, evenEdges[at(c)]);
        appendMoving(scanMerged, toScan[at(c)]);
      }
      forEachMember(c, [&](int v) {
        outer[at(v)] = l;
        members[at(l)].push_back(v);
        smallest = std::min(smallest, v);
      });
      treeNodeOf[at(c)] = -1;
    }
    minMember[at(l)] = smallest;
    uint64_t* bits = memberRow(l);
    std::fill(bits, bits + words, 0);
    for (int v : members[at(l)]) bits[at(v) >> 6] |= uint64_t{1} << (v & 63);
    const int base = tn(baseNode).node;
    tn(baseNode).node = l;
    treeNodeOf[at(l)] = baseNode;
    for (std::size_t k = 1; k < cycleNodes.size(); ++k) removeTreeNode(cycleNodes[k]);

    mate[at(l)] = mate[at(base)];
    if (mate[at(l)] != -1) mate[at(mate[at(l)])] = l;
    mate[at(base)] = -1;

    setLabel(l, Even);
    toScan[at(l)] = std::move(scanMerged);
    evenEdges[at(l)] = std::move(merged);
    bestEven[at(l)] = Edge{};
    eStale[at(l)] = 1;
    evenEdgeLimit[at(l)] = 2 * evenEdges[at(l)].size() + 16;
    // The entries' lists together may hold far more edges than the one per other even node that a
    // rebuild keeps; rebuilt now, they stay linear in size (the best edge to each node is the same
    // whenever it is taken).
    if (evenEdges[at(l)].size() > at(n)) refreshEvenEdges(l);
    for (int c : oddEntries) {
      forEachMember(c, [&](int v) {
        pending.push_back(v);
        addScan(l, v);
      });
      dirtyNeighbours(c, l);
    }
  }

  void clearRaisedEdges() {
    for (const TreeNode& x : tree) {
      if (x.node < 0 || label[at(x.node)] != Odd) continue;
      const int home = x.node;
      forEachMember(home, [&](int i) {
        // What is left after a sweep joins i to even vertices, which stay even, or to its own
        // blossom; only a dissolving blossom gives i new neighbours to look at.
        if (swept[at(i)] == phase) return;
        swept[at(i)] = phase;
        forEachTight(
            i, [&](std::size_t k) { return ~evenBits[k]; },
            [&](int j) {
              if (outer[at(j)] != home) clearTight(i, j);
            });
      });
    }
  }

  // Stops the search when no dual change is possible (it cannot happen for an even n).
  bool adjustDuals() {
    flushPending();
    bool hasZb = false, hasPf = false, hasPe = false;
    int64_t zb = 0, pf = 0, pe = 0;
    int pfI = -1, pfJ = -1;
    Edge peEdge;
    for (const TreeNode& x : tree) {
      const int b = x.node;
      if (b >= n && label[at(b)] == Odd && (!hasZb || dual[at(b)] < zb)) {
        zb = dual[at(b)];
        hasZb = true;
      }
    }
    for (int j = 0; j < n; ++j) {
      const int i = bestFree[at(j)];
      if (i < 0 || isLabelledVertex(j)) continue;
      const int64_t s = bestFreeKey[at(j)] - phaseShift + dual[at(j)];
      if (!hasPf || s < pf || (s == pf && (i < pfI || (i == pfI && j < pfJ)))) {
        pf = s;
        pfI = i;
        pfJ = j;
        hasPf = true;
      }
    }
    for (const TreeNode& x : tree) {
      const int b = x.node;
      if (b < 0 || label[at(b)] != Even) continue;
      refreshEvenEdges(b);
      const Edge& e = bestEven[at(b)];
      if (e.a < 0) continue;
      if (!hasPe || betterEdge(e, peEdge)) {
        peEdge = e;
        hasPe = true;
      }
    }
    if (hasPe) pe = peEdge.key - 2 * phaseShift;
    if (hasPf && pf < 0) raiseAlarm("Negative Mindelta3:\n" + std::to_string(pf));
    if (hasPe && pe < 0) raiseAlarm("Negative Mindelta4");

    bool hasDelta = false;
    int64_t delta = 0;
    if (hasZb) {
      delta = zb >> 1;
      hasDelta = true;
    }
    if (hasPf && (!hasDelta || pf < delta)) {
      delta = pf;
      hasDelta = true;
    }
    if (hasPe && (!hasDelta || (pe >> 1) < delta)) {
      delta = pe >> 1;
      hasDelta = true;
    }
    if (!hasDelta) return false;

    for (const TreeNode& x : tree) {
      const int b = x.node;
      if (b < 0) continue;
      if (label[at(b)] == Even) {
        forEachMember(b, [&](int v) { dual[at(v)] -= delta; });
        if (b >= n) dual[at(b)] += 2 * delta;
      } else if (label[at(b)] == Odd) {
        forEachMember(b, [&](int v) { dual[at(v)] += delta; });
        if (b >= n) dual[at(b)] -= 2 * delta;
      }
    }
    phaseShift += delta;
    const bool expands = hasZb && delta == (zb >> 1);
    // The edges whose slack rose are those between an odd node and a node that was not even when the
    // duals changed; an odd blossom that dissolves now must not hide them under its members' new labels.
    if (expands && delta > 0) clearRaisedEdges();
    if (expands) {
      for (int s = n; s < blossomEnd; ++s)
        if (used[at(s)] && topLevel[at(s)] && label[at(s)] == Odd && dual[at(s)] == 0) expandOddBlossom(s);
    }
    if (delta > 0) clearRaisedEdges();
    if (hasPf && delta == pf) {
      setTight(pfI, pfJ);
      cursor = treeNodeOf[at(outer[at(pfI)])];
    } else if (hasPe && delta == pe) {
      setTight(peEdge.a, peEdge.b);
      cursor = treeNodeOf[at(outer[at(std::min(peEdge.a, peEdge.b))])];
    }
    return true;
  }

  void augment() {
    std::vector<int> path;
    for (int t = pathEnd; t != -1; t = tn(t).parent) path.push_back(tn(t).node);
    std::reverse(path.begin(), path.end());
    for (std::size_t k = 0; k + 1 < path.size(); k += 2) {
      mate[at(path[k])] = path[k + 1];
      mate[at(path[k + 1])] = path[k];
    }
  }

  // Rematches the cycle a of a dissolved blossom to the blossom's mate m. Answers the position now
  // matched to m, or -1 when m is -1 or no entry is tight to it (the members keep their mates).
  int rematch(const std::vector<int>& a, int m) {
    if (m == -1) return -1;
    const int len = static_cast<int>(a.size());
    int d = 0;
    while (d < len && !isTight(m, a[at(d)])) ++d;
    if (d == len) return -1;
    if (d == 0) {
      mate[at(a[0])] = m;
      mate[at(m)] = a[0];
      return 0;
    }
    const int g = mate[at(a[at(d)])];
    const int dir = a[at(d - 1)] == g ? -1 : 1;
    mate[at(a[at(d)])] = m;
    mate[at(m)] = a[at(d)];
    int p = (d + dir + len) % len;
    for (int pairs = 0; pairs < len / 2; ++pairs) {
      const int q = (p + dir + len) % len;
      mate[at(a[at(p)])] = a[at(q)];
      mate[at(a[at(q)])] = a[at(p)];
      if (q == 0) break;
      p = (q + dir + len) % len;
    }
    return d;
  }

  void dissolve(int b, bool clearLabels) {
    for (int c : cycle[at(b)]) {
      topLevel[at(c)] = 1;
      forEachMember(c, [&](int v) { outer[at(v)] = c; });
      if (clearLabels) setLabel(c, None);
    }
  }

  void freeSlot(int b) {
    used[at(b)] = 0;
    topLevel[at(b)] = 0;
    label[at(b)] = None;
    mate[at(b)] = -1;
    treeNodeOf[at(b)] = -1;
    if (b == blossomEnd - 1) {
      blossomEnd = b;
      while (blossomEnd > n && !used[at(blossomEnd - 1)]) --blossomEnd;
    }
  }

  void expandOddBlossom(int b) {
    const int s = treeNodeOf[at(b)];
    const int p = tn(s).parent;
    const int c = tn(s).firstChild;
    dissolve(b, true);
    for (int v : members[at(b)]) swept[at(v)] = 0;
    const std::vector<int> a = cycle[at(b)];
    const int len = static_cast<int>(a.size());
    const int d = rematch(a, mate[at(b)]);
    // By construction the child is tight to the entry it is now matched to, and some entry is tight
    // to the parent; should either fail, the child hangs from the parent directly.
    if (d >= 0 && isTight(tn(c).node, a[at(d)])) {
      const int parentNode = tn(p).node;
      int o = 0;
      while (o < len && !isTight(a[at(o)], parentNode)) ++o;
      if (o < len) {
        const int dir = mate[at(a[at(o)])] == a[at((o + 1) % len)] ? 1 : -1;
        bool odd = true;
        for (int pos = o;; pos = (pos + dir + len) % len) {
          const int e = a[at(pos)];
          insertAbove(c, newTreeNode(e));
          if (odd)
            setLabel(e, Odd);
          else
            becameEven(e);
          odd = !odd;
          if (pos == d) break;
        }
      }
    }
    removeTreeNode(s);
    // An even vertex elsewhere that is tight to an entry now odd still sees nothing new.
    for (int e : a)
      if (label[at(e)] != Odd) dirtyNeighbours(e, e);
    freeSlot(b);
  }

  void expandBlossom(int b) {
    dissolve(b, false);
    const std::vector<int> a = cycle[at(b)];
    rematch(a, mate[at(b)]);
    freeSlot(b);
  }

  void startPhase(int r) {
    for (const TreeNode& x : tree)
      if (x.node >= 0) {
        treeNodeOf[at(x.node)] = -1;
        std::vector<Edge>().swap(evenEdges[at(x.node)]);
        std::vector<int>().swap(toScan[at(x.node)]);
      }
    std::fill(queued.begin(), queued.end(), 0);
    tree.clear();
    std::fill(label.begin(), label.end(), None);
    std::fill(evenBits.begin(), evenBits.end(), 0);
    std::fill(oddBits.begin(), oddBits.end(), 0);
    std::fill(incorporated.begin(), incorporated.end(), 0);
    std::fill(bestFree.begin(), bestFree.end(), -1);
    pending.clear();
    phaseShift = 0;
    ++phase;
    root = newTreeNode(r);
    cursor = -1;
    becameEven(r);
  }

  /// Runs the whole algorithm and answers the mates of the n vertices.
  std::vector<int> run(int count, const WeightMatrix& weights, ProgressSink* sink) {
    n = count;
    w = &weights;
    slots = n + n / 2 + 2;
    blossomEnd = n;
    alarms = 0;
    const auto s = at(slots), nn = at(n);
    outer.resize(nn);
    for (int i = 0; i < n; ++i) outer[at(i)] = i;
    topLevel.assign(s, 1);
    used.assign(s, 0);
    std::fill(used.begin(), used.begin() + n, 1);
    label.assign(s, None);
    toScan.assign(s, {});
    queued.assign(nn, 0);
    eStale.assign(s, 0);
    incorporated.assign(nn, 0);
    mate.assign(s, -1);
    minMember.assign(s, 0);
    for (int i = 0; i < n; ++i) minMember[at(i)] = i;
    treeNodeOf.assign(s, -1);
    dual.assign(s, 0);
    cycle.assign(s, {});
    members.assign(s, {});
    words = (n + 63) / 64;
    tight.assign(nn * at(words), 0);
    evenBits.assign(at(words), 0);
    oddBits.assign(at(words), 0);
    memberBits.assign(at(slots - n) * at(words), 0);
    rowUnion.assign(at(words), 0);
    byMin.assign(at(words), 0);
    tree.clear();
    bestFree.assign(nn, -1);
    bestFreeKey.assign(nn, 0);
    swept.assign(nn, 0);
    phase = 0;
    scanStamp.assign(nn, 0);
    scanStampValue = 0;
    evenEdges.assign(s, {});
    bestEven.assign(s, Edge{});
    stamp.assign(s, 0);
    stampValue = 0;
    scratchEdge.assign(s, Edge{});
    listStamp.assign(s, 0);
    listStampValue = 0;
    listEdge.assign(s, Edge{});
    evenEdgeLimit.assign(s, 16);

    // Odd weights would make the halved duals fractional; doubled they keep the same optimum.
    scale = 1;
    for (int i = 0; i < n && scale == 1; ++i)
      for (int j = 0; j < n; ++j)
        if (j != i && (weights.row(i)[j] & 1) != 0) {
          scale = 2;
          break;
        }

    for (int i = 0; i < n; ++i) {
      bool any = false;
      int64_t best = 0;
      for (int j = 0; j < n; ++j)
        if (j != i && (!any || weight(i, j) > best)) {
          best = weight(i, j);
          any = true;
        }
      dual[at(i)] = best >> 1;
    }
    for (int i = 0; i < n; ++i)
      for (int j = i + 1; j < n; ++j)
        if (dual[at(i)] + dual[at(j)] == weight(i, j)) setTight(i, j);

    if (sink) sink->report(n);
    int augmentations = 0;
    bool searching = true;
    while (searching) {
      int r = 0;
      while (r < n && !(outer[at(r)] == r && mate[at(r)] == -1 && dual[at(r)] > 0)) ++r;
      if (r == n) break;
      startPhase(r);
      for (;;) {
        const Grow g = growTree();
        if (g == Grow::Blossom) {
          shrinkBlossom();
        } else if (g == Grow::Stuck) {
          if (!adjustDuals()) {
            searching = false;
            break;
          }
        } else {
          augment();
          ++augmentations;
          if (sink) sink->report(n - 2 * augmentations);
          break;
        }
      }
    }
    certificate.scale = static_cast<int>(scale);
    certificate.vertex.assign(dual.begin(), dual.begin() + n);
    certificate.blossoms.clear();
    for (int b = n; b < blossomEnd; ++b)
      if (used[at(b)]) {
        MatchingDuals::Blossom& k = certificate.blossoms.emplace_back();
        k.dual = dual[at(b)];
        k.members = members[at(b)];
        std::sort(k.members.begin(), k.members.end());
      }
    for (int b = n; b < blossomEnd;) {
      if (used[at(b)] && topLevel[at(b)]) {
        expandBlossom(b);
        b = n;
      } else {
        ++b;
      }
    }
    if (sink) sink->close();
    return std::vector<int>(mate.begin(), mate.begin() + n);
  }
};

}  // namespace

struct MatchingSolver::Impl {
  MessageSink* messages = nullptr;
  std::vector<int> mates;
  MatchingDuals duals;
  int alarms = 0;
};

MatchingSolver::MatchingSolver() : m_impl(std::make_unique<Impl>()) {}
MatchingSolver::~MatchingSolver() = default;

bool MatchingSolver::solve(int n, const WeightMatrix& w, bool showProgress, ProgressSink* sink) {
  m_impl->mates.clear();
  m_impl->duals = MatchingDuals{};
  m_impl->alarms = 0;
  if (n < 2 || n % 2 != 0 || n > w.size()) return false;
  Search search;
  search.messages = m_impl->messages;
  m_impl->mates = search.run(n, w, showProgress ? sink : nullptr);
  m_impl->alarms = search.alarms;
  m_impl->duals = std::move(search.certificate);
  return true;
}

int MatchingSolver::mate(int i) const {
  if (i < 0 || static_cast<std::size_t>(i) >= m_impl->mates.size()) return -1;
  return m_impl->mates[static_cast<std::size_t>(i)];
}

const MatchingDuals& MatchingSolver::duals() const { return m_impl->duals; }

void MatchingSolver::setMessageSink(MessageSink* messages) { m_impl->messages = messages; }

int MatchingSolver::alarmCount() const { return m_impl->alarms; }

}  // namespace talvoren
