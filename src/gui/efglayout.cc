// The tree layout: the node list, positions, connector columns, labels, the
// hierarchy of drawing boxes, hit tests, navigation, and drawing the
// entries with the connectors of their information sets (Render). How one
// entry draws itself is in efgnode.cc.

#include "gui/efglayout.h"

#include <algorithm>
#include <climits>
#include <string>
#include <unordered_map>

#include "gui/analysis.h"
#include "gui/efgpainter.h"
#include "gui/textconv.h"
#include "libzelvon/rational.h"

using namespace Zelvon;

namespace {

bool IsPersonal(const GameNodeRep *p_node) {
  // A terminal node has no information set, so the null test must come before the player is asked
  // for.
  const GameInfoset infoset = p_node->GetInfoset();
  return infoset && !infoset->GetPlayer()->IsChance();
}

// A key of an information set (0 for terminal nodes) together with a level.
long long LevelKey(int p_infoset, int p_level) {
  // The factor is 2^31, more than any level, so two different pairs cannot share a key. Set 3 on
  // level 2 gives 3 * 2147483648 + 2 = 6442450946; the widening casts come first, as the product
  // does not fit an int.
  return static_cast<long long>(p_infoset) * (static_cast<long long>(INT_MAX) + 1) + p_level;
}

} // namespace

//========================================================================
//                          Building the node list
//========================================================================

zlwTreeLayout::zlwTreeLayout(zlwEfgDisplay *p_parent, zlwGameDocument *p_doc)
    : zlwGameView(p_doc), m_parent(p_parent), m_payoffFont(PayoffFont()),
      m_fractionFont(FractionFont()), m_hintFont(HintFont()) {}

zlwTreeLayout::~zlwTreeLayout() = default;

wxFont zlwTreeLayout::PayoffFont() {
  return wxFont(wxFontInfo(9).Family(wxFONTFAMILY_SWISS).Bold());
}

wxFont zlwTreeLayout::FractionFont() {
  return wxFont(wxFontInfo(7).Family(wxFONTFAMILY_SWISS).Bold());
}

wxFont zlwTreeLayout::HintFont() {
  return wxFont(wxFontInfo(9).Family(wxFONTFAMILY_SWISS).Italic().Bold());
}

void zlwTreeLayout::BuildNodeList(const BehavSupport &p_support) { BuildNodeList(&p_support); }

void zlwTreeLayout::Layout(const BehavSupport &p_support) { Layout(&p_support); }

// Lists the nodes in pre-order with a stack of its own instead of recursion, so a deep tree does
// not use up the call stack. Entries are numbered from 1, and 0 stands for "none" in the parent,
// child and last-child fields. The navigation, the subtree ranges and the culling rely on this
// order.
void zlwTreeLayout::BuildNodeList(const BehavSupport *p_support) {
  m_entries.clear();
  m_byNumber.clear();
  m_numbersUnique = true;
  m_maxLevel = 0;
  // Tells the next Layout that the list is fresh. A list cut down by a support has fewer entries
  // than the game has nodes, and Layout would otherwise take that for a stale list and build it
  // again.
  m_builtForLayout = true;
  if (!m_doc->IsTree()) {
    return;
  }
  zlwStyle &style = m_doc->GetStyle();
  const bool reachableOnly = style.RootReachable();

  struct Visit {
    GameNodeRep *node;
    int level, parent, childNumber;
  };
  std::vector<Visit> stack{{m_doc->GetGame()->GetRoot(), 0, 0, 0}};
  while (!stack.empty()) {
    const Visit visit = stack.back();
    stack.pop_back();
    m_entries.emplace_back(GameNode(visit.node));
    zlwNodeEntry &entry = m_entries.back();
    const int index = NumEntries();
    entry.m_index = index;
    entry.m_style = &style;
    entry.m_layout = this;
    entry.m_level = visit.level;
    entry.m_parentIndex = visit.parent;
    entry.m_childNumber = visit.childNumber;
    if (visit.parent > 0) {
      // Children leave the stack in order: the last one to come is the last.
      GetEntryAt(visit.parent)->m_lastChildIndex = index;
    }
    m_maxLevel = std::max(m_maxLevel, visit.level);
    const int number = visit.node->GetNumber();
    // A number below 1, or one that comes twice, makes the table by number unusable; GetEntry then
    // searches the list instead.
    if (number < 1) {
      m_numbersUnique = false;
    } else {
      if (static_cast<size_t>(number) >= m_byNumber.size()) {
        // Doubling keeps the growth cheap when numbers rise one by one: number 8 with a table of 8
        // gives max(9, 16) = 16 places. New places hold 0, which means no entry.
        m_byNumber.resize(std::max(static_cast<size_t>(number) + 1, 2 * m_byNumber.size()), 0);
      }
      m_numbersUnique = m_numbersUnique && m_byNumber[number] == 0;
      m_byNumber[number] = index;
    }

    const int children = visit.node->NumChildren();
    bool pushed = false;
    // The list is cut down only at personal nodes and only when the style shows reachable nodes
    // alone; at chance nodes every child is listed.
    if (p_support != nullptr && reachableOnly && children > 0 && IsPersonal(visit.node)) {
      try {
        const GameInfoset infoset = visit.node->GetInfoset();
        // The children are collected apart from the stack, so that an exception halfway leaves no
        // partial set on it and the full listing below can take over.
        std::vector<Visit> kept;
        for (int j = p_support->NumActions(infoset); j >= 1; j--) {
          // j is a place in the support and action the number in the full set. With actions 1 and
          // 3 of three supported, j = 2 gives child 3, and the entry keeps 3 as its child number.
          const int action = p_support->GetAction(infoset, j)->GetNumber();
          kept.push_back({visit.node->GetChild(action), visit.level + 1, index, action});
        }
        stack.insert(stack.end(), kept.begin(), kept.end());
        pushed = true;
      } catch (const Exception &) {
        // A support of another shape of the tree: list every child.
      }
    }
    if (!pushed) {
      // Pushed from last to first, so that the first child is popped first and the list comes out
      // in pre-order.
      for (int i = children; i >= 1; i--) {
        stack.push_back({visit.node->GetChild(i), visit.level + 1, index, i});
      }
    }
  }

  // m_subtreeEnd is the index just past the entry's subtree. Going backwards, the last child's end
  // is known before its parent needs it. With entry 1 over 2 and 5, and 2 over 3 and 4, the ends
  // are 6 for 5, 5 for 4, 4 for 3, 5 for 2 and 6 for 1.
  for (int i = NumEntries(); i >= 1; i--) {
    zlwNodeEntry &entry = *GetEntryAt(i);
    entry.m_subtreeEnd =
        (entry.m_lastChildIndex > 0) ? GetEntryAt(entry.m_lastChildIndex)->m_subtreeEnd : i + 1;
  }
}

