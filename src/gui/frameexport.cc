// The main window's picture export and printing: Windows bitmap, JPEG, PNG,
// PostScript and SVG files of the shown panel's drawing, page set-up, print
// preview and print. The panels draw; these commands choose the panel, ask
// for the file and report what failed.
//
// Every file is first made whole (in memory, or in a temporary file for the
// drawing contexts that write files themselves) and then written through
// zlwWriteFileWhole, so a file that cannot be written is reported and an
// existing file is replaced only by a complete one.

#include <fstream>
#include <iterator>

#include <wx/dcps.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/msgdlg.h>
#include <wx/print.h>
#include <wx/printdlg.h>

#include "gui/efgpanel.h"
#include "gui/filewrite.h"
#include "gui/gameframe.h"
#include "gui/menuconst.h"
#include "gui/nfgpanel.h"
#include "gui/zelvon.h"

namespace {

// Margins of every picture and printout, on each side.
const int c_margin = 50;

// A file of the system's temporary folder, removed with this object; empty
// when none could be made.
class TempFile {
public:
  TempFile() : m_path(wxFileName::CreateTempFileName("zelvon")) {}
  ~TempFile() {
    if (!m_path.empty()) {
      wxRemoveFile(m_path);
    }
  }
  TempFile(const TempFile &) = delete;
  TempFile &operator=(const TempFile &) = delete;

