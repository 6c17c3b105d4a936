/*
 * Searches for a maximum-weight matching on a complete graph by growing one alternating tree at a
 * time from a free vertex. solve acts on what growTree reports: two Even nodes that meet are
 * shrunk into a blossom, a stuck tree has its duals moved, and a free node that is reached ends
 * the tree with an augmentation. Slots below m_n are vertices, later ones blossoms, and a vertex's
 * `outer` names the top-level node holding it. Tight edges are stored, not derived from the duals,
 * so a step that moves duals must update them too.
 */
#include "literal_matching.h"

#include <algorithm>

namespace talvoren::test {

// One entry per unordered pair, so an edge scanned from one end also counts as seen from the
// other.
bool LiteralMatching::mark(int a, int b) const {
  const int lo = std::min(a, b), hi = std::max(a, b);
  return m_marks[static_cast<std::size_t>(lo) * static_cast<std::size_t>(m_slots) + static_cast<std::size_t>(hi)] != 0;
}

void LiteralMatching::setMark(int a, int b) {
  const int lo = std::min(a, b), hi = std::max(a, b);
  m_marks[static_cast<std::size_t>(lo) * static_cast<std::size_t>(m_slots) + static_cast<std::size_t>(hi)] = 1;
}

// Both arguments are vertices. A vertex row holds 0 or 1, but a blossom row counts the tight edges
// from its members, so the enclosing blossoms are raised too. With setTightOnce a repeated call
// changes nothing; otherwise each repeat adds to those counts again.
void LiteralMatching::setTight(int i, int j) {
  if (m_options.setTightOnce && nd(i).tight[static_cast<std::size_t>(j)] != 0) return;
  nd(i).tight[static_cast<std::size_t>(j)] = 1;
  nd(j).tight[static_cast<std::size_t>(i)] = 1;
  for (int b = nd(i).parentBlossom; b != -1; b = nd(b).parentBlossom) ++nd(b).tight[static_cast<std::size_t>(j)];
  for (int b = nd(j).parentBlossom; b != -1; b = nd(b).parentBlossom) ++nd(b).tight[static_cast<std::size_t>(i)];
}

void LiteralMatching::clearTight(int i, int j) {
  nd(i).tight[static_cast<std::size_t>(j)] = 0;
  nd(j).tight[static_cast<std::size_t>(i)] = 0;
  for (int b = nd(i).parentBlossom; b != -1; b = nd(b).parentBlossom) --nd(b).tight[static_cast<std::size_t>(j)];
  for (int b = nd(j).parentBlossom; b != -1; b = nd(b).parentBlossom) --nd(b).tight[static_cast<std::size_t>(i)];
}

// A vertex indexes the other node's row directly. Two blossoms have no such entry for each other,
// so the vertices of the first are tried one by one.
bool LiteralMatching::isTight(int a, int b) {
  if (a < m_n) return nd(b).tight[static_cast<std::size_t>(a)] > 0;
  if (b < m_n) return nd(a).tight[static_cast<std::size_t>(b)] > 0;
  for (int d : nd(a).members)
    if (isTight(d, b)) return true;
  return false;
}

int LiteralMatching::newTreeNode(int node) {
  m_tree.push_back(TreeNode{});
  tn(static_cast<int>(m_tree.size()) - 1).node = node;
  return static_cast<int>(m_tree.size()) - 1;
}

int LiteralMatching::treeNodeOf(int node) const {
  for (std::size_t t = 0; t < m_tree.size(); ++t)
    if (m_tree[t].node == node) return static_cast<int>(t);
  return -1;
}

void LiteralMatching::appendChild(int parent, int child) {
  tn(child).parent = parent;
  tn(child).nextSibling = -1;
  int last = tn(parent).firstChild;
  if (last == -1) {
    tn(parent).firstChild = child;
    tn(child).prevSibling = -1;
    return;
  }
  while (tn(last).nextSibling != -1) last = tn(last).nextSibling;
  tn(last).nextSibling = child;
  tn(child).prevSibling = last;
}

// Puts the childless node `replacement` where `position` stands among its parent's children and
// hangs `position` below it as its only child.
void LiteralMatching::insertAt(int position, int replacement) {
  TreeNode& r = tn(replacement);
  TreeNode& p = tn(position);
  r.parent = p.parent;
  r.prevSibling = p.prevSibling;
  r.nextSibling = p.nextSibling;
  if (r.prevSibling != -1) tn(r.prevSibling).nextSibling = replacement;
  if (r.nextSibling != -1) tn(r.nextSibling).prevSibling = replacement;
  if (r.parent != -1 && tn(r.parent).firstChild == position) tn(r.parent).firstChild = replacement;
  p.parent = replacement;
  p.prevSibling = -1;
  p.nextSibling = -1;
  r.firstChild = position;
}

// The node's children take its place, in their order, among its parent's children.
void LiteralMatching::removeTreeNode(int t) {
  TreeNode& x = tn(t);
  const int parent = x.parent;
  int first = x.firstChild;
  int last = first;
  for (int c = first; c != -1; c = tn(c).nextSibling) {
    tn(c).parent = parent;
    last = c;
  }
  const int before = x.prevSibling, after = x.nextSibling;
  // What takes the place of t in the sibling chain: its first child, or the next sibling if it is
  // childless.
  int head = first != -1 ? first : after;
  if (first != -1) {
    tn(first).prevSibling = before;
    tn(last).nextSibling = after;
    if (after != -1) tn(after).prevSibling = last;
  } else if (after != -1) {
    tn(after).prevSibling = before;
  }
  if (before != -1) tn(before).nextSibling = head;
  if (parent != -1 && tn(parent).firstChild == t) tn(parent).firstChild = head;
  // Blanked, not erased, because the indexes of the other tree nodes must stay valid.
  x = TreeNode{};
}

// First child, else the next sibling of the nearest node on the way up. Nodes that growTree hangs
// below the current one are therefore still visited in the same walk.
int LiteralMatching::preorderNext(int t) const {
  const TreeNode& x = m_tree[static_cast<std::size_t>(t)];
  if (x.firstChild != -1) return x.firstChild;
  for (int a = t; a != -1; a = m_tree[static_cast<std::size_t>(a)].parent)
    if (m_tree[static_cast<std::size_t>(a)].nextSibling != -1) return m_tree[static_cast<std::size_t>(a)].nextSibling;
  return -1;
}

LiteralMatching::Grow LiteralMatching::growTree() {
  // The cursor serves once. adjustDuals points it at the Even node that gained a tight edge, so
  // the scan resumes there and not at the root.
  int t = m_cursor != -1 ? m_cursor : m_root;
  m_cursor = -1;
  while (t != -1) {
    const int x = tn(t).node;
    bool again = nd(x).label == Even;
    while (again) {
      again = false;
      for (int j = 0; j < m_n; ++j) {
        const int w = nd(j).outer;
        if (w == x || !isTight(x, w) || mark(x, w)) continue;
        // Marked before the cases are told apart: a rescan from j = 0 has then always used up one
        // pair, which is what ends the repetition.
        setMark(x, w);
        if (nd(w).mate == -1 && nd(w).label == None) {
          m_pathEnd = newTreeNode(w);
          appendChild(t, m_pathEnd);
          return Grow::Augment;
        }
        if (nd(w).label == Even) {
          m_blossomNode = t;
          m_blossomOther = w;
          return Grow::Blossom;
        }
        if (nd(w).label == Odd) {
          again = true;
          break;
        }
        // Here w is matched, so its mate joins the tree with it. An Odd node thus has exactly one
        // child, on which expandOddBlossom relies.
        const int m = nd(nd(w).mate).outer;
        const int tw = newTreeNode(w);
        appendChild(t, tw);
        const int tm = newTreeNode(m);
        appendChild(tw, tm);
        nd(w).label = Odd;
        nd(m).label = Even;
        again = true;
        break;
      }
    }
    t = preorderNext(t);
  }
  return Grow::Stuck;
}

// Needed after a shrink or an expansion, when the tree edges connect different nodes than before.
// Current tree edges are marked again so that the scan does not take them up as new.
void LiteralMatching::resetScanMarks() {
  std::fill(m_marks.begin(), m_marks.end(), 0);
  for (int t = m_root; t != -1; t = preorderNext(t))
    for (int c = tn(t).firstChild; c != -1; c = tn(c).nextSibling) setMark(tn(t).node, tn(c).node);
}

void LiteralMatching::shrinkBlossom() {
  int l = m_n;
  while (nd(l).used) ++l;
  if (l >= m_blossomEnd) m_blossomEnd = l + 1;
  Node& b = nd(l);
  b = Node{};
  b.outer = l;
  b.isBlossom = true;
  b.used = true;
  b.label = Even;
  b.tight.assign(static_cast<std::size_t>(m_n), 0);

  std::vector<int> p1, p2;  // tree nodes, root first
  for (int t = m_blossomNode; t != -1; t = tn(t).parent) p1.push_back(t);
  for (int t = treeNodeOf(m_blossomOther); t != -1; t = tn(t).parent) p2.push_back(t);
  std::reverse(p1.begin(), p1.end());
  std::reverse(p2.begin(), p2.end());
  // The last shared node of the two root paths is the base. Paths r, a, b and r, c, d share r, and
  // the cycle becomes r, a, b, d, c. Both ends are Even, so the branches have even length and the
  // cycle is odd.
  std::size_t common = 0;
  while (common < p1.size() && common < p2.size() && p1[common] == p2[common]) ++common;
  const int baseNode = p1[common - 1];
  std::vector<int> cycleNodes{baseNode};
  for (std::size_t k = common; k < p1.size(); ++k) cycleNodes.push_back(p1[k]);
  for (std::size_t k = p2.size(); k-- > common;) cycleNodes.push_back(p2[k]);

  for (int t : cycleNodes) {
    const int c = tn(t).node;
    nd(l).cycle.push_back(c);
    nd(c).topLevel = false;
    nd(c).parentBlossom = l;
    if (nd(c).isBlossom) {
      for (int v = 0; v < m_n; ++v)
        if (nd(v).outer == c) {
          nd(v).outer = l;
          nd(l).members.push_back(v);
        }
    } else {
      nd(c).outer = l;
      nd(l).members.push_back(c);
    }
  }
  const int base = tn(baseNode).node;
  // The base's tree node now stands for the blossom and keeps its parent. Removing the other cycle
  // nodes lifts their subtrees step by step until they hang below it.
  tn(baseNode).node = l;
  for (std::size_t k = 1; k < cycleNodes.size(); ++k) removeTreeNode(cycleNodes[k]);

  // Must follow the update of `outer` above, which tells outside vertices from members; edges
  // inside the blossom are not counted.
  for (int h : nd(l).members)
    for (int x = 0; x < m_n; ++x)
      if (nd(x).outer != l) nd(l).tight[static_cast<std::size_t>(x)] += nd(h).tight[static_cast<std::size_t>(x)];

  // Only the base can be matched outside the cycle. The blossom takes over that mate, and the base
  // stays open until ruleR settles the cycle again.
  nd(l).mate = nd(base).mate;
  if (nd(l).mate != -1) nd(nd(l).mate).mate = l;
  nd(base).mate = -1;
}

// Drops tight edges whose slack has grown: Odd against Odd or unlabelled. Odd against Even keeps
// its sum, as one end rises by what the other falls. The isTight test matters because clearTight
// lowers the blossom counts even for an edge that was not set.
void LiteralMatching::clearRaisedEdges() {
  for (int i = 0; i < m_n; ++i) {
    const int oi = nd(i).outer;
    if (nd(oi).label != Odd) continue;
    for (int j = 0; j < m_n; ++j) {
      const int oj = nd(j).outer;
      if (oj == oi || nd(oj).label == Even) continue;
      if (nd(oj).label == Odd && j < i) continue;
      if (isTight(i, j)) clearTight(i, j);
    }
  }
}

bool LiteralMatching::adjustDuals() {
  bool hasZb = false, hasPf = false, hasPe = false;
  int64_t zb = 0, pf = 0, pe = 0;
  int pfI = -1, pfJ = -1, peI = -1, peJ = -1;
  for (int s = m_n; s < m_blossomEnd; ++s) {
    const Node& b = nd(s);
    if (b.used && b.topLevel && b.label == Odd && (!hasZb || b.dual < zb)) {
      zb = b.dual;
      hasZb = true;
    }
  }
  for (int i = 0; i < m_n; ++i) {
    if (nd(nd(i).outer).label != Even) continue;
    for (int j = 0; j < m_n; ++j) {
      if (nd(nd(j).outer).label != None) continue;
      const int64_t pi = nd(i).dual + nd(j).dual - weight(i, j);
      if (!hasPf || pi < pf) {
        pf = pi;
        hasPf = true;
        pfI = i;
        pfJ = j;
        if (pf < 0) m_alarms.push_back("Negative Mindelta3:\n" + std::to_string(pf));
      }
    }
  }
  for (int i = 0; i < m_n; ++i) {
    if (nd(nd(i).outer).label != Even) continue;
    for (int j = 0; j < m_n; ++j) {
      if (nd(nd(j).outer).label != Even || nd(j).outer == nd(i).outer) continue;
      const int64_t pi = nd(i).dual + nd(j).dual - weight(i, j);
      if (!hasPe || pi < pe) {
        pe = pi;
        hasPe = true;
        peI = i;
        peJ = j;
        if (pe < 0) m_alarms.push_back("Negative Mindelta4");
      }
    }
  }
  // An Even–Even edge loses slack at both ends and a blossom dual falls by 2 × delta, so these two
  // limits are halved. With zb = 10, pf = 4 and pe = 6 the candidates are 5, 4 and 3, and delta is
  // 3.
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
  if (!hasDelta) {
    // There is neither a blossom to open nor an edge to gain, so solve gives up the search.
    ++m_anomalies;
    return false;
  }

  for (int i = 0; i < m_n; ++i) {
    const Label l = nd(nd(i).outer).label;
    if (l == Even) nd(i).dual -= delta;
    if (l == Odd) nd(i).dual += delta;
  }
  for (int s = m_n; s < m_blossomEnd; ++s) {
    Node& b = nd(s);
    if (!b.used || !b.topLevel) continue;
    if (b.label == Even) b.dual += 2 * delta;
    if (b.label == Odd) b.dual -= 2 * delta;
  }
  const bool expands = hasZb && delta == (zb >> 1);
  // Has to come before the expansion, because dissolve wipes the Odd labels by which the raised
  // edges are found.
  if (expands && delta > 0 && m_options.forgetRaisedEdges) clearRaisedEdges();
  if (expands) {
    for (int s = m_n; s < m_blossomEnd; ++s) {
      const Node& b = nd(s);
      if (b.used && b.topLevel && b.label == Odd && b.dual == 0) expandOddBlossom(s);
    }
    resetScanMarks();
  }
  if (delta > 0) clearRaisedEdges();
  if (hasPf && delta == pf) {
    setTight(pfI, pfJ);
    m_cursor = treeNodeOf(nd(pfI).outer);
  } else if (hasPe && delta == pe) {
    // Reached when pe itself equals delta, in practice at slack 0. With pe = 8 one call lowers
    // both ends by 4, and the next finds pe = 0, takes delta 0 and records the edge.
    setTight(peI, peJ);
    m_cursor = treeNodeOf(nd(peI).outer);
  }
  return true;
}

void LiteralMatching::augment() {
  std::vector<int> path;
  for (int t = m_pathEnd; t != -1; t = tn(t).parent) path.push_back(tn(t).node);
  std::reverse(path.begin(), path.end());
  // Counted from the root, the pairs (0, 1), (2, 3) and so on become the matched edges, replacing
  // the old pairs (1, 2), (3, 4). Blossoms on the path change only their outer mate; their cycles
  // are settled when they are opened.
  for (std::size_t k = 0; k + 1 < path.size(); k += 2) {
    nd(path[k]).mate = path[k + 1];
    nd(path[k + 1]).mate = path[k];
  }
}

// Rematches an odd cycle whose outside mate is m and returns the index of the node that takes m,
// or −1 if there is none. If the base a[0] can take it, the pairs inside the cycle stay as they
// are.
int LiteralMatching::ruleR(const std::vector<int>& a, int m) {
  if (m == -1) return -1;
  if (isTight(m, a[0])) {
    nd(a[0]).mate = m;
    nd(m).mate = a[0];
    return 0;
  }
  const int len = static_cast<int>(a.size());
  int d = 1;
  while (d < len && !isTight(m, a[static_cast<std::size_t>(d)])) ++d;
  if (d == len) {
    ++m_anomalies;
    return -1;
  }
  const int g = nd(a[static_cast<std::size_t>(d)]).mate;
  // Walk towards the old partner of a[d], which has just lost its mate, and re-pair up to the
  // base. With five nodes and d = 1, node 1 takes m, then 2–3 and 4–0 are paired; with d = 3 only
  // 4–0 is, and 1–2 stays.
  const int dir = a[static_cast<std::size_t>(d - 1)] == g ? -1 : 1;
  nd(a[static_cast<std::size_t>(d)]).mate = m;
  nd(m).mate = a[static_cast<std::size_t>(d)];
  int p = (d + dir + len) % len;
  for (int pairs = 0; pairs < len / 2; ++pairs) {
    const int q = (p + dir + len) % len;
    nd(a[static_cast<std::size_t>(p)]).mate = a[static_cast<std::size_t>(q)];
    nd(a[static_cast<std::size_t>(q)]).mate = a[static_cast<std::size_t>(p)];
    if (q == 0) break;
    p = (q + dir + len) % len;
  }
  return d;
}

void LiteralMatching::dissolve(int b, bool clearLabels) {
  for (int c : nd(b).cycle) {
    Node& e = nd(c);
    e.outer = c;
    e.topLevel = true;
    e.parentBlossom = -1;
    // During a search the cycle nodes that do not end up on the tree path must be free to be
    // reached again.
    if (clearLabels) e.label = None;
    if (e.isBlossom)
      for (int v : e.members) nd(v).outer = c;
  }
}

void LiteralMatching::freeSlot(int b) {
  nd(b) = Node{};
  if (b == m_blossomEnd - 1) {
    // Lowering the end past unused slots keeps the loops over blossoms short.
    m_blossomEnd = b;
    while (m_blossomEnd > m_n && !nd(m_blossomEnd - 1).used) --m_blossomEnd;
  }
}

void LiteralMatching::expandOddBlossom(int b) {
  const int s = treeNodeOf(b);
  const int p = tn(s).parent;
  // The single child is the blossom's mate, an Even node.
  const int c = tn(s).firstChild;
  dissolve(b, true);
  const std::vector<int> cycle = nd(b).cycle;
  const int len = static_cast<int>(cycle.size());
  const int d = ruleR(cycle, nd(b).mate);
  if (d >= 0 && isTight(tn(c).node, cycle[static_cast<std::size_t>(d)])) {
    int o = 0;
    while (o < len && !isTight(cycle[static_cast<std::size_t>(o)], tn(p).node)) ++o;
    if (o == len) {
      ++m_anomalies;
    } else {
      // The parent enters at o by an unmatched edge, so the next step must follow the matched one.
      // With five nodes, d = 0 and o = 3 matched to 4, the path is 3 Odd, 4 Even, 0 Odd.
      const int dir =
          nd(cycle[static_cast<std::size_t>(o)]).mate == cycle[static_cast<std::size_t>((o + 1) % len)] ? 1 : -1;
      Label label = Odd;
      for (int pos = o;; pos = (pos + dir + len) % len) {
        const int t = newTreeNode(cycle[static_cast<std::size_t>(pos)]);
        // Inserting directly above c each time makes the path grow downwards in walking order.
        // Removing s afterwards joins its top to the parent.
        insertAt(c, t);
        nd(cycle[static_cast<std::size_t>(pos)]).label = label;
        label = label == Odd ? Even : Odd;
        if (pos == d) break;
      }
    }
  } else {
    ++m_anomalies;
  }
  removeTreeNode(s);
  freeSlot(b);
}

void LiteralMatching::expandBlossom(int b) {
  dissolve(b, false);
  const std::vector<int> cycle = nd(b).cycle;
  ruleR(cycle, nd(b).mate);
  freeSlot(b);
}

void LiteralMatching::solve(int n, const WeightMatrix& w, ProgressSink* sink) {
  m_n = n;
  m_w = &w;
  // A shrink replaces at least three top-level nodes by one, so at most (n − 1) / 2 blossoms exist
  // at once. For n = 8 that is 3, and 6 slots are set aside.
  m_slots = n + n / 2 + 2;
  m_blossomEnd = n;
  m_nodes.assign(static_cast<std::size_t>(m_slots), Node{});
  m_marks.assign(static_cast<std::size_t>(m_slots) * static_cast<std::size_t>(m_slots), 0);
  m_alarms.clear();
  m_anomalies = 0;
  for (int i = 0; i < n; ++i) {
    Node& v = nd(i);
    v.outer = i;
    v.used = true;
    v.tight.assign(static_cast<std::size_t>(n), 0);
  }
  for (int i = 0; i < n; ++i) {
    bool any = false;
    int64_t best = 0;
    for (int j = 0; j < n; ++j)
      if (j != i && (!any || weight(i, j) > best)) {
        best = weight(i, j);
        any = true;
      }
    // Half the best weight at both ends covers the edge between them: best weights 12 and 8 give
    // duals 6 and 4, and their common edge weighs at most 8.
    nd(i).dual = best >> 1;
  }
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) {
      if (nd(i).dual + nd(j).dual == weight(i, j))
        setTight(i, j);
      else
        clearTight(i, j);
    }
  if (sink) sink->report(n);
  int augmentations = 0;
  bool searching = true;
  while (searching) {
    std::fill(m_marks.begin(), m_marks.end(), 0);
    for (Node& x : m_nodes) x.label = None;
    // The root is the first free vertex with a positive dual. A base inside a blossom also has
    // mate −1, hence the test that the vertex lies in none.
    int r = 0;
    while (r < n && !(!nd(nd(r).outer).isBlossom && nd(r).mate == -1 && nd(r).dual > 0)) ++r;
    if (r == n) break;
    m_tree.clear();
    m_root = newTreeNode(r);
    m_cursor = -1;
    nd(r).label = Even;
    for (;;) {
      const Grow g = growTree();
      if (g == Grow::Blossom) {
        shrinkBlossom();
        resetScanMarks();
      } else if (g == Grow::Stuck) {
        if (!adjustDuals()) {
          searching = false;
          break;
        }
      } else {
        augment();
        ++augmentations;
        // An augmentation matches two more nodes, so n = 10 reports 10, 8, 6 and so on.
        if (sink) sink->report(n - 2 * augmentations);
        break;
      }
    }
  }
  for (int s = m_n; s < m_blossomEnd;) {
    if (nd(s).used && nd(s).topLevel) {
      expandBlossom(s);
      // Opening a blossom can bring an inner one to the top level in a lower slot, so the scan
      // starts over. Outer blossoms go first because ruleR needs the mate from outside.
      s = m_n;
    } else {
      ++s;
    }
  }
  if (sink) sink->close();
  m_tree.clear();
}

}  // namespace talvoren::test
