// The rows (or the columns) of a sheet: their count, sizes in pixels and
// positions.
//
// Every line has a size and an optional minimum size; a new line takes the
// default size. Positions are kept as running sums, rebuilt lazily from the
// first line that changed, so that a line is found under a pixel by binary
// search (FindLine, logarithmic in the count) and a loop that resizes many
// lines pays for one rebuild. Inserting or removing lines is linear in the
// count. Sizes lie between 0 and MaxSize; the total must stay below 2^31
// pixels, which holds for up to about 500 000 lines of the largest size.

#ifndef ZELVON_GUI_SHEET_SHEETLINES_H
#define ZELVON_GUI_SHEET_SHEETLINES_H

#include <vector>

class zlwSheetLines {
public:
  static constexpr int MaxSize = 4096;

  explicit zlwSheetLines(int p_defaultSize) : m_defaultSize(Clamp(p_defaultSize)) {}

  int GetCount() const { return static_cast<int>(m_sizes.size()); }
  bool Contains(int p_line) const { return p_line >= 0 && p_line < GetCount(); }

  int GetDefaultSize() const { return m_defaultSize; }
  // The new default size; with p_resizeExisting every line takes it too
  // (but not below its minimum).
  void SetDefaultSize(int p_size, bool p_resizeExisting);

  // The size of a line; 0 for a line that does not exist.
  int GetSize(int p_line) const { return Contains(p_line) ? m_sizes[p_line] : 0; }
  // Sets a line's size, raised to its minimum; lines that do not exist are ignored.
  void SetSize(int p_line, int p_size);
  int GetMinSize(int p_line) const { return Contains(p_line) ? m_minSizes[p_line] : 0; }
  // Sets a line's minimum and raises its size to it.
  void SetMinSize(int p_line, int p_size);

  // The first pixel of a line, counted from the start of line 0; GetStart(GetCount())
  // is the total. Lines before 0 start at 0, lines past the end at the total.
  int GetStart(int p_line) const;
  int GetEnd(int p_line) const { return GetStart(p_line) + GetSize(p_line); }
  int GetTotal() const { return GetStart(GetCount()); }
  // The line that holds pixel p_position, or -1 when no line does.
  int FindLine(int p_position) const;

  // Inserts p_count lines of the default size before p_pos (clamped to 0..count).
  void Insert(int p_pos, int p_count);
  // Removes up to p_count lines from p_pos on.
  void Remove(int p_pos, int p_count);

private:
  static int Clamp(int p_size) { return p_size < 0 ? 0 : (p_size > MaxSize ? MaxSize : p_size); }
  void MarkStale(int p_line) {
    if (p_line < m_firstStale) {
      m_firstStale = p_line;
    }
  }
  void UpdateEnds() const;

  int m_defaultSize;
  std::vector<int> m_sizes, m_minSizes;
  // m_ends[i] is the pixel after line i; valid for lines below m_firstStale.
  mutable std::vector<int> m_ends;
  mutable int m_firstStale = 0;
};

#endif // ZELVON_GUI_SHEET_SHEETLINES_H
