// What the workbench's dialogs share: the row of "Cancel" and "OK" buttons
// that ends every dialog asking for input, the rows of a label beside its
// control, choices that start on a stored value (the toolkit's for fixed
// lists, a linear-time one for lists read from the game), the text of a
// label or its number, Arrays made in one step, and the last steps of
// building a dialog.
//
// Every dialog is built whole in its constructor from box sizers with
// 5-pixel borders, fitted to its contents (the fitted size is also its
// minimum size), laid out and centred on its parent. Static texts carry
// wxID_STATIC and show their text as written: an "&" in a label is no
// mnemonic.

#ifndef ZELVON_GUI_DLCOMMON_H
#define ZELVON_GUI_DLCOMMON_H

#include <string>
#include <vector>

#include <wx/arrstr.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/odcombo.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "libzelvon/array.h"

// A static text (wxID_STATIC) that shows p_text literally.
wxStaticText *zlwCreateStaticText(wxWindow *p_parent, const wxString &p_text);

// A choice of the entries in order, on entry p_selection brought into the
// range of positions (a stored value out of range never trips the
// toolkit's range check, and the choice always answers a position).
wxChoice *zlwCreateChoice(wxWindow *p_parent, const wxArrayString &p_entries, int p_selection);

// A choice for the lists read from the game (players, information sets,
// outcomes), which grow with it. The toolkit's native choice takes time
// quadratic in its entries on GTK (15 s for 8000); this read-only
// owner-drawn combo box is filled in linear time, and its popup draws only
// the entries in view. Positions as zlwCreateChoice; a selection by the
// user sends wxEVT_COMBOBOX.
class zlwListChoice : public wxOwnerDrawnComboBox {
public:
  zlwListChoice(wxWindow *p_parent, const wxArrayString &p_entries, int p_selection);
  // Replaces the entries and selects the first.
  void SetEntries(const wxArrayString &p_entries);
};

// A horizontal row: the label at its natural width, the control taking the
// spare width, then the suffix when there is one; each centred vertically
// with a 5-pixel border.
wxBoxSizer *zlwCreateLabelledRow(wxWindow *p_parent, const wxString &p_label, wxWindow *p_control,
                                 const wxString &p_suffix = wxString());

// The label as shown, or, when it is empty, the number formatted with
// p_format (a "%d" format).
wxString zlwLabelOrNumber(const std::string &p_label, const wxString &p_format, int p_number);

// The elements as an Array indexed from 1, made in one step: Array grows
// by copying on every Append, so lists that grow with the game are
// gathered in a vector first.
template <class T> Zelvon::Array<T> zlwToArray(const std::vector<T> &p_elements) {
  Zelvon::Array<T> array(static_cast<unsigned int>(p_elements.size()));
  for (size_t i = 0; i < p_elements.size(); i++) {
    array[static_cast<int>(i) + 1] = p_elements[i];
  }
  return array;
}

// Appends the row "Cancel" (wxID_CANCEL), "OK" (wxID_OK, the default
// button) to p_topSizer, aligned to the right, and returns the row so that
// a dialog can put a button of its own before them.
wxBoxSizer *zlwAddButtonRow(wxDialog *p_dialog, wxSizer *p_topSizer);

// Return and the keypad's Enter press the dialog's default button (when it
// is enabled) wherever the keyboard is, but for the controls that take the
// key themselves: a button, a text field that asks for Enter or has
// several lines, a sheet cell being edited, the open list of a drop-down.
// On GTK a drop-down with the keyboard would open instead.
void zlwReturnPressesDefault(wxDialog *p_dialog);

// Makes p_topSizer the dialog's sizer, fits the dialog to it with the fitted
// size as the minimum, lays it out and centres it on its parent; Return
// presses the default button (zlwReturnPressesDefault).
void zlwFinishDialog(wxDialog *p_dialog, wxSizer *p_topSizer);

// The file chosen in a file dialog that returned wxID_OK. The GTK dialog
// knows its path only once a user has chosen in it; a dialog answered
// without being shown (the toolkit's testing hook) has its folder and name.
wxString zlwChosenPath(const wxFileDialog &p_dialog);

#endif // ZELVON_GUI_DLCOMMON_H