  const wxString &Path() const { return m_path; }
  // The file's bytes; empty when it cannot be read.
  std::string Contents() const {
    std::ifstream file(m_path.fn_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }

private:
  wxString m_path;
};

struct PictureFormat {
  int command;
  wxBitmapType type;
  const char *wildcard;
};

const PictureFormat c_pictureFormats[] = {
    {ZLW_MENU_FILE_EXPORT_BMP, wxBITMAP_TYPE_BMP, "Windows bitmap files (*.bmp)|*.bmp"},
    {ZLW_MENU_FILE_EXPORT_JPEG, wxBITMAP_TYPE_JPEG,
     "JPEG files (*.jpeg)|*.jpeg|JPG files (*.jpg)|*.jpg"},
    {ZLW_MENU_FILE_EXPORT_PNG, wxBITMAP_TYPE_PNG, "PNG files (*.png)|*.png"},
};

// The toolkit's PostScript keeps the document's title to itself: it goes
// into the header comments, after the first line.
std::string WithTitle(std::string p_postscript, const std::string &p_title) {
  const size_t lineEnd = p_postscript.find('\n');
  if (p_postscript.rfind("%!PS", 0) == 0 && lineEnd != std::string::npos &&
      p_postscript.find("\n%%Title:") == std::string::npos) {
    p_postscript.insert(lineEnd + 1, "%%Title: " + p_title + "\n");
  }
  return p_postscript;
}

} // namespace

bool zlwGameFrame::WritePicture(const wxString &p_path, const std::string &p_bytes) {
  if (!p_bytes.empty()) {
    try {
      zlwWriteFileWhole(p_path, p_bytes);
      return true;
    } catch (const zlwFileWriteException &) {
    }
  }
  wxMessageBox(wxGetTranslation("An error occurred in writing ") + p_path + ".",
               wxGetTranslation("Error"), wxOK, this);
  return false;
}

void zlwGameFrame::OnFileExportGraphic(wxCommandEvent &p_event) {
  const PictureFormat *format = nullptr;
  for (const PictureFormat &candidate : c_pictureFormats) {
    if (candidate.command == p_event.GetId()) {
      format = &candidate;
    }
  }
  if (format == nullptr) {
    return;
  }

  wxBitmap bitmap;
  const bool drawn = IsTreeShown() ? m_efgPanel->GetBitmap(bitmap, c_margin, c_margin)
                                   : m_nfgPanel->GetBitmap(bitmap, c_margin, c_margin);
  if (!drawn) {
    wxMessageBox(wxGetTranslation("Game image too large to export to graphics file"),
                 wxGetTranslation("Error"), wxOK, this);
    return;
  }
  const wxString path =
      AskSavePath(wxString(format->wildcard) + "|All files (*.*)|*.*", wxGetApp().GetCurrentDir(),
                  wxEmptyString, wxGetTranslation("Choose output file"));
  if (path.empty()) {
    return;
  }
  std::string bytes;
  {
    wxLogNull quiet; // a failure is reported below, once
    wxMemoryOutputStream stream;
    if (bitmap.ConvertToImage().SaveFile(stream, format->type)) {
      bytes.resize(stream.GetLength());
      stream.CopyTo(&bytes[0], bytes.size());
    }
  }
  WritePicture(path, bytes);
}

void zlwGameFrame::OnFileExportPS(wxCommandEvent &) {
  wxPrintData printData(m_printData);
  const wxString path = AskSavePath("PostScript files (*.ps)|*.ps", wxGetApp().GetCurrentDir(),
                                    wxEmptyString, wxGetTranslation("Choose output file"));
  if (path.empty()) {
    return;
  }
  const bool tree = IsTreeShown();
  const char *title = tree ? "Zelvon extensive game" : "Zelvon strategic game";
  TempFile temp;
  bool drawn = false;
  if (!temp.Path().empty()) {
    wxLogNull quiet;
    printData.SetFilename(temp.Path());
    printData.SetPrintMode(wxPRINT_MODE_FILE);
    wxPostScriptDC dc(printData);
    if (dc.IsOk() && dc.StartDoc(title)) {
      dc.StartPage();
      if (tree) {
        m_efgPanel->RenderGame(dc, c_margin, c_margin);
      } else {
        m_nfgPanel->RenderGame(dc, c_margin, c_margin);
      }
      dc.EndPage();
      dc.EndDoc();
      drawn = dc.IsOk();
    }
  }
  WritePicture(path, drawn ? WithTitle(temp.Contents(), title) : std::string());
}

void zlwGameFrame::OnFileExportSVG(wxCommandEvent &) {
  const wxString path =
      AskSavePath("SVG files (*.svg)|*.svg|All files (*.*)|*.*", wxGetApp().GetCurrentDir(),
                  wxEmptyString, wxGetTranslation("Choose output file"));
  if (path.empty()) {
    return;
  }
  TempFile temp;
  if (!temp.Path().empty()) {
    wxLogNull quiet;
    if (IsTreeShown()) {
      m_efgPanel->GetSVG(temp.Path(), c_margin, c_margin);
    } else {
      m_nfgPanel->GetSVG(temp.Path(), c_margin, c_margin);
    }
  }
  WritePicture(path, temp.Path().empty() ? std::string() : temp.Contents());
}

void zlwGameFrame::OnFilePageSetup(wxCommandEvent &) {
  wxPageSetupDialog dialog(this, &m_pageSetupData);
  m_printData.SetOrientation(wxLANDSCAPE);
  if (dialog.ShowModal() == wxID_OK) {
    m_printData = dialog.GetPageSetupDialogData().GetPrintData();
    m_pageSetupData = dialog.GetPageSetupDialogData();
  }
}

wxPrintout *zlwGameFrame::GetPrintout() {
  if (m_efgPanel != nullptr && m_splitter->GetWindow1() == m_efgPanel) {
    return m_efgPanel->GetPrintout();
  }
  return m_nfgPanel->GetPrintout();
}

void zlwGameFrame::OnFilePrintPreview(wxCommandEvent &) {
  wxPrintDialogData data(m_printData);
  auto *preview = new wxPrintPreview(GetPrintout(), GetPrintout(), &data);
  if (!preview->IsOk()) {
    delete preview;
    return;
  }
  auto *frame =
      new wxPreviewFrame(preview, this, wxGetTranslation("Print Preview"), wxPoint(100, 100),
                         wxSize(600, 650), wxDEFAULT_FRAME_STYLE, wxFrameNameStr);
  frame->Initialize();
  frame->Show(true);
}

void zlwGameFrame::OnFilePrint(wxCommandEvent &) {
  wxPrintDialogData data(m_printData);
  wxPrinter printer(&data);
  wxPrintout *printout = GetPrintout();
  if (printer.Print(this, printout, true)) {
    m_printData = printer.GetPrintDialogData().GetPrintData();
  } else if (wxPrinter::GetLastError() == wxPRINTER_ERROR) {
    wxMessageBox(wxGetTranslation("There was an error in printing"), wxGetTranslation("Error"),
                 wxOK);
  }
  delete printout;
}
