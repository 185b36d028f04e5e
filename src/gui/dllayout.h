// zlwLayoutDialog: how the tree is laid out and drawn, on three notebook
// pages over the document's display style: node symbols and sizes
// ("Nodes"), branch shapes, label orientation and lengths ("Branches"), and
// how members of information sets are connected ("Information sets").
//
// Every choice stores its entry's position, every spin control its value,
// into the matching setting of zlwStyle. The dialog only reads the style it
// is built from; after OK the caller calls GetSettings with the document's
// style, which writes the controls' values, or, when the dialog was ended
// with "Set to defaults", resets the whole style to its defaults.
//
// A style value outside a control's range (a spin control's bounds, a
// choice's entries) shows, and is given back, brought into the range.

#ifndef ZELVON_GUI_DLLAYOUT_H
#define ZELVON_GUI_DLLAYOUT_H

#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/spinctrl.h>

#include "gui/style.h"

class zlwLayoutNodesPanel : public wxPanel {
public:
  zlwLayoutNodesPanel(wxWindow *p_parent, const zlwStyle &p_settings);

  int NodeSize() const { return m_nodeSize->GetValue(); }
  int TerminalSpacing() const { return m_terminalSpacing->GetValue(); }
  int ChanceToken() const { return m_chanceToken->GetSelection(); }
  int PlayerToken() const { return m_playerToken->GetSelection(); }
  int TerminalToken() const { return m_terminalToken->GetSelection(); }

private:
  wxChoice *m_chanceToken, *m_playerToken, *m_terminalToken;
  wxSpinCtrl *m_nodeSize, *m_terminalSpacing;
};

class zlwLayoutBranchesPanel : public wxPanel {
public:
  zlwLayoutBranchesPanel(wxWindow *p_parent, const zlwStyle &p_settings);

  int BranchLength() const { return m_branchLength->GetValue(); }
  int TineLength() const { return m_tineLength->GetValue(); }
  int BranchStyle() const { return m_branchStyle->GetSelection(); }
  int BranchLabels() const { return m_branchLabels->GetSelection(); }

private:
  wxChoice *m_branchStyle, *m_branchLabels;
  wxSpinCtrl *m_branchLength, *m_tineLength;
};

class zlwLayoutInfosetsPanel : public wxPanel {
public:
  zlwLayoutInfosetsPanel(wxWindow *p_parent, const zlwStyle &p_settings);

  int InfosetConnect() const { return m_infosetConnect->GetSelection(); }
  int InfosetJoin() const { return m_infosetJoin->GetSelection(); }

private:
  wxChoice *m_infosetConnect, *m_infosetJoin;
};

class zlwLayoutDialog : public wxDialog {
public:
  zlwLayoutDialog(wxWindow *p_parent, const zlwStyle &p_settings);
  ~zlwLayoutDialog() override = default;

  // The controls' values into p_settings, or its defaults after "Set to
  // defaults"; nothing else of p_settings changes.
  void GetSettings(zlwStyle &p_settings);

  // Ends the dialog at once with wxID_OK, asking for the defaults.
  void OnSetDefaults(wxCommandEvent &);

private:
  bool m_toDefaults = false;
  wxNotebook *m_notebook;
};

#endif // ZELVON_GUI_DLLAYOUT_H
