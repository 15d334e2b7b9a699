// Composition of debug-dump paths and the plain file-name check.
#include "jov_fio/jov_fio.h"

#include "jov_msg/jov_msg.h"

namespace {

bool is_separator(char c) { return c == '/' || c == '\\'; }

std::string or_empty(const char* text) { return text ? std::string(text) : std::string(); }

// dir + name with exactly one separator between them (none when dir is empty).
std::string join_unchecked(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  // A folder already ending in either kind of slash gets no second one: "out/" and "a" give
  // "out/a".
  if (is_separator(dir.back())) return dir + name;
  return dir + "/" + name;
}

}  // namespace

void FIO_PATH::directory(const char* dir) { m_directory = or_empty(dir); }

void FIO_PATH::base(const char* base) { m_base = or_empty(base); }

void FIO_PATH::extension(const char* ext) { extension(or_empty(ext)); }

void FIO_PATH::extension(const std::string& text) {
  for (char c : text) {
    if (is_separator(c)) {
      const std::string message = "FIO_PATH: extension holds a path separator: " + text;
      MSG_INTERNAL_ERROR::report(message.c_str(), "FIO", __FILE__, __LINE__);
    }
  }
  m_extension = text;
}

// Joined without the plain-name check, because the base may carry folders of its own.
std::string FIO_PATH::fullpath() const { return join_unchecked(m_directory, m_base + m_extension); }

// Reads up to the first NUL; only the std::string overload can see, and refuse, an embedded one.
bool FIO_PATH::is_plain_name(const char* text) { return text != nullptr && is_plain_name(std::string(text)); }

bool FIO_PATH::is_plain_name(const std::string& text) {
  // Two dots are refused anywhere in the text, so "a..b" fails as well as "..".
  if (text.empty() || text == "." || text.find("..") != std::string::npos) return false;
  for (char ch : text) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and fail as
    // control characters; with it, UTF-8 names pass.
    const unsigned char c = static_cast<unsigned char>(ch);
    if (is_separator(ch) || c == ':' || c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

// A null name becomes empty text, which is not plain and so is reported as an internal error.
std::string FIO_PATH::join(const std::string& dir, const char* name) { return join(dir, or_empty(name)); }

std::string FIO_PATH::join(const std::string& dir, const std::string& name) {
  if (!is_plain_name(name)) {
    const std::string message = "FIO_PATH: not a plain file name: " + name;
    MSG_INTERNAL_ERROR::report(message.c_str(), "FIO", __FILE__, __LINE__);
  }
  return join_unchecked(dir, name);
}
