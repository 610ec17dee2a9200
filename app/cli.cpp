#include "app/cli.h"

#include <execinfo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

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

lexbase::Err readFile(const std::string &path, std::string *data) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return fileError("open", path, errno);
  }
  // Sized from the file so that a regular file is read without growing; one spare byte lets
  // the read that finds the end need no growth either.
  struct stat st;
  size_t capacity = 4096;
  if (fstat(fd, &st) == 0 && st.st_size > 0) {
    capacity = static_cast<size_t>(st.st_size) + 1;
  }
  data->resize(capacity);
  size_t n = 0;
  for (;;) {
    if (n == data->size()) {
      data->resize(data->size() * 2);
    }
    ssize_t got = read(fd, data->data() + n, data->size() - n);
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      int errnum = errno;
      close(fd);
      data->clear();
      return fileError("read", path, errnum);
    }
    if (got == 0) {
      break;
    }
    n += static_cast<size_t>(got);
  }
  close(fd);
  data->resize(n);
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
  void *frames[32];
  int depth = backtrace(frames, 32);
  backtrace_symbols_fd(frames, depth, STDERR_FILENO);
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
  std::string data;
  if (lexbase::Err err = readFile(filepath, &data)) {
    return err;
  }
  lexbase::Reader content(data);
  lexbase::Buffer output;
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
