/*
 * Keeps two views of the same blocks: m_blocks maps each anchor to its size, and m_rows lists, for
 * each covered row, the pieces sorted by left column. A look-up goes through m_rows to the anchor
 * and from there to m_blocks, so a change has to reach both maps. Set takes out the blocks it
 * meets before it adds its own, which keeps the pieces of a row disjoint; the binary search rests
 * on that. Shifts of rows or columns compute the new anchors and sizes first, then build both maps
 * anew.
 */
#include "gui/sheet/sheetspans.h"

#include <algorithm>

namespace {

// The range [p_start, p_start + p_size) after p_count lines were inserted
// (positive) or removed (negative) at p_pos.
void ShiftRange(int &p_start, int &p_size, int p_pos, int p_count) {
  // Works on the two ends, not the size. Inserting 2 lines at 3 turns [2, 5) into [2, 7); at 2 the
  // range moves to [4, 7); at 5 it stays, since lines right after its end do not join it.
  int end = p_start + p_size;
  if (p_count > 0) {
    if (p_start >= p_pos) {
      p_start += p_count;
    }
    if (end > p_pos) {
      end += p_count;
    }
  } else {
    const int removed = -p_count;
    // A bound inside the removed lines falls back to p_pos. Removing 3 lines at 4 turns [2, 6)
    // into [2, 4), and [4, 6) into a range of size 0.
    auto shift = [&](int x) {
      return x <= p_pos ? x : (x >= p_pos + removed ? x - removed : p_pos);
    };
    p_start = shift(p_start);
    end = shift(end);
  }
  p_size = end - p_start;
}

} // namespace

const zlwSheetSpans::Piece *zlwSheetSpans::FindPiece(const zlwSheetCoords &p_cell) const {
  const auto row = m_rows.find(p_cell.GetRow());
  if (row == m_rows.end()) {
    return nullptr;
  }
  const std::vector<Piece> &pieces = row->second;
  // The last piece that starts at or before the column.
  auto after = std::upper_bound(pieces.begin(), pieces.end(), p_cell.GetCol(),
                                [](int col, const Piece &piece) { return col < piece.left; });
  if (after == pieces.begin()) {
    return nullptr;
  }
  const Piece &piece = *(after - 1);
  // Pieces of a row are disjoint, so when this one ends before the column, no earlier one can
  // reach it.
  return p_cell.GetCol() <= piece.right ? &piece : nullptr;
}

zlwSheetBlock zlwSheetSpans::GetBlock(const zlwSheetCoords &p_cell) const {
  if (const Piece *piece = FindPiece(p_cell)) {
    const zlwSheetCoords anchor(piece->top, piece->left);
    return {anchor, m_blocks.at(anchor)};
  }
  return {p_cell.GetRow(), p_cell.GetCol(), 1, 1};
}

void zlwSheetSpans::Index(const zlwSheetBlock &p_block) {
  for (int row = p_block.GetTop(); row <= p_block.GetBottom(); row++) {
    std::vector<Piece> &pieces = m_rows[row];
    const Piece piece{p_block.GetLeft(), p_block.GetRight(), p_block.GetTop()};
    pieces.insert(std::upper_bound(pieces.begin(), pieces.end(), piece,
                                   [](const Piece &a, const Piece &b) { return a.left < b.left; }),
                  piece);
  }
}

void zlwSheetSpans::Unindex(const zlwSheetBlock &p_block) {
  for (int row = p_block.GetTop(); row <= p_block.GetBottom(); row++) {
    auto found = m_rows.find(row);
    if (found == m_rows.end()) {
      continue;
    }
    std::vector<Piece> &pieces = found->second;
    // The left column is enough to tell the piece: no two pieces of a row start at the same
    // column.
    pieces.erase(
        std::remove_if(pieces.begin(), pieces.end(),
                       [&](const Piece &piece) { return piece.left == p_block.GetLeft(); }),
        pieces.end());
    if (pieces.empty()) {
      m_rows.erase(found);
    }
  }
}

void zlwSheetSpans::Set(const zlwSheetBlock &p_block) {
  if (p_block.IsEmpty()) {
    return;
  }
  // Blocks that meet the new one: each is found in a row of the new block.
  std::vector<zlwSheetBlock> met;
  for (int row = p_block.GetTop(); row <= p_block.GetBottom(); row++) {
    const auto found = m_rows.find(row);
    if (found == m_rows.end()) {
      continue;
    }
    for (const Piece &piece : found->second) {
      if (piece.right >= p_block.GetLeft() && piece.left <= p_block.GetRight()) {
        const zlwSheetBlock block = GetBlock({row, piece.left});
        // A block several rows high is met once in each shared row but must be listed once.
        if (std::find(met.begin(), met.end(), block) == met.end()) {
          met.push_back(block);
        }
      }
    }
  }
  // Removal waits until here because Unindex erases from the vectors that the loop above walks.
  for (const zlwSheetBlock &block : met) {
    Unindex(block);
    m_blocks.erase(block.GetLeftTop());
  }
  if (!p_block.IsOneCell()) {
    m_blocks[p_block.GetLeftTop()] = p_block.GetSize();
    Index(p_block);
  }
}

void zlwSheetSpans::Clear() {
  m_blocks.clear();
  m_rows.clear();
}

void zlwSheetSpans::Rebuild(std::map<zlwSheetCoords, zlwSheetCoords> &&p_blocks) {
  Clear();
  for (const auto &entry : p_blocks) {
    const zlwSheetBlock block(entry.first, entry.second);
    if (!block.IsEmpty() && !block.IsOneCell()) {
      m_blocks.insert(entry);
      Index(block);
    }
  }
}

void zlwSheetSpans::UpdateRows(int p_pos, int p_count) {
  if (p_count == 0 || m_blocks.empty()) {
    return;
  }
  std::map<zlwSheetCoords, zlwSheetCoords> blocks;
  for (const auto &entry : m_blocks) {
    int top = entry.first.GetRow(), height = entry.second.GetRow();
    ShiftRange(top, height, p_pos, p_count);
    // A block whose rows were all removed has height 0 and goes here; one left as a single cell is
    // dropped by Rebuild.
    if (height > 0) {
      blocks[{top, entry.first.GetCol()}] = {height, entry.second.GetCol()};
    }
  }
  Rebuild(std::move(blocks));
}

void zlwSheetSpans::UpdateCols(int p_pos, int p_count) {
  if (p_count == 0 || m_blocks.empty()) {
    return;
  }
  std::map<zlwSheetCoords, zlwSheetCoords> blocks;
  for (const auto &entry : m_blocks) {
    int left = entry.first.GetCol(), width = entry.second.GetCol();
    ShiftRange(left, width, p_pos, p_count);
    if (width > 0) {
      blocks[{entry.first.GetRow(), left}] = {entry.second.GetRow(), width};
    }
  }
  Rebuild(std::move(blocks));
}