//========================================================================
//                                 Layout
//========================================================================

void zlwTreeLayout::Layout(const BehavSupport *p_support) {
  const zlwStyle &style = m_doc->GetStyle();
  m_infosetSpacing = (style.InfosetJoin() == ZLW_INFOSET_JOIN_LINES) ? 10 : 40;
  // Unless the list was just built, a count that differs from the game's shows that it no longer
  // covers the tree as it stands, and it is built again. A list cut down by a support is rebuilt
  // here too.
  if (!m_builtForLayout && m_doc->IsTree() && NumEntries() != m_doc->GetGame()->NumNodes()) {
    BuildNodeList(p_support);
  }
  m_builtForLayout = false;
  if (m_entries.empty()) {
    return;
  }
  int maxy = 0;
  // The steps depend on this order: the columns shift the x positions set here, the branch labels
  // read the parent links, and the extents come last because they measure entries with their final
  // places and labels.
  LayoutPositions(p_support, maxy);
  // Reset here because ComputeExtents and later drawings only ever raise it.
  m_maxX = 0;
  // Without connections the entries keep the column 0 and the null link that LayoutPositions gave
  // them, and the levels stand at their plain distance.
  if (style.InfosetConnect() != ZLW_INFOSET_CONNECT_NONE) {
    AssignInfosetKeys();
    FillInfosetTable();
    UpdateTableInfosets();
  }
  UpdateTableParents();
  GenerateLabels();
  m_maxY = maxy + 25;
  ComputeExtents();
}

