/*
 * Merges two attributes by their bit masks, copying just the settings one lacks, and supplies the
 * stock font as a fallback.
 */
#include "gui/sheet/sheetattr.h"

#include <wx/gdicmn.h>

const wxFont &zlwSheetCellAttr::GetFont() const { return Has(FontSet) ? m_font : *wxNORMAL_FONT; }

void zlwSheetCellAttr::MergeWith(const zlwSheetCellAttr &p_defaults) {
  // With font set here (1) and font and alignment in the defaults (3), missing is 2, so only the
  // alignment is copied.
  const unsigned missing = p_defaults.m_set & ~m_set;
  if (missing & FontSet) {
    m_font = p_defaults.m_font;
  }
  if (missing & AlignmentSet) {
    m_alignment = p_defaults.m_alignment;
  }
  if (missing & OrientationSet) {
    m_orientation = p_defaults.m_orientation;
  }
  if (missing & ForegroundSet) {
    m_foreground = p_defaults.m_foreground;
  }
  if (missing & BackgroundSet) {
    m_background = p_defaults.m_background;
  }
  if (missing & RendererSet) {
    m_renderer = p_defaults.m_renderer;
  }
  if (missing & EditorSet) {
    m_editor = p_defaults.m_editor;
  }
  if (missing & ReadOnlySet) {
    m_readOnly = p_defaults.m_readOnly;
  }
  // Copied settings now count as set, so a later merge keeps them.
  m_set |= missing;
}
