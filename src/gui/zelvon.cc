// The application object's list of documents.

#include "gui/zelvon.h"

void zlwApplication::AddDocument(zlwGameDocument *p_doc) { m_documents.Append(p_doc); }

void zlwApplication::RemoveDocument(zlwGameDocument *p_doc) {
  const int index = m_documents.Find(p_doc);
  if (index < m_documents.First()) {
    throw Zelvon::IndexException();
  }
  m_documents.Remove(index);
}

// Defined here rather than by the toolkit's application macros, so that the
// library and its tests have it; the program's entry point must not define
// it again.
zlwApplication &wxGetApp() { return *static_cast<zlwApplication *>(wxApp::GetInstance()); }