void zlwTreeLayout::LayoutPositions(const BehavSupport *p_support, int &p_maxy) {
  const zlwStyle &style = m_doc->GetStyle();
  const bool reachableOnly = style.RootReachable();
  const bool forked = style.BranchStyle() != ZLW_BRANCH_STYLE_LINE;
  const int levelWidth =
      style.NodeSize() + style.BranchLength() + (forked ? style.TineLength() : 0);
  int ycoord = c_topMargin;

  for (int i = 1; i <= NumEntries(); i++) {
    zlwNodeEntry &entry = *GetEntryAt(i);
    GameNodeRep *node = entry.m_node;
    // An entry can go through several layouts, so what an earlier one left must be cleared;
    // FillInfosetTable does not touch an entry that gets no column.
    entry.m_nextMember = nullptr;
    entry.m_sublevel = 0;
    // Only entries without listed children take a row of their own. The others get their y in the
    // backward pass below.
    if (entry.m_lastChildIndex == 0) {
      entry.m_y = ycoord;
      ycoord += style.TerminalSpacing();
    }
    entry.m_x = c_leftMargin + entry.m_level * levelWidth;

    const GameInfoset infoset = node->GetInfoset();
    if (!infoset) {
      entry.m_color = style.TerminalColor();
      entry.m_token = style.TerminalToken();
    } else if (infoset->GetPlayer()->IsChance()) {
      entry.m_color = style.ChanceColor();
      entry.m_token = style.ChanceToken();
    } else {
      entry.m_color = style.GetPlayerColor(infoset->GetPlayer()->GetNumber());
      entry.m_token = style.PlayerToken();
    }
    entry.m_size = style.NodeSize();
    entry.m_branchStyle = style.BranchStyle();
    if (!forked) {
      entry.m_branchLabel = style.BranchLabels();
    }
    entry.m_branchLength = style.BranchLength();

    entry.m_inSupport = true;
    // When unsupported actions stay listed, each entry reached by a personal player's action
    // records whether the support has that action. Without a support, at the root and below chance
    // nodes the mark stays true.
    if (p_support != nullptr && !reachableOnly && entry.m_parentIndex > 0) {
      const GameNodeRep *parent = GetEntryAt(entry.m_parentIndex)->m_node;
      if (IsPersonal(parent)) {
        try {
          entry.m_inSupport =
              p_support->GetIndex(parent->GetInfoset()->GetAction(entry.m_childNumber)) != 0;
        } catch (const Exception &) {
          // A support of another shape of the tree: nothing is marked.
        }
      }
    }
  }
  // Every parent stands at the midpoint of its first and last listed child,
  // which come later in the list.
  for (int i = NumEntries(); i >= 1; i--) {
    zlwNodeEntry &entry = *GetEntryAt(i);
    if (entry.m_lastChildIndex > 0) {
      // In pre-order the entry after a parent is its first listed child. Children at 40 and 85 put
      // the parent at 62, as the half is dropped; a single child puts it level with itself.
      entry.m_y = (GetEntryAt(i + 1)->m_y + GetEntryAt(entry.m_lastChildIndex)->m_y) / 2;
    }
  }
  p_maxy = 0;
  for (const zlwNodeEntry &entry : m_entries) {
    p_maxy = std::max(p_maxy, entry.m_y);
  }
}

void zlwTreeLayout::AssignInfosetKeys() {
  // Information sets are numbered within their players from 1; keys run
  // over chance's sets and then each player's, 0 standing for no set.
  const Game game = m_doc->GetGame();
  // Place 0 is chance's, whose keys start at 1. With 2 chance sets, 3 of player 1 and 1 of player
  // 2, the offsets are 0, 2 and 5, so player 2's set has key 6, also the highest key.
  std::vector<int> offsets(static_cast<size_t>(game->NumPlayers()) + 1, 0);
  int offset = game->GetChance()->NumInfosets();
  for (int pl = 1; pl <= game->NumPlayers(); pl++) {
    offsets[static_cast<size_t>(pl)] = offset;
    offset += game->GetPlayer(pl)->NumInfosets();
  }
  m_numInfosetKeys = offset;
  for (zlwNodeEntry &entry : m_entries) {
    const GameInfoset infoset = static_cast<GameNodeRep *>(entry.m_node)->GetInfoset();
    entry.m_infosetKey = infoset ? offsets[static_cast<size_t>(infoset->GetPlayer()->GetNumber())] +
                                       infoset->GetNumber()
                                 : 0;
  }
}

