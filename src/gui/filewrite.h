// Writing a file whole or not at all: the text goes to a new file in the
// target's folder, which replaces the target only once every byte of it is
// on disk. A failure leaves the target as it was.
//
// A target the user may not write (read-only, or another user's) is refused,
// as writing into it would be, though the folder would allow the rename.
// The replacement keeps an existing target's permissions, and its owner and
// group as far as the user may set them (a new file gets the usual ones),
// and writes through a symbolic link to the file it names (which need not
// exist yet). The temporary file is named after the target, shortened to
// fit the folder's limit on names, and removed on every failure, a write
// beyond the process's file-size limit included; the file and then the
// folder are synced, so the rename itself survives a crash. It needs room
// for a second file in the target's folder, and the folder's write
// permission even when the target itself is writable.

#ifndef ZELVON_GUI_FILEWRITE_H
#define ZELVON_GUI_FILEWRITE_H

#include <string>

#include <wx/string.h>

#include "libzelvon/libzelvon.h"

class zlwFileWriteException : public Zelvon::Exception {
public:
  explicit zlwFileWriteException(std::string p_reason) : m_reason(std::move(p_reason)) {}
  // The system's reason, such as "Permission denied".
  std::string GetDescription() const override { return m_reason; }

private:
  std::string m_reason;
};

// Throws zlwFileWriteException.
void zlwWriteFileWhole(const wxString &p_path, const std::string &p_text);

#endif // ZELVON_GUI_FILEWRITE_H
