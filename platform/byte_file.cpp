#include "platform/byte_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>

namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr mode_t kNewFileMode = 0644;

struct TFolderAndName {
  std::string Folder; // with its trailing slash, or empty for the working folder
  std::string Name;
};

TFolderAndName SplitPath(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {"", path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// The process id in "NAME.tmp-PID-XXXXXX", or 0 when entry is no temporary of name.
pid_t TemporaryOwner(std::string_view entry, std::string_view name) {
  const size_t prefix = name.size() + kTemporaryMark.size();
  if (entry.size() <= prefix + 7 || entry.substr(0, name.size()) != name ||
      entry.substr(name.size(), kTemporaryMark.size()) != kTemporaryMark)
    return 0;
  std::string_view rest = entry.substr(prefix);
  const size_t dash = rest.size() - 7;
  if (rest[dash] != '-' || dash > 9) return 0;
  pid_t pid = 0;
  for (size_t i = 0; i < dash; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(rest[i]))) return 0;
    pid = pid * 10 + (rest[i] - '0');
  }
  for (size_t i = dash + 1; i < rest.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(rest[i]))) return 0;
  return pid;
}

// A writer that is still running (in this process or another) keeps its temporary.
bool OwnerIsGone(pid_t pid) {
  return pid > 0 && pid != getpid() && kill(pid, 0) != 0 && errno == ESRCH;
}

void RemoveStaleTemporaries(const TFolderAndName& target) {
  DIR* folder = opendir(target.Folder.empty() ? "." : target.Folder.c_str());
  if (!folder) return;
  while (const dirent* entry = readdir(folder))
    if (OwnerIsGone(TemporaryOwner(entry->d_name, target.Name)))
      unlinkat(dirfd(folder), entry->d_name, 0);
  closedir(folder);
}

bool WriteAll(int fd, const void* data, size_t size) {
  const auto* p = static_cast<const uint8_t*>(data);
  while (size > 0) {
    const ssize_t n = write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The rename is on disk only once the folder is; a file system that cannot sync folders
// (EINVAL) has nothing more to flush.
bool SyncFolder(const std::string& folder) {
  const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = fsync(fd) == 0 || errno == EINVAL;
  close(fd);
  return ok;
}

} // namespace

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& data) {
  // A folder opens as a stream too, with a size that is no size.
  if (!FileExists(path)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  if (size < 0) return false;
  in.seekg(0, std::ios::beg);
  try {
    data.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    return false;
  }
  if (size > 0) in.read(reinterpret_cast<char*>(data.data()), size);
  return static_cast<bool>(in) || in.gcount() == size;
}

TFileState FileStateAt(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0)
    return S_ISREG(st.st_mode) ? TFileState::File : TFileState::NotAFile;
  if (lstat(path.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR))
    return TFileState::Unreadable;
  return TFileState::Missing;
}

bool FileExists(const std::string& path) {
  return FileStateAt(path) == TFileState::File;
}

TFileState ReadFileAt(const std::string& path, std::vector<uint8_t>& data) {
  data.clear();
  const TFileState state = FileStateAt(path);
  if (state != TFileState::File) return state;
  if (ReadWholeFile(path, data)) return TFileState::File;
  data.clear();
  return TFileState::Unreadable;
}

bool WriteFileReplacing(const std::string& path, const void* data, size_t size) {
  const TFolderAndName target = SplitPath(path);
  if (target.Name.empty()) return false;
  RemoveStaleTemporaries(target);

  std::string temp = path + std::string(kTemporaryMark) + std::to_string(getpid()) + "-XXXXXX";
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  struct stat old;
  const mode_t mode = stat(path.c_str(), &old) == 0 ? old.st_mode & 07777 : kNewFileMode;
  bool ok = fchmod(fd, mode) == 0 && WriteAll(fd, data, size) && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  if (ok) ok = std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    unlink(temp.c_str());
    return false;
  }
  return SyncFolder(target.Folder);
}

std::string RenameAside(const std::string& path, std::string_view suffix) {
  constexpr int kTries = 100;
  for (int n = 1; n <= kTries; ++n) {
    std::string aside = path + std::string(suffix) + (n == 1 ? "" : std::to_string(n));
    struct stat st;
    if (lstat(aside.c_str(), &st) == 0) continue;
    if (errno != ENOENT) return {};
    return std::rename(path.c_str(), aside.c_str()) == 0 ? aside : std::string();
  }
  return {};
}