void zlwTreeLayout::FillInfosetTable() {
  const int count = NumEntries();
  const bool anyLevel = m_doc->GetStyle().InfosetConnect() == ZLW_INFOSET_CONNECT_ALL;

  // The next qualifying member of each entry's set, by one backward pass.
  std::vector<int> next(static_cast<size_t>(count) + 1, 0);
  if (anyLevel) {
    // Place 0 collects the terminal entries, which are thus chained like one set and get columns
    // too. Their links are not drawn, as connectors are painted only for entries with listed
    // children.
    std::vector<int> lastSeen(static_cast<size_t>(m_numInfosetKeys) + 1, 0);
    for (int i = count; i >= 1; i--) {
      // Going backwards, seen holds the nearest later member of the set. Members at 2, 5 and 9
      // give next values of 5, 9 and 0.
      int &seen = lastSeen[static_cast<size_t>(GetEntryAt(i)->m_infosetKey)];
      next[static_cast<size_t>(i)] = seen;
      seen = i;
    }
  } else {
    std::unordered_map<long long, int> lastSeen;
    lastSeen.reserve(static_cast<size_t>(count));
    for (int i = count; i >= 1; i--) {
      const zlwNodeEntry &entry = *GetEntryAt(i);
      // A set is chained separately on each of its levels here. The lookup creates a missing key
      // with 0, which reads as no later member.
      int &seen = lastSeen[LevelKey(entry.m_infosetKey, entry.m_level)];
      next[static_cast<size_t>(i)] = seen;
      seen = i;
    }
  }

  // Columns, in the post-order of the listed tree: a set on a level takes
  // the next free column of the level when the visit first meets a member
  // with a next member; the later members of the set on that level share it.
  std::unordered_map<long long, int> columns;
  columns.reserve(static_cast<size_t>(count));
  std::vector<int> levelColumns(static_cast<size_t>(m_maxLevel) + 1, 0);
  auto check = [&](zlwNodeEntry &p_entry, int p_index) {
    const int nextMember = next[static_cast<size_t>(p_index)];
    const long long key = LevelKey(p_entry.m_infosetKey, p_entry.m_level);
    auto found = columns.find(key);
    if (found != columns.end()) {
      // A column once given is shared even by the last member, which has no next one; otherwise it
      // would stand out of line with its set.
      p_entry.m_sublevel = found->second;
    } else if (nextMember == 0) {
      // The set has no column on this level and nothing follows this member, so it stays in column
      // 0 with no link.
      return;
    } else {
      // Columns count from 1, leaving 0 to the entries that need none.
      p_entry.m_sublevel = ++levelColumns[static_cast<size_t>(p_entry.m_level)];
      columns.emplace(key, p_entry.m_sublevel);
    }
    if (nextMember > 0) {
      p_entry.m_nextMember = GetEntryAt(nextMember);
    }
  };

  // Post-order: each stack element is an entry and its next child to visit.
  std::vector<std::pair<int, int>> stack{{1, 2}};
  while (!stack.empty()) {
    auto &top = stack.back();
    zlwNodeEntry &entry = *GetEntryAt(top.first);
    if (entry.m_lastChildIndex > 0 && top.second < entry.m_subtreeEnd) {
      const int child = top.second;
      // The place moves on to the next sibling, the end of this child's subtree, before the push:
      // emplace_back may move the stack's elements, after which top must not be used.
      top.second = GetEntryAt(child)->m_subtreeEnd;
      stack.emplace_back(child, child + 1);
    } else {
      check(entry, top.first);
      stack.pop_back();
    }
  }
}

void zlwTreeLayout::UpdateTableInfosets() {
  // Counts the columns of each level and then sums them up to it. Highest columns of 0, 2 and 1 on
  // levels 0 to 2 give counts of 1, 3 and 2 and sums of 1, 4 and 6; an entry in column 1 of level
  // 2 then moves right by (4 + 1) spacings, 50 when the spacing is 10.
  std::vector<int> nums(static_cast<size_t>(m_maxLevel) + 2, 0);
  for (const zlwNodeEntry &entry : m_entries) {
    int &num = nums[static_cast<size_t>(entry.m_level)];
    num = std::max(num, entry.m_sublevel + 1);
  }
  for (size_t i = 1; i < nums.size(); i++) {
    nums[i] += nums[i - 1];
  }
  for (zlwNodeEntry &entry : m_entries) {
    // Only the root is on level 0. It stays where it is, and it has no level before it to look up.
    if (entry.m_level != 0) {
      entry.m_x +=
          (nums[static_cast<size_t>(entry.m_level) - 1] + entry.m_sublevel) * m_infosetSpacing;
    }
  }
}

void zlwTreeLayout::UpdateTableParents() {
  for (int i = 1; i <= NumEntries(); i++) {
    zlwNodeEntry &entry = *GetEntryAt(i);
    // The links are set once the list is complete. The root becomes its own parent, so that code
    // which follows the link needs no null test; the root is told apart by its child number 0.
    entry.m_parent = (entry.m_parentIndex > 0) ? GetEntryAt(entry.m_parentIndex) : &entry;
  }
}

//========================================================================
//                                 Labels
//========================================================================

namespace {

const zlwAnalysisOutput *CurrentOutput(const zlwGameDocument *p_doc) {
  return (p_doc->NumProfileLists() > 0) ? &p_doc->GetProfiles() : nullptr;
}

} // namespace

