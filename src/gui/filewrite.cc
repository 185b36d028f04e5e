// Writing a file through a temporary file in its folder and a rename.

#include "gui/filewrite.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void Fail(int p_errno) { throw zlwFileWriteException(std::strerror(p_errno)); }

// The folder part of a path, with its slash ("" for a bare name), and the
// name after it.
std::string FolderOf(const std::string &p_path) {
  const size_t slash = p_path.rfind('/');
  return (slash == std::string::npos) ? std::string() : p_path.substr(0, slash + 1);
}
std::string NameOf(const std::string &p_path) {
  const size_t slash = p_path.rfind('/');
  return (slash == std::string::npos) ? p_path : p_path.substr(slash + 1);
}

// The file that writing to p_path changes: the path itself, or for a
// symbolic link the file it names, link after link (a relative link from
// its own folder), also when that file does not exist yet.
std::string TargetOf(const std::string &p_path) {
  std::string path = p_path;
  for (int links = 0; links < 40; links++) {
    struct stat status;
    if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
      return path;
    }
    std::string named(static_cast<size_t>(PATH_MAX), '\0');
    const ssize_t length = readlink(path.c_str(), &named[0], named.size());
    if (length < 0 || static_cast<size_t>(length) >= named.size()) {
      Fail(length < 0 ? errno : ENAMETOOLONG);
    }
    named.resize(static_cast<size_t>(length));
    path = (named[0] == '/') ? named : FolderOf(path) + named;
  }
  Fail(ELOOP);
}

// A name for the temporary file beside p_name in the folder, that fits the
// folder's limit on names: a dot, as much of the name as fits (cut where a
// character begins), and six characters that mkstemp makes unique.
std::string TemporaryName(const std::string &p_folder, const std::string &p_name) {
  const long limit = pathconf(p_folder.empty() ? "." : p_folder.c_str(), _PC_NAME_MAX);
  const size_t room = (limit > 0) ? static_cast<size_t>(limit) : NAME_MAX;
  const std::string suffix = ".XXXXXX";
  const size_t fits = (room > 1 + suffix.size()) ? room - 1 - suffix.size() : 0;
  size_t keep = std::min(p_name.size(), fits);
  while (keep > 0 && keep < p_name.size() &&
         (static_cast<unsigned char>(p_name[keep]) & 0xC0) == 0x80) {
    keep--;
  }
  return p_folder + "." + p_name.substr(0, keep) + suffix;
}

// An existing target's permissions; else those of a new file under the umask.
mode_t ModeFor(const struct stat *p_existing) {
  if (p_existing != nullptr) {
    return p_existing->st_mode & 07777;
  }
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

void WriteAll(int p_fd, const std::string &p_text) {
  const char *data = p_text.data();
  size_t left = p_text.size();
  while (left > 0) {
    const ssize_t written = write(p_fd, data, left);
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      Fail(errno);
    }
    data += written;
    left -= static_cast<size_t>(written);
  }
}

// Makes the rename itself durable. A folder that cannot be opened for it,
// or whose file system does not sync folders, keeps the file all the same.
void SyncFolder(const std::string &p_folder) {
  const int fd =
      open(p_folder.empty() ? "." : p_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return;
  }
  const int status = fsync(fd);
  const int error = errno;
  close(fd);
  if (status != 0 && error != EINVAL && error != EROFS) {
    Fail(error);
  }
}

// While it lives, a write beyond the process's file-size limit fails with
// EFBIG instead of ending the program.
class FileSizeSignalIgnored {
public:
  FileSizeSignalIgnored() { m_old = std::signal(SIGXFSZ, SIG_IGN); }
  ~FileSizeSignalIgnored() {
    if (m_old != SIG_ERR) {
      std::signal(SIGXFSZ, m_old);
    }
  }
  FileSizeSignalIgnored(const FileSizeSignalIgnored &) = delete;
  FileSizeSignalIgnored &operator=(const FileSizeSignalIgnored &) = delete;

private:
  void (*m_old)(int);
};

} // namespace

void zlwWriteFileWhole(const wxString &p_path, const std::string &p_text) {
  const std::string target = TargetOf(std::string(p_path.fn_str()));
  const std::string folder = FolderOf(target);

  // A rename needs only the folder's permission: the file's own is asked
  // here, as writing into it would.
  struct stat existing;
  const bool exists = (stat(target.c_str(), &existing) == 0);
  if (exists && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
    if (errno == EACCES || errno == EPERM) {
      throw zlwFileWriteException("You do not have permission to write to this file.");
    }
    Fail(errno);
  }

  std::string temp = TemporaryName(folder, NameOf(target));
  const FileSizeSignalIgnored quiet;
  const int fd = mkstemp(&temp[0]);
  if (fd < 0) {
    Fail(errno);
  }
  bool open = true;
  try {
    if (exists && fchown(fd, existing.st_uid, existing.st_gid) != 0) {
      // The owner stays only for root; the group wherever the user is in it.
      (void)!fchown(fd, static_cast<uid_t>(-1), existing.st_gid);
    }
    // After the owner: a change of owner clears the set-id bits.
    if (fchmod(fd, ModeFor(exists ? &existing : nullptr)) != 0) {
      Fail(errno);
    }
    WriteAll(fd, p_text);
    if (fsync(fd) != 0) {
      Fail(errno);
    }
    open = false;
    if (close(fd) != 0) {
      Fail(errno);
    }
  } catch (...) {
    if (open) {
      close(fd);
    }
    unlink(temp.c_str());
    throw;
  }
  if (std::rename(temp.c_str(), target.c_str()) != 0) {
    const int error = errno;
    unlink(temp.c_str());
    Fail(error);
  }
  SyncFolder(folder);
}
