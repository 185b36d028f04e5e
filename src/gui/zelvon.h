// zlwApplication: the one application object of the workbench. It keeps the
// list of every game document that exists; documents add and remove
// themselves. Start-up, configuration and windows come with the main
// program.

#ifndef ZELVON_GUI_ZELVON_H
#define ZELVON_GUI_ZELVON_H

#include <wx/app.h>

#include "libzelvon/array.h"

class zlwGameDocument;

class zlwApplication : public wxApp {
public:
  zlwApplication() = default;
  ~zlwApplication() override = default;

  // Every document that exists, in order of creation; not owned.
  const Zelvon::Array<zlwGameDocument *> &GetDocuments() const { return m_documents; }
  void AddDocument(zlwGameDocument *p_doc);
  // IndexException for a document that is not listed.
  void RemoveDocument(zlwGameDocument *p_doc);

protected:
  Zelvon::Array<zlwGameDocument *> m_documents;
};

wxDECLARE_APP(zlwApplication);

#endif // ZELVON_GUI_ZELVON_H