void zlwTreeLayout::GenerateLabels() {
  const zlwStyle &style = m_doc->GetStyle();
  m_labelFont = style.GetFont();
  const zlwAnalysisOutput *output = CurrentOutput(m_doc);
  // Having a profile list is not enough for the probability of a branch: one of its profiles must
  // be the current one.
  const bool profileShown = output != nullptr && output->GetCurrent() > 0;
  for (zlwNodeEntry &entry : m_entries) {
    entry.m_nodeAboveLabel = CreateNodeLabel(&entry, style.NodeAboveLabel());
    entry.m_nodeBelowLabel = CreateNodeLabel(&entry, style.NodeBelowLabel());
    // The root has no branch leading to it, so it gets node labels alone.
    if (entry.GetChildNumber() == 0) {
      continue;
    }
    const GameNode parent = entry.m_node->GetParent();
    const GameInfoset infoset = parent->GetInfoset();
    const int action = entry.GetChildNumber();
    const bool chance = infoset->GetPlayer()->IsChance();

    // The profile's probability of the action, asked for once however many
    // labels and the bar show it.
    std::string prob;
    bool probAsked = false;
    auto profileProb = [&]() -> const std::string & {
      if (!probAsked) {
        // Set before the call, so that a request which fails is not repeated; its text stays
        // empty.
        probAsked = true;
        try {
          prob = output->GetActionProb(parent, action, -1);
        } catch (...) {
          prob.clear();
        }
      }
      return prob;
    };
    auto branchLabel = [&](int p_which) {
      // A personal player's probability comes from the text that is asked for once. Chance
      // probabilities and the other kinds of label go through CreateBranchLabel.
      if (p_which == ZLW_BRANCH_LABEL_PROBS && !chance && output != nullptr) {
        return ToWxString(profileProb());
      }
      return CreateBranchLabel(&entry, p_which);
    };
    entry.m_branchAboveLabel = branchLabel(style.BranchAboveLabel());
    entry.m_branchBelowLabel = branchLabel(style.BranchBelowLabel());

    try {
      if (chance) {
        entry.m_actionProb = static_cast<const double &>(infoset->GetActionProb(action));
      } else if (profileShown) {
        // "*" (no action of the set played) is no number: the probability
        // stays as it was, 0 for a new entry.
        entry.m_actionProb = static_cast<double>(ToNumber(profileProb()));
      }
    } catch (const Exception &) {
    }
  }
}

wxString zlwTreeLayout::CreateNodeLabel(const zlwNodeEntry *p_entry, int p_which) const {
  // A label that cannot be made is left empty. The labels are made within Layout, and one failing
  // value must not stop the layout of the whole tree.
  try {
    const GameNode &node = p_entry->GetNode();
    switch (p_which) {
    case ZLW_NODE_LABEL_LABEL:
      return ToWxString(node->GetLabel());
    case ZLW_NODE_LABEL_PLAYER:
      return node->GetPlayer() ? ToWxString(node->GetPlayer()->GetLabel()) : wxString();
    case ZLW_NODE_LABEL_ISETLABEL:
      return node->GetInfoset() ? ToWxString(node->GetInfoset()->GetLabel()) : wxString();
    // The set's number follows its player's, as numbers repeat between players: set 3 of player 2
    // reads "2:3" and chance's set 3 reads "C:3".
    case ZLW_NODE_LABEL_ISETID: {
      const GameInfoset infoset = node->GetInfoset();
      if (!infoset) {
        return wxString();
      }
      const GamePlayer player = infoset->GetPlayer();
      const std::string number = std::to_string(infoset->GetNumber());
      return ToWxString((player->IsChance() ? "C:" : std::to_string(player->GetNumber()) + ":") +
                        number);
    }
    case ZLW_NODE_LABEL_REALIZPROB:
      return ToWxString(m_doc->GetProfiles().GetRealizProb(node, -1));
    case ZLW_NODE_LABEL_BELIEFPROB:
      return ToWxString(m_doc->GetProfiles().GetBeliefProb(node, -1));
    case ZLW_NODE_LABEL_VALUE: {
      const GameInfoset infoset = node->GetInfoset();
      // The value shown is that of the player who moves at the node, so terminal and chance nodes,
      // which have no such player, get an empty label.
      if (infoset && infoset->GetPlayer()->GetNumber() > 0) {
        return ToWxString(
            m_doc->GetProfiles().GetNodeValue(node, infoset->GetPlayer()->GetNumber(), -1));
      }
      return wxString();
    }
    default:
      return wxString();
    }
  } catch (...) {
    return wxString();
  }
}

wxString zlwTreeLayout::CreateBranchLabel(const zlwNodeEntry *p_entry, int p_which) const {
  try {
    // The entry stands for the child, while the action belongs to the parent's information set.
    // The parent links must be in place, and the root must not be passed.
    const GameNode parent = p_entry->GetParent()->GetNode();
    const int action = p_entry->GetChildNumber();
    switch (p_which) {
    case ZLW_BRANCH_LABEL_LABEL:
      return ToWxString(parent->GetInfoset()->GetAction(action)->GetLabel());
    case ZLW_BRANCH_LABEL_PROBS:
      // Chance probabilities belong to the game and show without any profile; a personal player's
      // need a profile list.
      if (parent->GetPlayer()->IsChance()) {
        return ToWxString(
            static_cast<const std::string &>(parent->GetInfoset()->GetActionProb(action)));
      }
      return (m_doc->NumProfileLists() > 0)
                 ? ToWxString(m_doc->GetProfiles().GetActionProb(parent, action, -1))
                 : wxString();
    case ZLW_BRANCH_LABEL_VALUE:
      return (m_doc->NumProfileLists() > 0)
                 ? ToWxString(m_doc->GetProfiles().GetActionValue(parent, action, -1))
                 : wxString();
    default:
      return wxString();
    }
  } catch (...) {
    return wxString();
  }
}

