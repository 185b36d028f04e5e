// Payoffs typed by the user, on the tree and in the table: whether a typed
// text can become a payoff, and how the field that holds one that cannot
// says why.
//
// A payoff is a number in the exact notation of the game files (an integer,
// a fraction or a decimal). The empty text is none: stored, it would read
// as 0 and show as nothing. A refused text changes nothing; the field stays
// open with what was typed, its tooltip and the main window's status line
// give the reason, and its colour marks it until the next edit.

#ifndef ZELVON_GUI_PAYOFFENTRY_H
#define ZELVON_GUI_PAYOFFENTRY_H

#include <wx/string.h>

class wxTextCtrl;

// Why p_text cannot replace the payoff p_old; empty when it can.
wxString zlwPayoffRefusal(const wxString &p_text, const wxString &p_old);

// The field shows the refusal: tooltip, colour, the text selected, and the
// reason on the status line of the field's main window.
void zlwShowPayoffRefusal(wxTextCtrl *p_field, const wxString &p_reason);
// The field as a new edit starts it.
void zlwClearPayoffRefusal(wxTextCtrl *p_field);

#endif // ZELVON_GUI_PAYOFFENTRY_H
