// File-path library stand-in: the path of a debug dump put together from a folder, a base name
// and an extension, and the check that a text is a plain file-name component.
#pragma once

#include <string>

class FIO_PATH {
 public:
  FIO_PATH() = default;

  // The folder the file goes in; empty (the default) is the working folder. Null is empty.
  void directory(const char* dir);
  void directory(const std::string& dir) { directory(dir.c_str()); }
  // The file's name without extension. It may carry folders of its own (an output base name
  // such as "out/top"): it comes from the host's settings, not from design data.
  void base(const char* base);
  void base(const std::string& base) { m_base = base; }
  // Appended to the base as it stands (".re_hops.0.dump"). An extension holding a path
  // separator would move the file elsewhere: it is an internal error.
  void extension(const char* ext);
  void extension(const std::string& ext);

  const std::string& get_directory() const { return m_directory; }
  const std::string& get_base() const { return m_base; }
  const std::string& get_extension() const { return m_extension; }

  // The folder joined with base and extension ("dir/top.re_hops.0.dump"; "top.dump" with no
  // folder).
  std::string fullpath() const;

  // True for a non-empty text that names one file in a folder and nothing else: no '/', '\\'
  // or ':', no "..", not ".", no control characters. Texts from design data (names, tags)
  // must pass this before they become part of a file name.
  static bool is_plain_name(const char* text);
  static bool is_plain_name(const std::string& text);  // an embedded NUL is not plain
  // dir + separator + name for a plain name (internal error otherwise); the name alone when
  // dir is empty.
  static std::string join(const std::string& dir, const char* name);
  static std::string join(const std::string& dir, const std::string& name);

 private:
  std::string m_directory;
  std::string m_base;
  std::string m_extension;
};