//========================================================================
//                      Boxes of the drawing, for culling
//========================================================================

void zlwTreeLayout::ComputeExtents() {
  // The entries are measured by the same Paint and PaintConnector that draw them, with a painter
  // that gathers boxes, so that a change to the drawing carries over to the culling.
  zlwBoundsPainter bounds(m_fontBounds);
  for (zlwNodeEntry &entry : m_entries) {
    m_maxX = std::max(m_maxX, entry.m_x + entry.m_size);
    bounds.Reset();
    // The extent that the layout reports holds the payoffs (or the hint)
    // as the bound of their texts takes them, a few pixels more than they
    // are drawn; a drawing that comes out wider raises it.
    const wxRect outcome = entry.Paint(bounds, GameNode(), false);
    if (outcome.height > 0) {
      // The last column of a box is x + width - 1: a box at 100 that is 20 wide reaches 119.
      m_maxX = std::max(m_maxX, outcome.x + outcome.width - 1);
    }
    if (entry.m_lastChildIndex > 0) {
      PaintConnector(bounds, entry);
    }
    entry.m_extent = bounds.GetBounds();
    entry.m_subtreeExtent = entry.m_extent;
  }
  // Children come after their parents, so going backwards each box is complete before it is merged
  // into its parent's. The loop ends at 2 because the root has no parent.
  for (int i = NumEntries(); i >= 2; i--) {
    const zlwNodeEntry &entry = *GetEntryAt(i);
    wxRect &parent = GetEntryAt(entry.m_parentIndex)->m_subtreeExtent;
    zlwGrowBox(parent, entry.m_subtreeExtent);
  }
  // The bounds painter's fonts are kept for the next layout; at most a few
  // fonts are ever in use.
  if (m_fontBounds.size() > 16) {
    m_fontBounds.erase(m_fontBounds.begin(), m_fontBounds.begin() + 8);
  }
}

void zlwTreeLayout::Extend(const zlwNodeEntry &p_entry, const wxRect &p_drawn) const {
  if (p_drawn.IsEmpty()) {
    return;
  }
  zlwGrowBox(p_entry.m_extent, p_drawn);
  const zlwNodeEntry *entry = &p_entry;
  // A parent's subtree box holds those of its children, so the climb can stop at the first box
  // that already contains the drawn one: the boxes further up contain it too. Without the climb
  // VisitEntriesIn could skip a subtree that draws into the clip.
  while (!entry->m_subtreeExtent.Contains(p_drawn)) {
    zlwGrowBox(entry->m_subtreeExtent, p_drawn);
    if (entry->m_parentIndex == 0) {
      break;
    }
    entry = GetEntryAt(entry->m_parentIndex);
  }
}

// Visits the entries whose boxes meet the clip, in list order, and passes over whole subtrees that
// lie outside it. The visitor returns true to end the walk.
template <class Visit>
void zlwTreeLayout::VisitEntriesIn(const wxRect &p_clip, Visit p_visit) const {
  if (m_entries.empty() || p_clip.IsEmpty()) {
    return;
  }
  std::vector<int> stack{1}, children;
  while (!stack.empty()) {
    const int index = stack.back();
    stack.pop_back();
    const zlwNodeEntry &entry = *GetEntryAt(index);
    // The entry's own box is tested apart from its subtree's: an entry outside the clip can still
    // have descendants inside it, so the walk goes on to its children.
    if (entry.m_extent.Intersects(p_clip) && p_visit(entry)) {
      return;
    }
    // The children whose subtrees meet the clip, the first one on top.
    children.clear();
    // A child's subtree end is the index of its next sibling, so the loop steps over the
    // descendants.
    for (int child = index + 1; child < entry.m_subtreeEnd;
         child = GetEntryAt(child)->m_subtreeEnd) {
      if (GetEntryAt(child)->m_subtreeExtent.Intersects(p_clip)) {
        children.push_back(child);
      }
    }
    // Reversed, so that the first child is on top. The visit then keeps the order of the list,
    // which sets both the drawing order and which of two overlapping entries is hit.
    stack.insert(stack.end(), children.rbegin(), children.rend());
  }
}

std::vector<const zlwNodeEntry *> zlwTreeLayout::EntriesIn(const wxRect &p_clip) const {
  std::vector<const zlwNodeEntry *> entries;
  VisitEntriesIn(p_clip, [&](const zlwNodeEntry &p_entry) {
    entries.push_back(&p_entry);
    return false;
  });
  return entries;
}

//========================================================================
//                        Lookups and hit tests
//========================================================================

