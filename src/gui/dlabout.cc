// The about box.

#include "gui/dlabout.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include "gui/dlcommon.h"
#include "gui/pictures.h"

// Builds the about box in one pass: the constructor sets the dialog's font, stacks the picture,
// the text lines and the OK button in a vertical sizer, and hands that sizer to zlwFinishDialog.
wxStaticText *FormattedText(wxWindow *p_parent, const wxString &p_label, const wxFont &p_font) {
  wxStaticText *text = new wxStaticText(p_parent, wxID_STATIC, p_label);
  text->SetFont(p_font);
  return text;
}

zlwAboutDialog::zlwAboutDialog(wxWindow *p_parent)
    : wxDialog(p_parent, wxID_ANY, "About Zelvon...") {
  // Comes before any child is made, because a toolkit window takes its parent's font when it is
  // created.
  SetFont(wxFont(wxFontInfo(12).Family(wxFONTFAMILY_ROMAN).Bold()));

  wxBoxSizer *topSizer = new wxBoxSizer(wxVERTICAL);
  topSizer->Add(new wxStaticBitmap(this, wxID_STATIC, zlwProductPicture()), 0,
                wxALL | wxALIGN_CENTER, 20);
  topSizer->Add(
      new wxStaticText(this, wxID_STATIC, "Zelvon: Tools for finite non-cooperative games"), 0,
      wxLEFT | wxRIGHT | wxTOP | wxALIGN_CENTER, 20);
  topSizer->Add(new wxStaticText(this, wxID_STATIC, "Graphical Interface"), 0,
                wxLEFT | wxRIGHT | wxALIGN_CENTER, 5);
  topSizer->Add(new wxStaticText(this, wxID_STATIC, wxString("Version ") + ZELVON_VERSION), 0,
                wxALIGN_CENTER, 0);
  // Given a font of its own, without Bold, so that it doesn't inherit the dialog's bold one.
  topSizer->Add(FormattedText(this, wxString::Format(_("Built with %s"), wxVERSION_STRING),
                              wxFont(wxFontInfo(12).Family(wxFONTFAMILY_ROMAN))),
                0, wxTOP | wxALIGN_CENTER, 20);

  wxButton *ok = new wxButton(this, wxID_OK, _("OK"));
  ok->SetDefault();
  topSizer->Add(ok, 0, wxALL | wxALIGN_RIGHT, 20);

  // Last, since the dialog is fitted to what the sizer holds by now.
  zlwFinishDialog(this, topSizer);
}
