/*
 * Reads whole files and writes them so that a crash or a failed write leaves no half-written file
 * under the final name. Replacing goes through a temporary file and a rename, while creating opens
 * the final name exclusively and deletes it again on failure. Both flush the file first and its
 * folder last. Reading checks that the path is a regular file, and hands back no bytes when it
 * fails.
 */
#include "platform/byte_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <string_view>

#include "platform/file_calls.h"

namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";
constexpr mode_t kNewFileMode = 0644;

struct TFolderAndName {
  std::string Folder; // with its trailing slash, or empty for the working folder
  std::string Name;
};

// "save/a.dat" gives "save/" and "a.dat". A path ending in a slash gives an empty name, which
// WriteFileReplacing refuses.
TFolderAndName SplitPath(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {"", path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// The process id in "NAME.tmp-PID-XXXXXX", or 0 when entry is no temporary of name.
pid_t TemporaryOwner(std::string_view entry, std::string_view name) {
  const size_t prefix = name.size() + kTemporaryMark.size();
  // The 7 is the dash and six characters at the end, and at least one digit must come before them.
  // For the name "a.dat" and the entry "a.dat.tmp-123-Ab3dE9" the prefix is 10 and the dash is
  // found at 3 in the rest.
  if (entry.size() <= prefix + 7 || entry.substr(0, name.size()) != name ||
      entry.substr(name.size(), kTemporaryMark.size()) != kTemporaryMark)
    return 0;
  std::string_view rest = entry.substr(prefix);
  const size_t dash = rest.size() - 7;
  // At most nine digits, so the number cannot overflow a 32-bit pid_t.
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
  // Signal 0 sends nothing and only tests whether the process exists. Only ESRCH proves it gone; a
  // process of another user fails with EPERM and keeps its file. Zero must be excluded, as kill
  // would take it for the whole process group.
  return pid > 0 && pid != getpid() && kill(pid, 0) != 0 && errno == ESRCH;
}

// Best effort: a folder that cannot be opened or an entry that cannot be deleted does not stop the
// write that follows.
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
  // write may take only part of the data, so the rest is offered again. An interrupted call is
  // repeated, and an empty buffer succeeds at once.
  while (size > 0) {
    const ssize_t n = write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The new name is on disk only once the folder is; a file system that cannot sync folders
// (EINVAL) has nothing more to flush. The file is in place either way, so a failure is a note.
void SyncFolder(const std::string& folder, const std::string& file) {
  const int fd = FileCalls().Open(folder.empty() ? "." : folder.c_str(),
                                  O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
  const bool ok = fd >= 0 && (fsync(fd) == 0 || errno == EINVAL);
  if (!ok)
    std::fprintf(stderr,
                 "The folder of \"%s\" cannot be flushed to disk (%s); the file is written.\n",
                 file.c_str(), std::strerror(errno));
  if (fd >= 0) close(fd);
}

// Creates path exclusively and fills it; removed again when anything failed.
TNewFile FillNewFile(const std::string& path, const std::function<bool(int fd)>& fill) {
  const int fd =
      FileCalls().Open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
  // O_EXCL makes the open fail on any existing name, even a dangling link, so the unlink below
  // only ever removes a file made here.
  if (fd < 0) return errno == EEXIST ? TNewFile::Taken : TNewFile::Failed;
  bool ok = fill(fd) && fsync(fd) == 0;
  // close stands first so that it runs even after a failed fill; its own error counts as a failed
  // write.
  ok = close(fd) == 0 && ok;
  if (!ok) {
    unlink(path.c_str());
    return TNewFile::Failed;
  }
  SyncFolder(SplitPath(path).Folder, path);
  return TNewFile::Created;
}

// At most `most` bytes of a regular file.
bool ReadUpTo(const std::string& path, std::vector<uint8_t>& data, size_t most) {
  data.clear();
  // Non-blocking: a FIFO must not hold the game up before it is told apart.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  // Checked on the open descriptor, so the answer is about the very file that is read.
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  try {
    if (ok) data.resize(std::min<uint64_t>(static_cast<uint64_t>(st.st_size), most));
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  size_t got = 0;
  while (ok && got < data.size()) {
    const ssize_t n = read(fd, data.data() + got, data.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    // End of file before the expected size means the file shrank; the buffer is then cut to what
    // arrived. Bytes added after fstat are not read.
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  close(fd);
  data.resize(ok ? got : 0);
  return ok;
}

} // namespace

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& data) {
  return ReadUpTo(path, data, SIZE_MAX);
}

TFileState FileStateAt(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0)
    return S_ISREG(st.st_mode) ? TFileState::File : TFileState::NotAFile;
  // stat has failed here, so a name that lstat still finds is a link that cannot be followed.
  // ENOTDIR, where part of the path is a file, counts as missing.
  if (lstat(path.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR))
    return TFileState::Unreadable;
  return TFileState::Missing;
}

bool FileExists(const std::string& path) {
  return FileStateAt(path) == TFileState::File;
}

TFileState ReadFileAt(const std::string& path, std::vector<uint8_t>& data, size_t most) {
  data.clear();
  const TFileState state = FileStateAt(path);
  if (state != TFileState::File) return state;
  return ReadUpTo(path, data, most) ? TFileState::File : TFileState::Unreadable;
}

std::string LinkTarget(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  // realpath allocates its result, which is why it is copied and then freed.
  char* target = realpath(path.c_str(), nullptr);
  if (!target) return path;
  std::string resolved(target);
  std::free(target);
  return resolved;
}

bool WriteFileReplacing(const std::string& path, const void* data, size_t size) {
  // Links are resolved first because rename would otherwise replace the link itself.
  const std::string file = LinkTarget(path);
  const TFolderAndName target = SplitPath(file);
  if (target.Name.empty()) return false;
  RemoveStaleTemporaries(target);

  // The temporary lies in the target's folder, since rename cannot cross file systems. The X
  // characters are replaced in place, so temp holds the real name afterwards.
  std::string temp = file + std::string(kTemporaryMark) + std::to_string(getpid()) + "-XXXXXX";
  const int fd = FileCalls().MakeTemporary(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  struct stat old;
  // The replacement keeps the old file's permission bits; a new file gets 0644.
  const mode_t mode = stat(file.c_str(), &old) == 0 ? old.st_mode & 07777 : kNewFileMode;
  // The data must reach the disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  bool ok = fchmod(fd, mode) == 0 && WriteAll(fd, data, size) && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  if (ok) ok = std::rename(temp.c_str(), file.c_str()) == 0;
  if (!ok) {
    unlink(temp.c_str());
    return false;
  }
  SyncFolder(target.Folder, path);
  return true;
}

TNewFile CreateNewFile(const std::string& path, const void* data, size_t size) {
  return FillNewFile(path, [&](int fd) { return WriteAll(fd, data, size); });
}

TNewFile CopyToNewFile(int from, const std::string& path) {
  return FillNewFile(path, [from](int fd) {
    std::vector<uint8_t> buffer(64 * 1024);
    for (off_t at = 0;;) {
      // pread keeps its own offset, so the copy starts at the first byte and leaves the
      // descriptor's position alone.
      const ssize_t n = pread(from, buffer.data(), buffer.size(), at);
      if (n < 0 && errno == EINTR) continue;
      // Zero is the end of the file and means success; a negative count is a read error.
      if (n <= 0) return n == 0;
      if (!WriteAll(fd, buffer.data(), static_cast<size_t>(n))) return false;
      at += n;
    }
  });
}