zlwNodeEntry *zlwTreeLayout::GetEntry(const GameNode &p_node) const {
  const GameNodeRep *node = p_node;
  if (node == nullptr) {
    return nullptr;
  }
  if (m_numbersUnique) {
    const int number = node->GetNumber();
    // A node can be missing from the table because a support left it out or because it was added
    // after the list was built.
    if (number < 1 || static_cast<size_t>(number) >= m_byNumber.size() ||
        m_byNumber[static_cast<size_t>(number)] == 0) {
      return nullptr;
    }
    zlwNodeEntry *entry = GetEntryAt(m_byNumber[static_cast<size_t>(number)]);
    // The number alone does not prove the match: after an edit of the game another node may carry
    // it, so the entry's node is compared too.
    return (entry->m_node == p_node) ? entry : nullptr;
  }
  for (const zlwNodeEntry &entry : m_entries) {
    if (entry.m_node == p_node) {
      return const_cast<zlwNodeEntry *>(&entry);
    }
  }
  return nullptr;
}

template <class Hit>
const zlwNodeEntry *zlwTreeLayout::FirstHit(int p_x, int p_y, Hit p_hit) const {
  const zlwNodeEntry *found = nullptr;
  // A box of one pixel limits the exact tests to entries drawn near the point. The first hit in
  // list order wins.
  VisitEntriesIn(wxRect(p_x, p_y, 1, 1), [&](const zlwNodeEntry &p_entry) {
    if (p_hit(p_entry)) {
      found = &p_entry;
      return true;
    }
    return false;
  });
  return found;
}

GameNode zlwTreeLayout::NodeHitTest(int p_x, int p_y) const {
  const zlwNodeEntry *entry = FirstHit(
      p_x, p_y, [&](const zlwNodeEntry &p_entry) { return p_entry.NodeHitTest(p_x, p_y); });
  return entry ? entry->GetNode() : GameNode();
}

GameNode zlwTreeLayout::OutcomeHitTest(int p_x, int p_y) const {
  const zlwNodeEntry *entry = FirstHit(
      p_x, p_y, [&](const zlwNodeEntry &p_entry) { return p_entry.OutcomeHitTest(p_x, p_y); });
  return entry ? entry->GetNode() : GameNode();
}

GameNode zlwTreeLayout::BranchAboveHitTest(int p_x, int p_y) const {
  const zlwNodeEntry *entry = FirstHit(
      p_x, p_y, [&](const zlwNodeEntry &p_entry) { return p_entry.BranchAboveHitTest(p_x, p_y); });
  // The branch labels are kept with the child's entry, but the caller gets the parent, the node
  // whose action the branch is.
  return entry ? entry->GetNode()->GetParent() : GameNode();
}

GameNode zlwTreeLayout::BranchBelowHitTest(int p_x, int p_y) const {
  const zlwNodeEntry *entry = FirstHit(
      p_x, p_y, [&](const zlwNodeEntry &p_entry) { return p_entry.BranchBelowHitTest(p_x, p_y); });
  return entry ? entry->GetNode()->GetParent() : GameNode();
}

//========================================================================
//                               Navigation
//========================================================================

GameNode zlwTreeLayout::PriorSameLevel(const GameNode &p_node) const {
  const zlwNodeEntry *entry = GetEntry(p_node);
  if (entry == nullptr) {
    return nullptr;
  }
  // The nearest earlier entry of the level is the one before it in drawing order, even when it has
  // another parent. The first of a level, and a node that is not listed, give null.
  for (int i = entry->m_index - 1; i >= 1; i--) {
    if (GetEntryAt(i)->m_level == entry->m_level) {
      return GetEntryAt(i)->m_node;
    }
  }
  return nullptr;
}

GameNode zlwTreeLayout::NextSameLevel(const GameNode &p_node) const {
  const zlwNodeEntry *entry = GetEntry(p_node);
  if (entry == nullptr) {
    return nullptr;
  }
  for (int i = entry->m_index + 1; i <= NumEntries(); i++) {
    if (GetEntryAt(i)->m_level == entry->m_level) {
      return GetEntryAt(i)->m_node;
    }
  }
  return nullptr;
}

zlwNodeEntry *zlwTreeLayout::GetValidParent(const GameNode &p_node) {
  // The search starts above p_node and climbs past unlisted nodes. The root ends it, being listed
  // in any list that is not empty, so p_node must lie below the root.
  GameNode parent = p_node->GetParent();
  while (true) {
    if (zlwNodeEntry *entry = GetEntry(parent)) {
      return entry;
    }
    parent = parent->GetParent();
  }
}

zlwNodeEntry *zlwTreeLayout::GetValidChild(const GameNode &p_node) {
  // Nodes are listed from the root down, so below a node that is not listed
  // none is; a listed node's first listed child follows it in the list.
  const zlwNodeEntry *entry = GetEntry(p_node);
  if (entry == nullptr || entry->m_lastChildIndex == 0) {
    return nullptr;
  }
  return GetEntryAt(entry->m_index + 1);
}

