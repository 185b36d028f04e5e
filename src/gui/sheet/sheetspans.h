// The spanned blocks of a sheet: rectangles of cells that are drawn, sized
// and edited as one cell, anchored at their top-left cell.
//
// Blocks never overlap; setting a block removes every block it meets. A
// block lies within one area: the grid, the row labels (one column wide),
// the column labels (one row high); the corner is never spanned (the sheet
// clips blocks before they get here). Each block is indexed under every row
// it covers, so finding the block of a cell is a map look-up and a binary
// search within its row, whatever the number of blocks; memory and the cost
// of setting a block grow with the block's height. Inserting or removing
// rows or columns rebuilds the index, linear in the blocks' total height.

#ifndef ZELVON_GUI_SHEET_SHEETSPANS_H
#define ZELVON_GUI_SHEET_SHEETSPANS_H

#include <map>
#include <vector>

#include "gui/sheet/sheetcoords.h"

class zlwSheetSpans {
public:
  bool IsEmpty() const { return m_blocks.empty(); }
  // The block that holds the cell: its spanned block, or the cell alone.
  zlwSheetBlock GetBlock(const zlwSheetCoords &p_cell) const;
  // Removes every block that meets p_block, then spans p_block when it is
  // larger than one cell.
  void Set(const zlwSheetBlock &p_block);
  void Clear();

  // Follow rows or columns inserted (p_count > 0) or removed (p_count < 0)
  // at p_pos: blocks below move, blocks across grow or shrink, blocks that
  // shrink to one cell or nothing go.
  void UpdateRows(int p_pos, int p_count);
  void UpdateCols(int p_pos, int p_count);

private:
  // The columns of one block in one row, with the row of its anchor.
  struct Piece {
    int left, right, top;
  };

  const Piece *FindPiece(const zlwSheetCoords &p_cell) const;
  void Index(const zlwSheetBlock &p_block);
  void Unindex(const zlwSheetBlock &p_block);
  void Rebuild(std::map<zlwSheetCoords, zlwSheetCoords> &&p_blocks);

  std::map<zlwSheetCoords, zlwSheetCoords> m_blocks; // anchor -> (rows, columns)
  std::map<int, std::vector<Piece>> m_rows;          // row -> pieces by left column
};

#endif // ZELVON_GUI_SHEET_SHEETSPANS_H
