// zlwGamePropertiesDialog: the title and comment of a game, beside facts the
// user cannot edit here: the document's file name, the number of players,
// whether the game is constant-sum and, for a tree, whether it has perfect
// recall. The dialog changes nothing; the command sets title and comment
// after OK.
//
// Cost: the constant-sum and perfect-recall tests run once, when the
// dialog is built.

#ifndef ZELVON_GUI_DLGAMEPROP_H
#define ZELVON_GUI_DLGAMEPROP_H

#include <wx/dialog.h>
#include <wx/textctrl.h>

class zlwGameDocument;

class zlwGamePropertiesDialog : public wxDialog {
public:
  zlwGamePropertiesDialog(wxWindow *p_parent, zlwGameDocument *p_doc);

  // The text of the title field. It hides the window's own GetTitle (the
  // caption), which this dialog never asks for; SetTitle still sets the
  // caption.
  wxString GetTitle() const override { return m_title->GetValue(); }
  // The text of the comment field, line breaks included.
  wxString GetComment() const { return m_comment->GetValue(); }

private:
  zlwGameDocument *m_doc;
  wxTextCtrl *m_title;
  wxTextCtrl *m_comment;
};

#endif // ZELVON_GUI_DLGAMEPROP_H