//========================================================================
//                          Connectors and Render
//========================================================================

void zlwTreeLayout::PaintConnector(zlwTreePainter &p_painter, const zlwNodeEntry &p_entry) const {
  const int connect = m_doc->GetStyle().InfosetConnect();
  const zlwNodeEntry *next = p_entry.m_nextMember;
  if (connect == ZLW_INFOSET_CONNECT_NONE || next == nullptr) {
    return;
  }
  const int px = p_entry.m_x, py = p_entry.m_y, nx = next->m_x, ny = next->m_y;
  // In this mode only members that stand at the same x are joined; no arrow is drawn towards
  // another column.
  if (connect == ZLW_INFOSET_CONNECT_SAME && nx != px) {
    return;
  }
  const int spacing = m_infosetSpacing, half = spacing / 2, size = p_entry.m_size;
  const bool bubbles = m_doc->GetStyle().InfosetJoin() != ZLW_INFOSET_JOIN_LINES;
  p_painter.SetPen(p_entry.m_color, 1, wxPENSTYLE_DOT);
  // The line runs down from this entry to the height of the next member. The bubble style adds a
  // second one along the token's right edge.
  p_painter.Line(px, py, px, ny);
  if (bubbles) {
    p_painter.Line(px + size, py, px + size, ny);
  }
  if (nx == px) {
    return;
  }
  int start, end;
  // A next member at another x gets a short arrow at its height, not a full line. With px = 100,
  // nx = 200 and a spacing of 10, the shaft runs from 100 to 110.
  if (!bubbles) {
    start = px;
    end = (nx > px) ? px + spacing : px - spacing;
  } else if (nx > px) {
    start = px;
    // The shaft starts at the far edge, so it crosses both vertical lines before it leaves the
    // bubble on the side of the next member.
    end = px + size + spacing;
  } else {
    start = px + size;
    end = px - spacing;
  }
  p_painter.Line(start, ny, end, ny);
  // The two strokes of the head run back from the tip: with the tip at 110 and a half spacing of
  // 5, they end at 105, 5 above and 5 below the shaft.
  const int back = (end >= start) ? -half : half;
  p_painter.Line(end, ny, end + back, ny + half);
  p_painter.Line(end, ny, end + back, ny - half);
}

void zlwTreeLayout::DrawEntry(zlwDCPainter &p_painter, const zlwNodeEntry &p_entry,
                              const GameNode &p_selection, bool p_noHints,
                              bool p_withConnector) const {
  p_entry.Paint(p_painter, p_selection, p_noHints);
  if (p_withConnector) {
    PaintConnector(p_painter, p_entry);
  }
  // The boxes are read after Paint, when they tell where the texts were really drawn. Where these
  // go beyond the estimates of ComputeExtents, the reported width and the culling boxes grow with
  // them.
  const wxRect &outcome = p_entry.m_outcomeRect;
  m_maxX = std::max(m_maxX, outcome.x + outcome.width - 1);
  Extend(p_entry, outcome);
  Extend(p_entry, p_entry.m_branchAboveRect);
  Extend(p_entry, p_entry.m_branchBelowRect);
  for (int pl = 1; pl <= p_entry.m_payoffRect.Length(); pl++) {
    Extend(p_entry, p_entry.m_payoffRect[pl]);
  }
}

void zlwTreeLayout::Render(wxDC &p_dc, bool p_noHints) const {
  const GameNode selection = m_doc->GetSelectNode();
  zlwDCPainter painter(p_dc, wxRect(), m_fontBounds);
  for (const zlwNodeEntry &entry : m_entries) {
    RenderEntry(painter, entry, selection, p_noHints);
  }
}

void zlwTreeLayout::Render(wxDC &p_dc, bool p_noHints, const wxRect &p_clip) const {
  const GameNode selection = m_doc->GetSelectNode();
  zlwDCPainter painter(p_dc, p_clip, m_fontBounds);
  // EntriesIn collects the entries before the first is drawn, as drawing can enlarge the very
  // boxes that its walk tests.
  for (const zlwNodeEntry *entry : EntriesIn(p_clip)) {
    RenderEntry(painter, *entry, selection, p_noHints);
  }
}

void zlwTreeLayout::RenderEntry(zlwDCPainter &p_painter, const zlwNodeEntry &p_entry,
                                const GameNode &p_selection, bool p_noHints) const {
  // A node with listed children is drawn with its connector; one without
  // is drawn only when it has no children in the game.
  if (p_entry.m_lastChildIndex > 0) {
    DrawEntry(p_painter, p_entry, p_selection, p_noHints, true);
  } else if (p_entry.GetNode()->IsTerminal()) {
    DrawEntry(p_painter, p_entry, p_selection, p_noHints, false);
  }
}
