// Writing a file through a temporary file in its folder and a rename.

#include "gui/filewrite.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void Fail(int p_errno) { throw zlwFileWriteException(std::strerror(p_errno)); }

// The file that writing to p_path changes: the file a symbolic link names.
std::string TargetOf(const std::string &p_path) {
  char resolved[PATH_MAX];
  struct stat link;
  if (lstat(p_path.c_str(), &link) == 0 && S_ISLNK(link.st_mode) &&
      realpath(p_path.c_str(), resolved) != nullptr) {
    return resolved;
  }
  return p_path;
}

// An existing target's permissions; else those of a new file under the umask.
mode_t ModeFor(const std::string &p_target) {
  struct stat status;
  if (stat(p_target.c_str(), &status) == 0) {
    return status.st_mode & 07777;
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

} // namespace

void zlwWriteFileWhole(const wxString &p_path, const std::string &p_text) {
  const std::string target = TargetOf(std::string(p_path.fn_str()));
  const size_t slash = target.rfind('/');
  const std::string folder = (slash == std::string::npos) ? "." : target.substr(0, slash + 1);
  const std::string name = (slash == std::string::npos) ? target : target.substr(slash + 1);
  std::string temp = folder + (slash == std::string::npos ? "/." : ".") + name + ".XXXXXX";

  const int fd = mkstemp(&temp[0]);
  if (fd < 0) {
    Fail(errno);
  }
  try {
    if (fchmod(fd, ModeFor(target)) != 0) {
      Fail(errno);
    }
    WriteAll(fd, p_text);
    if (fsync(fd) != 0) {
      Fail(errno);
    }
  } catch (...) {
    close(fd);
    unlink(temp.c_str());
    throw;
  }
  if (close(fd) != 0) {
    const int error = errno;
    unlink(temp.c_str());
    Fail(error);
  }
  if (std::rename(temp.c_str(), target.c_str()) != 0) {
    const int error = errno;
    unlink(temp.c_str());
    Fail(error);
  }
}
