#include "app/cli.h"

#include <fcntl.h>
#include <malloc.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/stack_trace.h"
#include "jsminifier/minifier.h"
#include "lexbase/io.h"

namespace app {

namespace {

/// The platform's text for a failed file operation, naming the operation and the path:
/// "open a.js: No such file or directory".
lexbase::Err fileError(const char *op, const std::string &path, int errnum) {
  std::string text = op;
  text += ' ';
  text += path;
  text += ": ";
  text += std::strerror(errnum);
  return lexbase::NewTextError(std::move(text));
}

void logFatal(const lexbase::Err &err);

// The mapped input, for `onInputBus`: where it lies and what it is called.
const char *busStart = nullptr;
size_t busLen = 0;
const std::string *busPath = nullptr;

/// A mapped file that shrinks while it is read gives SIGBUS at the first page past its new end.
/// That is a failed read, reported as one; nothing has been written by then, since the output
/// is only written once it is complete. Any other SIGBUS is left to its default action.
void onInputBus(int sig, siginfo_t *info, void *) {
  const char *at = static_cast<const char *>(info->si_addr);
  if (busStart == nullptr || at < busStart || at >= busStart + busLen) {
    signal(sig, SIG_DFL);
    raise(sig);
    return;
  }
  logFatal(fileError("read", *busPath, EIO));
  _exit(1);
}

/// The bytes of an input file, followed in memory by a 0 byte that the lexer takes for the end
/// marker, so that the text is never copied.
class inputFile {
public:
  inputFile() = default;
  inputFile(const inputFile &) = delete;
  inputFile &operator=(const inputFile &) = delete;
  ~inputFile() {
    if (mapped_ != nullptr) {
      sigaction(SIGBUS, &oldBus_, nullptr);
      busStart = nullptr;
      munmap(mapped_, mappedLen_);
    }
  }

  std::string_view Bytes() const { return bytes_; }

  /// Maps the regular file `path` of `size` bytes (not 0) from `fd`; false if the system
  /// refuses, and nothing is changed then. A mapping costs no copy of the text and no fresh
  /// memory to hold it: its pages are the ones the system already caches for the file.
  bool Map(int fd, size_t size, const std::string &path) {
    // Room for the text and at least one byte after it, all zeros to begin with; the file is
    // then mapped over the front of it, so the end marker is there whatever the file's size.
    size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    size_t len = (size + 1 + page - 1) / page * page;
    void *room = mmap(nullptr, len, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (room == MAP_FAILED) {
      return false;
    }
    if (mmap(room, size, PROT_READ, MAP_PRIVATE | MAP_FIXED, fd, 0) == MAP_FAILED) {
      munmap(room, len);
      return false;
    }
    mapped_ = room;
    mappedLen_ = len;
    bytes_ = std::string_view(static_cast<const char *>(room), size);
    busStart = static_cast<const char *>(room);
    busLen = len;
    busPath = &path;
    struct sigaction sa {};
    sa.sa_sigaction = onInputBus;
    sa.sa_flags = SA_SIGINFO;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGBUS, &sa, &oldBus_);
    return true;
  }

  /// Reads all of `fd`, expecting `expected` bytes (0 when unknown), into a buffer with a
  /// spare byte for the end marker; returns the read's errno, or 0.
  int Read(int fd, size_t expected) {
    // Sized from the file, so that a regular file is read without growing; the spare byte
    // lets the read that finds the end need no growth either. Nothing is zero-filled first.
    size_t capacity = expected > 0 ? expected + 1 : 4096;
    std::unique_ptr<char[]> buf(new char[capacity]);
    size_t n = 0;
    for (;;) {
      if (n == capacity - 1) {
        std::unique_ptr<char[]> grown(new char[capacity * 2]);
        std::memcpy(grown.get(), buf.get(), n);
        buf = std::move(grown);
        capacity *= 2;
      }
      ssize_t got = read(fd, buf.get() + n, capacity - 1 - n);
      if (got < 0) {
        if (errno == EINTR) {
          continue;
        }
        return errno;
      }
      if (got == 0) {
        break;
      }
      n += static_cast<size_t>(got);
    }
    buf[n] = 0;
    owned_ = std::move(buf);
    bytes_ = std::string_view(owned_.get(), n);
    return 0;
  }

private:
  std::string_view bytes_;
  void *mapped_ = nullptr;
  size_t mappedLen_ = 0;
  struct sigaction oldBus_ {};
  std::unique_ptr<char[]> owned_;
};

lexbase::Err readFile(const std::string &path, inputFile *data) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return fileError("open", path, errno);
  }
  struct stat st;
  size_t size = 0;
  if (fstat(fd, &st) == 0 && st.st_size > 0) {
    size = static_cast<size_t>(st.st_size);
  }
  // Anything else (a pipe, a directory, a file the system reports as empty) is read, so that
  // its errors are the ones a read gives.
  if (size > 0 && S_ISREG(st.st_mode) && data->Map(fd, size, path)) {
    close(fd);
    return nullptr;
  }
  int errnum = data->Read(fd, size);
  close(fd);
  if (errnum != 0) {
    return fileError("read", path, errnum);
  }
  return nullptr;
}

