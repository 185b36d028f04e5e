/*
 * Keeps line sizes and minimum sizes in two parallel vectors and derives the running sums in
 * m_ends from them. Each change of a size marks the first line it affects as stale, and the next
 * position query rebuilds the sums from there.
 */
#include "gui/sheet/sheetlines.h"

#include <algorithm>

void zlwSheetLines::SetDefaultSize(int p_size, bool p_resizeExisting) {
  m_defaultSize = Clamp(p_size);
  if (p_resizeExisting) {
    for (int line = 0; line < GetCount(); line++) {
      m_sizes[line] = std::max(m_defaultSize, m_minSizes[line]);
    }
    MarkStale(0);
  }
}

void zlwSheetLines::SetSize(int p_line, int p_size) {
  if (Contains(p_line)) {
    m_sizes[p_line] = std::max(Clamp(p_size), m_minSizes[p_line]);
    MarkStale(p_line);
  }
}

void zlwSheetLines::SetMinSize(int p_line, int p_size) {
  if (Contains(p_line)) {
    m_minSizes[p_line] = Clamp(p_size);
    // Setting the current size again raises it to the new minimum; a lower minimum does not shrink
    // the line.
    SetSize(p_line, m_sizes[p_line]);
  }
}

void zlwSheetLines::UpdateEnds() const {
  const int count = GetCount();
  // The length check catches removals at the end: cutting 5 lines to 3 leaves m_firstStale at 3,
  // not below the count, while m_ends still holds 5 sums.
  if (m_firstStale >= count && m_ends.size() == m_sizes.size()) {
    return;
  }
  m_ends.resize(count);
  int line = std::min(m_firstStale, count);
  int end = line > 0 ? m_ends[line - 1] : 0;
  for (; line < count; line++) {
    end += m_sizes[line];
    m_ends[line] = end;
  }
  m_firstStale = count;
}

int zlwSheetLines::GetStart(int p_line) const {
  if (p_line <= 0 || m_sizes.empty()) {
    return 0;
  }
  UpdateEnds();
  return m_ends[std::min(p_line, GetCount()) - 1];
}

int zlwSheetLines::FindLine(int p_position) const {
  if (p_position < 0 || m_sizes.empty()) {
    return -1;
  }
  UpdateEnds();
  // The first line that ends after the pixel; lines of size 0 never hold one.
  const auto found = std::upper_bound(m_ends.begin(), m_ends.end(), p_position);
  return found == m_ends.end() ? -1 : static_cast<int>(found - m_ends.begin());
}

void zlwSheetLines::Insert(int p_pos, int p_count) {
  if (p_count <= 0) {
    return;
  }
  p_pos = std::clamp(p_pos, 0, GetCount());
  m_sizes.insert(m_sizes.begin() + p_pos, p_count, m_defaultSize);
  m_minSizes.insert(m_minSizes.begin() + p_pos, p_count, 0);
  MarkStale(p_pos);
}

void zlwSheetLines::Remove(int p_pos, int p_count) {
  if (p_pos < 0 || p_pos >= GetCount() || p_count <= 0) {
    return;
  }
  const int last = std::min(GetCount(), p_pos + p_count);
  m_sizes.erase(m_sizes.begin() + p_pos, m_sizes.begin() + last);
  m_minSizes.erase(m_minSizes.begin() + p_pos, m_minSizes.begin() + last);
  MarkStale(p_pos);
}
