// Cell coordinates and rectangular blocks of cells of a zlwSheet.
//
// Rows and columns count from 0. Row -1 holds the column labels, column -1
// the row labels, and (-1, -1) is the corner label; label cells are cells
// like any other. zlwNullSheetCoords, (-2, -2), stands for "no cell".
// Both classes are small values with inline members.

#ifndef ZELVON_GUI_SHEET_SHEETCOORDS_H
#define ZELVON_GUI_SHEET_SHEETCOORDS_H

#include <algorithm>

class zlwSheetCoords {
public:
  zlwSheetCoords() = default;
  zlwSheetCoords(int p_row, int p_col) : m_row(p_row), m_col(p_col) {}

  int GetRow() const { return m_row; }
  int GetCol() const { return m_col; }
  void SetRow(int p_row) { m_row = p_row; }
  void SetCol(int p_col) { m_col = p_col; }
  void Set(int p_row, int p_col) {
    m_row = p_row;
    m_col = p_col;
  }

  bool IsGridCell() const { return m_row >= 0 && m_col >= 0; }
  bool IsRowLabelCell() const { return m_row >= 0 && m_col == -1; }
  bool IsColLabelCell() const { return m_row == -1 && m_col >= 0; }
  bool IsCornerLabelCell() const { return m_row == -1 && m_col == -1; }
  bool IsLabelCell() const { return IsRowLabelCell() || IsColLabelCell() || IsCornerLabelCell(); }

  bool operator==(const zlwSheetCoords &p_other) const {
    return m_row == p_other.m_row && m_col == p_other.m_col;
  }
  bool operator!=(const zlwSheetCoords &p_other) const { return !(*this == p_other); }
  // Row by row, then column by column.
  bool operator<(const zlwSheetCoords &p_other) const {
    return m_row < p_other.m_row || (m_row == p_other.m_row && m_col < p_other.m_col);
  }

private:
  int m_row = 0, m_col = 0;
};

const zlwSheetCoords zlwNullSheetCoords(-2, -2);

// The cells from (top, left) on, height rows high and width columns wide.
// A block with a height or width below 1 is empty.
class zlwSheetBlock {
public:
  zlwSheetBlock() = default;
  zlwSheetBlock(int p_top, int p_left, int p_height, int p_width)
      : m_top(p_top), m_left(p_left), m_height(p_height), m_width(p_width) {}
  // The block at p_leftTop with p_size.GetRow() rows and p_size.GetCol() columns.
  zlwSheetBlock(const zlwSheetCoords &p_leftTop, const zlwSheetCoords &p_size)
      : zlwSheetBlock(p_leftTop.GetRow(), p_leftTop.GetCol(), p_size.GetRow(), p_size.GetCol()) {}

  int GetTop() const { return m_top; }
  int GetLeft() const { return m_left; }
  int GetHeight() const { return m_height; }
  int GetWidth() const { return m_width; }
  int GetBottom() const { return m_top + m_height - 1; }
  int GetRight() const { return m_left + m_width - 1; }
  zlwSheetCoords GetLeftTop() const { return {m_top, m_left}; }
  zlwSheetCoords GetRightBottom() const { return {GetBottom(), GetRight()}; }
  // Rows and columns, as coordinates.
  zlwSheetCoords GetSize() const { return {m_height, m_width}; }

  bool IsEmpty() const { return m_height < 1 || m_width < 1; }
  bool IsOneCell() const { return m_height == 1 && m_width == 1; }
  bool Contains(const zlwSheetCoords &p_cell) const {
    return p_cell.GetRow() >= m_top && p_cell.GetRow() <= GetBottom() &&
           p_cell.GetCol() >= m_left && p_cell.GetCol() <= GetRight();
  }
  bool Intersects(const zlwSheetBlock &p_other) const { return !Intersect(p_other).IsEmpty(); }
  zlwSheetBlock Intersect(const zlwSheetBlock &p_other) const {
    const int top = std::max(m_top, p_other.m_top), left = std::max(m_left, p_other.m_left);
    const int bottom = std::min(GetBottom(), p_other.GetBottom());
    const int right = std::min(GetRight(), p_other.GetRight());
    return {top, left, bottom - top + 1, right - left + 1};
  }

  bool operator==(const zlwSheetBlock &p_other) const {
    return m_top == p_other.m_top && m_left == p_other.m_left && m_height == p_other.m_height &&
           m_width == p_other.m_width;
  }
  bool operator!=(const zlwSheetBlock &p_other) const { return !(*this == p_other); }

private:
  int m_top = 0, m_left = 0, m_height = 0, m_width = 0;
};

#endif // ZELVON_GUI_SHEET_SHEETCOORDS_H