lexbase::Err writeFile(const std::string &path, std::string_view bytes) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    return fileError("open", path, errno);
  }
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      int errnum = errno;
      close(fd);
      return fileError("write", path, errnum);
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  if (close(fd) != 0) {
    return fileError("close", path, errno);
  }
  return nullptr;
}

void writeStderr(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
}

/// The unrecoverable end of a run without an argument: the message and the call stack.
void abortNoFile() {
  writeStderr("panic: 没有指定JS文件！\n\n");
  WriteStackTrace(STDERR_FILENO);
}

/// The process ends right after its one minification, so memory freed on the way is better
/// kept for reuse than handed back to the system: given back, it is unmapped (a TLB flush
/// each time) and must be faulted in and zeroed afresh when taken again. So the heap is never
/// trimmed, and blocks up to the allocator's limit come from the heap rather than from a
/// mapping of their own that freeing would unmap.
void keepFreedMemory() {
#ifdef __GLIBC__
  mallopt(M_TRIM_THRESHOLD, INT_MAX);
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(4 * 1024 * 1024 * sizeof(long)));
#endif
}

/// The fatal log entry for `err`, stamped with the local time now.
void logFatal(const lexbase::Err &err) {
  std::time_t now = std::time(nullptr);
  std::tm at{};
  localtime_r(&now, &at);
  writeStderr(FatalEntry(err->Text(), at));
}

} // namespace

std::string OutputPath(std::string_view filepath) {
  std::string path(filepath);
  path += "min.js";
  std::string out;
  out.reserve(path.size());
  size_t i = 0;
  for (;;) {
    size_t j = path.find("jsmin", i);
    if (j == std::string::npos) {
      out.append(path, i);
      return out;
    }
    out.append(path, i, j - i);
    out += "min";
    i = j + 5;
  }
}

std::string FatalEntry(std::string_view text, const std::tm &at) {
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04d/%02d/%02d %02d:%02d:%02d ", at.tm_year + 1900,
                at.tm_mon + 1, at.tm_mday, at.tm_hour, at.tm_min, at.tm_sec);
  std::string entry = stamp;
  entry += "压缩失败: ";
  entry += text;
  if (entry.back() != '\n') {
    entry += '\n';
  }
  return entry;
}

lexbase::Err MinifyFile(registry::M &m, const std::string &filepath) {
  inputFile data;
  if (lexbase::Err err = readFile(filepath, &data)) {
    return err;
  }
  lexbase::Reader content(data.Bytes(), true);
  lexbase::Buffer output;
  // Minified text is rarely longer than its source: room for that much means the output is
  // never copied to a larger buffer, and room not written to costs no memory.
  output.Reserve(data.Bytes().size() + data.Bytes().size() / 8 + 64);
  // The whole result is built in memory first, so a failure leaves no half-written file.
  if (lexbase::Err err = m.Minify(kMimetype, output, content)) {
    return err;
  }
  return writeFile(OutputPath(filepath), output.Bytes());
}

int Run(int argc, char **argv) {
  if (argc < 2) {
    abortNoFile();
    return 2;
  }
  keepFreedMemory();
  registry::M m = registry::New();
  m.AddFunc(kMimetype, jsminifier::Minify);
  if (lexbase::Err err = MinifyFile(m, argv[1])) {
    logFatal(err);
    return 1;
  }
  std::fputs("压缩成功!\n", stdout);
  return 0;
}

} // namespace app
