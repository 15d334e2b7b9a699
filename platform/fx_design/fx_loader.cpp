// The `.fx` reader: tokenizes line by line, fills a fresh FX_DESIGN, keeps references to atoms
// and terms until the whole design (includes too) is read, then resolves them. Any error stops
// the load with "<file>:<line>: <what>" and the design is dropped.
#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <filesystem>
#include <sstream>
#include <string_view>

#include "db_gnr_atom/gnr_atom_facts.h"
#include "db_gnr_atom_zumo/gnr_atom_zumo.h"
#include "fx_design/fx_design.h"
#include "kvs_gumb/gumb_pym.h"

namespace {

// An exclusive bound: atom_id accepts 0 to k_max_atom_id - 1. The path table stores an atom id
// plus one, with 0 kept for "no atom".
constexpr uint32_t k_max_atom_id = GNR_MAX_ATOM_ID;
// An inclusive bound. It also limits the size of m_declared_types, which is indexed by atom type
// and so grows to 65536 entries at the largest.
constexpr int64_t k_max_atom_type = 65535;
// The largest value an int16_t holds, which lets arc_port narrow a checked port type to int16_t
// without changing it.
constexpr int64_t k_max_port_type = 32767;
// The top file has depth 0, and an include line in a file of depth 16 is refused, so a chain may
// go 16 files below the top. This is also what stops a file that includes itself.
constexpr int k_max_include_depth = 16;

// A token in a message: its first k_max_quoted characters, "..." marking a cut.
constexpr size_t k_max_quoted = 80;
std::string quote_token(std::string_view tok) {
  std::string r;
  // The extra five characters are the two quotes and the three dots: a token of 100 characters
  // becomes 1 + 80 + 3 + 1 = 85.
  r.reserve(std::min(tok.size(), k_max_quoted) + 5);
  r.push_back('\'');
  r.append(tok.data(), std::min(tok.size(), k_max_quoted));
  if (tok.size() > k_max_quoted) r.append("...");
  r.push_back('\'');
  return r;
}

// Thrown by fail and finish and caught in load_into, which hands the text to the caller. It has no
// standard base class, so a standard exception such as a failed allocation is not caught there and
// passes on to the caller.
struct LOAD_ERROR {
  std::string text;
};

// A term reference "<atom>.<type>.<index>".
struct TERM_REF {
  uint32_t atom = 0;
  int32_t type = 0;
  uint16_t index = 0;
};

// How a load treats the design it fills.
enum FX_LOAD_KIND {
  FX_LOAD_DESIGN,   // a whole design into a fresh FX_DESIGN
  FX_LOAD_CHANGES,  // changes to a loaded design: atoms replaced or removed, device data changed
};

// Loading has two phases. load_text makes atoms, terms and table entries as their lines are read,
// and queues a step for references that may point forward; resolve then runs the queue. The order
// is allow_folder, load_text, resolve, finish: includes are checked against the allowed folders,
// and a reference may name something declared in a later file. The design and the include folder
// list are held by reference and must outlive the loader.
class LOADER {
 public:
  LOADER(FX_DESIGN& design, const std::vector<std::string>& include_dirs, FX_LOAD_KIND kind);

  // Folders an include may lead into once links are resolved: the top file's and the include
  // folders.
  void allow_folder(const std::string& dir);
  // `name` is what messages show as the file, `dir` is the first folder searched for this text's
  // own includes, and `depth` counts the includes above it (0 for the top text).
  void load_text(const std::string& text, const std::string& name, const std::string& dir,
                 int depth);
  // Runs the queued steps in the order of their lines, then hands the loads of replaced atoms to
  // the new ones. It belongs after the last load_text, since a step fails when its atom, term or
  // element is not there yet.
  void resolve();
  // The checks that need the whole design (a whole design has a `family` line).
  void finish(const std::string& name);

 private:
  using TOKENS = std::vector<std::string_view>;

  // The place comes from m_file and m_line, so whoever calls a step later must set these first, as
  // resolve does. The noreturn mark is what lets functions such as port_kind end in a call to fail
  // without returning a value.
  [[noreturn]] void fail(const std::string& what) const {
    throw LOAD_ERROR{m_file + ":" + std::to_string(m_line) + ": " + what};
  }

  // Numbers.
  int64_t integer(std::string_view tok, int64_t lo, int64_t hi) const;
  // A bit pattern does not wrap here: 0xFFFFFFFF is 4294967295, above INT32_MAX, and is refused
  // instead of becoming -1.
  int32_t i32(std::string_view tok) const { return static_cast<int32_t>(integer(tok, INT32_MIN, INT32_MAX)); }
  // A delay in picoseconds: a number, or `illegal` for the device data's illegal value (which no
  // number may spell).
  int32_t ps(std::string_view tok) const;
  int32_t port(std::string_view tok) const { return static_cast<int32_t>(integer(tok, 0, k_max_port_type)); }
  uint16_t index16(std::string_view tok) const { return static_cast<uint16_t>(integer(tok, 0, 65535)); }
  uint32_t atom_id(std::string_view tok) const {
    return static_cast<uint32_t>(integer(tok, 0, k_max_atom_id - 1));
  }
  // The token must be a number, 0 or 1; words such as "true" are malformed.
  bool boolean(std::string_view tok) const { return integer(tok, 0, 1) != 0; }
  float seconds(std::string_view tok) const;
  TERM_REF term_ref(std::string_view tok) const;
  void zolp_line(const TOKENS& t);
  // The returned view points into the text being loaded. An included file's text is a local of
  // include() and is gone once that file is read, so whatever a queued step or the design keeps
  // must first be copied into a string or a number.
  std::string_view need(const TOKENS& t, size_t i, const char* what) const {
    if (i >= t.size()) fail(std::string("missing ") + what);
    return t[i];
  }

  // A line of n tokens: a token after them is an error.
  void ends_at(const TOKENS& t, size_t n, const char* what) const {
    // n counts the keyword too: `tv 5 100` is a line of three tokens. The check looks just for
    // surplus tokens, so it may come before the need() calls that report missing ones.
    if (t.size() > n) fail("unexpected " + quote_token(t[n]) + " after a complete '" + what + "' line");
  }

  void line(const TOKENS& t, const std::string& dir, int depth);
  void include(const TOKENS& t, const std::string& dir, int depth);
  void remove(const TOKENS& t);
  // Takes an atom out of the netlist, noting the loads its output terms drove (for a replacing
  // atom to drive again) and freeing its instance path.
  void take_out_atom(uint32_t id);
  void family(const TOKENS& t);
  void atomtype(const TOKENS& t);
  void atom(const TOKENS& t);
  // Handles the lines that belong to an open atom or atom type. False means that the keyword is
  // not one of them and nothing was done, so line() goes on to its own keywords.
  bool sub_line(const TOKENS& t);
  GNR_ATOM_ARC_ROW arc(const TOKENS& t);
  void iterm(const TOKENS& t);
  void oterm(const TOKENS& t);
  void param(const TOKENS& t);
  void pterm(const TOKENS& t);
  void tm(const TOKENS& t);
  // The PYM family's models and Liberty arcs (`tm pym...`).
  void tm_pym(const TOKENS& t);
  // A port type with a term index, for lines that name the atom in a separate token.
  struct TYPE_INDEX {
    int32_t type;
    uint16_t index;
  };
  // <type>.<index>
  TYPE_INDEX type_index(std::string_view tok) const;
  // A time: <n>ps, <n>ns, <n>us or <n> (ps), in picoseconds.
  int64_t time_ps(std::string_view tok) const;
  // A finite decimal number.
  double decimal(std::string_view tok) const;
  // `f` and eight delays in seconds from token i on, ending the line.
  void eight_seconds(const TOKENS& t, size_t i, float* delays) const;
  // The physical timing model of the arc-model flow: `tm parc`, `tm ports`, `tm cells`, `tm choose`.
  bool tm_physical(const TOKENS& t);
  // The longer port form of the physical model. It takes its extra parts off and gives the rest to
  // arc_port.
  GUMB_PHYSICAL_TIMING_PORT physical_port(std::string_view w) const;
  // One end of a timing arc, <in|out|bur>.<type>.<idx>.
  GUMB_ARC_PORT arc_port(std::string_view w) const;
  void device(const TOKENS& t);
  void die(const TOKENS& t);
  void location(const TOKENS& t);
  void clock_line(const TOKENS& t);
  // Turns a component's name, or its number, into the component's index.
  int32_t location_component(std::string_view tok) const;

  // The Prevan timing models' tables (`mdv` lines) and the parts of their lines.
  void mdv(const TOKENS& t);
  // "<type>.<index>" of a term of an atom named elsewhere on the line.
  std::pair<int32_t, uint16_t> port_index(std::string_view tok) const;
  // "<kind>.<type>" or "<kind>.<type>.<index>" with kind in|out|bur (`kinds` lists those allowed).
  int32_t port_kind(std::string_view tok, std::string_view* rest, std::initializer_list<const char*> kinds) const;
  // The cell records of a `kz` line after its record type.
  void kz_groups(const TOKENS& t, int32_t id);

  // Atom facts, PLL loop parameters, the part and the temperature ranges.
  void fact(const TOKENS& t);
  void pllint(const TOKENS& t);
  void part(const TOKENS& t);

  // A deferred step keeps the place of its line for its messages.
  void defer(std::function<void()> step) { m_deferred.push_back({m_file, m_line, std::move(step)}); }
  // Used mostly inside queued steps, where the atom may have been declared after the line that
  // names it. Several steps call it just for this check and drop the result.
  GNR_ATOM_NODE* atom_at(uint32_t id) const {
    GNR_ATOM_NODE* a = m_design.netlist().get_atom(id);
    if (!a) fail("no atom " + std::to_string(id));
    return a;
  }
  GNR_RE_NODE* re_at(uint32_t gid) const {
    GNR_RE_NODE* e = m_design.re_netlist().find_node(gid);
    if (!e) fail("no routing element " + std::to_string(gid));
    return e;
  }
  // For messages: ("input", 3, 0, 7) gives "input term 3[0] of atom 7".
  std::string term_text(const char* kind, int32_t type, int32_t index, uint32_t atom) const {
    return std::string(kind) + " term " + std::to_string(type) + "[" + std::to_string(index) +
           "] of atom " + std::to_string(atom);
  }
  // Two failures are told apart: atom_at reports a missing atom, and this function an atom that
  // has no such output term.
  GNR_ATOM_OTERM* oterm_at(const TERM_REF& r) const {
    GNR_ATOM_OTERM* o = atom_at(r.atom)->get_output_term_by_type(
        static_cast<DB_OUTPUT_PORT_TYPE>(r.type), r.index);
    if (!o) fail("no " + term_text("output", r.type, r.index, r.atom));
    return o;
  }
  GNR_ATOM_ITERM* iterm_at(const TERM_REF& r) const {
    GNR_ATOM_ITERM* i = atom_at(r.atom)->get_input_term_by_type(
        static_cast<DB_INPUT_PORT_TYPE>(r.type), r.index);
    if (!i) fail("no " + term_text("input", r.type, r.index, r.atom));
    return i;
  }

  FX_DESIGN& m_design;
  const std::vector<std::string>& m_include_dirs;
  // Decides whether an atom line may replace an atom, whether a type already in the netlist counts
  // as declared, and whether a family line is required.
  const FX_LOAD_KIND m_kind;
  // Resolved paths, which include() compares with the resolved path of the file it is about to
  // read.
  std::vector<std::filesystem::path> m_allowed;
  // The current place for messages. load_text saves and restores the file and line around its own
  // text, and resolve overwrites them with the place of the step it runs.
  std::string m_file;
  int m_line = 0;
  bool m_saw_family = false;
  std::vector<bool> m_declared_types;  // by atom type: an `atomtype` line declared it
  // Whose instance path each atom name is, so that no two atoms share one: by the name's id, the
  // atom id + 1 (0: no atom).
  std::vector<uint32_t> m_path_owner;
  // The table grows to the larger of id + 1 and twice its size, filled with 0: at size 8, id 8
  // gives 16 entries and id 40 gives 41. The reference points into the vector, so it must not be
  // kept across another call, which may grow it.
  uint32_t& path_owner(const MZO_INSTANCE_NAME* name) {
    const size_t id = static_cast<size_t>(name->get_id());
    if (m_path_owner.size() <= id) m_path_owner.resize(std::max(id + 1, m_path_owner.size() * 2), 0);
    return m_path_owner[id];
  }
  // Loads that a replaced atom's output terms drove, by the atom and its output term.
  struct OLD_LOAD {
    // The driving term is kept as numbers, since the replacing atom has a term object of its own.
    // `connected` saves the load's flag, so that resolve can put an unconnected load back as it
    // was.
    uint32_t atom;
    int32_t type;
    uint16_t index;
    GNR_ATOM_ITERM* load;
    bool connected;
  };
  // Filled by take_out_atom and used at the end of resolve, after the file's own connections are
  // made, so that those come first.
  std::vector<OLD_LOAD> m_old_loads;
  // At most one of the current type and the current atom is set between lines: `atomtype` clears
  // the atom and `atom` clears the type. Lines that both accept, such as `arc` and `tv`, rely on
  // this to choose their target.
  GNR_ATOM_TYPE_INFO* m_cur_type = nullptr;
  GNR_ATOM_NODE* m_cur_atom = nullptr;
  // The file and line are copied in, since the loader's own place has moved on by the time the
  // step runs.
  struct DEFERRED {
    std::string file;
    int line;
    std::function<void()> step;
  };
  std::vector<DEFERRED> m_deferred;
};

// Cuts a line at blanks, tabs and carriage returns into views of the line itself. A '#' starts a
// comment just where a token would begin; inside a token it stays, which physical_port needs for
// its `#<local>` part. The vector is cleared and reused, so a load does not allocate a new one for
// each line.
void split(std::string_view s, std::vector<std::string_view>& out) {
  out.clear();
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r')) ++i;
    if (i >= s.size() || s[i] == '#') break;
    size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t' && s[j] != '\r') ++j;
    out.push_back(s.substr(i, j - i));
    i = j;
  }
}


// Reads a whole token as a decimal or 0x number and checks it against lo and hi, both inclusive.
// The base is fixed at ten without the 0x, so 010 is ten and not an octal eight.
int64_t LOADER::integer(std::string_view tok, int64_t lo, int64_t hi) const {
  // The C conversions need a terminating NUL, which a view into the middle of a line does not
  // have.
  const std::string s(tok);
  const char* p = s.c_str();
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would make a
  // good number look malformed.
  errno = 0;
  // A hexadecimal number is a bit pattern read as a non-negative value: it never wraps into a
  // negative one when narrowed.
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    // 18 characters are "0x" and 16 digits, which is 64 bits, so strtoull cannot overflow. The
    // digits are checked by hand because strtoull would also take blanks or a sign after the 0x.
    bool digits = s.size() <= 18;
    for (size_t i = 2; digits && i < s.size(); ++i) digits = std::isxdigit(static_cast<unsigned char>(s[i])) != 0;
    if (!digits) fail("malformed number " + quote_token(tok));
    const unsigned long long u = std::strtoull(p + 2, &end, 16);
    // A negative hi is tested first, as it would turn into a huge unsigned bound. Once u is known
    // to be at most hi, it fits an int64_t and can be compared with lo.
    if (hi < 0 || u > static_cast<unsigned long long>(hi) || static_cast<int64_t>(u) < lo) {
      fail("number " + quote_token(tok) + " out of range");
    }
    return static_cast<int64_t>(u);
  }
  const long long v = std::strtoll(p, &end, 10);
  // The end pointer must have reached the NUL: "12ab" stops at 'a' and is refused. ERANGE catches
  // numbers that strtoll cut to the ends of its range.
  if (s.empty() || end == p || *end != '\0' || errno == ERANGE) fail("malformed number " + quote_token(tok));
  if (v < lo || v > hi) fail("number " + quote_token(tok) + " out of range");
  return static_cast<int64_t>(v);
}

int32_t LOADER::ps(std::string_view tok) const {
  if (tok == "illegal") return GNR_ILLEGAL_KVS_DELAY;
  const int32_t v = i32(tok);
  // Without this a delay that happens to equal the marker would silently be stored as illegal.
  if (v == GNR_ILLEGAL_KVS_DELAY) fail("number " + quote_token(tok) + " is the illegal-delay marker: write 'illegal'");
  return v;
}

// Takes a unit suffix off and scales the rest: 5ns is 5 * 1000 = 5000 and 2us is 2000000, while a
// bare number is picoseconds already.
int64_t LOADER::time_ps(std::string_view tok) const {
  int64_t scale = 1;
  std::string_view num = tok;
  auto ends = [&](std::string_view suffix) {
    // Something must stand before the suffix. The token "ps" alone keeps its letters and is then
    // refused as a malformed number.
    return num.size() > suffix.size() && num.substr(num.size() - suffix.size()) == suffix;
  };
  if (ends("ps")) {
    num.remove_suffix(2);
  } else if (ends("ns")) {
    num.remove_suffix(2);
    scale = 1000;
  } else if (ends("us")) {
    num.remove_suffix(2);
    scale = 1000000;
  }
  // The largest scale is 1000000, so a number within this limit can be multiplied by any of the
  // three scales without overflow. The limit holds for plain picoseconds too.
  const int64_t lim = INT64_MAX / 1000000;
  return integer(num, -lim, lim) * scale;
}

double LOADER::decimal(std::string_view tok) const {
  const std::string s(tok);
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  // isfinite refuses "inf" and "nan", which strtod accepts, and also numbers too large for a
  // double, which it returns as infinity.
  if (s.empty() || end == s.c_str() || *end != '\0' || !std::isfinite(v)) fail("malformed number " + quote_token(tok));
  return v;
}

// Reads one delay as a float. A single "-" stands for the undefined delay, which no written number
// may equal.
float LOADER::seconds(std::string_view tok) const {
  if (tok == "-") return GUMB_UNDEFINED_DELAY;
  const std::string s(tok);
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  if (s.empty() || end == s.c_str() || *end != '\0' || !std::isfinite(v)) fail("malformed number " + quote_token(tok));
  // Checked before the cast, because converting a double outside the range of float is undefined
  // in C++.
  if (std::fabs(v) > static_cast<double>(FLT_MAX)) fail("number " + quote_token(tok) + " out of range");
  const float f = static_cast<float>(v);
  // Compared after the cast, so a number that becomes the marker only by rounding to float is
  // caught as well.
  if (f == GUMB_UNDEFINED_DELAY) fail("number " + quote_token(tok) + " is the undefined-delay marker: write '-'");
  return f;
}

// For "7.3.0" the dots are at 1 and 3, which gives atom 7, type 3 and index 0. A further dot ends
// up in the index part, where "0.1" is refused as a malformed number.
TERM_REF LOADER::term_ref(std::string_view tok) const {
  const size_t a = tok.find('.');
  // When the first dot is missing, the second position is set to npos too, so the single test
  // below covers both.
  const size_t b = a == std::string_view::npos ? a : tok.find('.', a + 1);
  if (b == std::string_view::npos) fail("malformed term reference " + quote_token(tok));
  TERM_REF r;
  r.atom = atom_id(tok.substr(0, a));
  r.type = port(tok.substr(a + 1, b - a - 1));
  r.index = index16(tok.substr(b + 1));
  return r;
}

// Reads a whole file into text; false with the reason when it cannot.
bool read_file(const std::string& path, std::string& text, std::string& why) {
  std::error_code ec;
  // Tested first because on some platforms a folder opens like a file and just yields no text. The
  // error_code form does not throw.
  if (std::filesystem::is_directory(path, ec)) {
    why = "is a folder, not a design file";
    return false;
  }
  // Binary mode keeps the carriage returns, so load_text applies the same line-end rules on every
  // platform.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    why = "cannot be opened";
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  // bad() reports a real read error. An empty file is no error: copying nothing sets the fail bit
  // of the output stream, not of `in`, and the text is simply empty.
  if (in.bad()) {
    why = "cannot be read";
    return false;
  }
  text = ss.str();
  return true;
}

// Whether the path lies inside the folder (both resolved).
bool is_inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  // Compares whole path components, not characters, so /a/bc does not lie inside /a/b. The folder
  // itself counts as inside.
  auto p = path.begin();
  for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
    if (f->empty()) continue;  // a trailing separator
    if (p == path.end() || *p != *f) return false;
  }
  return true;
}

// Resolves the include folders once, up front. For a change file it also records who owns each
// instance path already in the design, so that a new atom cannot take the path of an old one.
LOADER::LOADER(FX_DESIGN& design, const std::vector<std::string>& include_dirs, FX_LOAD_KIND kind)
    : m_design(design), m_include_dirs(include_dirs), m_kind(kind) {
  for (const std::string& d : include_dirs) allow_folder(d);
  if (kind != FX_LOAD_CHANGES) return;
  // The atoms already there keep their instance paths.
  GNR_ATOM_NETLIST& n = m_design.netlist();
  for (auto it = n.begin_node_list(); it != n.end_node_list(); ++it) {
    // The id is stored plus one, as in atom(). Empty slots and atoms without an instance name own
    // no path here.
    if (*it && (*it)->get_instance_name()) path_owner((*it)->get_instance_name()) = (*it)->get_id() + 1;
  }
}

// A folder that cannot be resolved, for example because it does not exist, is left out without an
// error; an include that resolves to a file outside the remaining folders is then refused. An
// empty name means the current folder.
void LOADER::allow_folder(const std::string& dir) {
  std::error_code ec;
  const std::filesystem::path p = std::filesystem::canonical(dir.empty() ? "." : dir, ec);
  if (!ec) m_allowed.push_back(p);
}

// Goes through the text line by line and hands the tokens to line(). It calls itself through
// include(), so the place of the including file is saved on entry and put back at the end. After
// an error it is not put back, which does no harm because the message already holds its place.
void LOADER::load_text(const std::string& text, const std::string& name, const std::string& dir,
                       int depth) {
  const std::string saved_file = m_file;
  const int saved_line = m_line;
  m_file = name;
  m_line = 0;
  TOKENS t;
  size_t pos = 0;
  // `<=` lets the last line be read when it has no line end. For "a\nb" the positions are 0 and 2,
  // and the next is 4, past the size of 3, which ends the loop. An empty text counts as one empty
  // line.
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    if (nl == std::string::npos) nl = text.size();
    ++m_line;
    std::string_view line = std::string_view(text).substr(pos, nl - pos);
    // Many values are passed on through c_str(), where a NUL would cut them short without notice.
    if (line.find('\0') != std::string_view::npos) fail("NUL byte in the line");
    // A carriage return is read only as the first half of a CR LF line end.
    const size_t cr = line.find('\r');
    // The first carriage return must be the line's last character. Looking at the first one is
    // enough: if there are two, the first is not last and the line is refused.
    if (cr != std::string_view::npos && cr + 1 < line.size()) {
      fail("carriage return inside the line (lines end with LF or CR LF)");
    }
    split(line, t);
    // `this->` is needed because the local variable `line` hides the method.
    if (!t.empty()) this->line(t, dir, depth);
    pos = nl + 1;
  }
  m_file = saved_file;
  m_line = saved_line;
}

// Chooses the handler by the first token. The order of the tests matters: lines of an open atom or
// type come first, then the handlers that manage the current atom and type themselves, and then
// everything else, which closes both.
void LOADER::line(const TOKENS& t, const std::string& dir, int depth) {
  const std::string_view k = t[0];
  if (sub_line(t)) return;
  if (k == "include") return include(t, dir, depth);
  if (k == "atomtype") return atomtype(t);
  if (k == "atom") return atom(t);
  if (k == "remove") return remove(t);
  if (k == "tm") return tm(t);
  // An `mdv` line is handled before the reset below and does not touch the current atom, so the
  // lines of an atom may go on after it.
  if (k == "mdv") return mdv(t);
  // From here on, a line ends the open atom or atom type. A `bit` line after a `family` line, for
  // example, fails as being outside an atom.
  m_cur_type = nullptr;
  m_cur_atom = nullptr;
  if (k == "family") return family(t);
  if (k == "part") return part(t);
  if (k == "junction") {
    const int32_t lo = i32(need(t, 1, "minimum temperature"));
    ends_at(t, 3, "junction");
    return m_design.set_junction_temperatures(lo, i32(need(t, 2, "maximum temperature")));
  }
  if (k == "temperature") {
    const int32_t family = i32(need(t, 1, "family"));
    const int32_t grade = i32(need(t, 2, "temperature grade"));
    const int32_t lo = i32(need(t, 3, "minimum temperature"));
    ends_at(t, 5, "temperature");
    return m_design.set_family_temperature(family, grade, lo, i32(need(t, 4, "maximum temperature")));
  }
  if (k == "config_arc_family") {
    ends_at(t, 2, "config_arc_family");
    return m_design.facade().set_config_arc_family(i32(need(t, 1, "family")));
  }
  if (k == "base_name") {
    ends_at(t, 2, "base_name");
    return m_design.facade().set_output_base_name(std::string(need(t, 1, "name")).c_str());
  }
  if (k == "new_vke") {
    ends_at(t, 2, "new_vke");
    return m_design.set_new_vke_support(boolean(need(t, 1, "value")));
  }
  if (k == "trait") {
    const int32_t trait = i32(need(t, 1, "trait"));
    const bool on = boolean(need(t, 2, "value"));
    ends_at(t, 3, "trait");
    return m_design.set_family_trait(trait, on);
  }
  if (k == "switch") {
    const std::string name(need(t, 1, "switch name"));
    const std::string value(need(t, 2, "switch value"));
    ends_at(t, 3, "switch");
    return m_design.set_switch(name.c_str(), value.c_str());
  }
  if (k == "dynenum") {
    const std::string name(need(t, 1, "enumeration name"));
    ends_at(t, 2, "dynenum");
    return m_design.declare_dyn_enum(name.c_str());
  }
  if (k == "sync") {
    const uint32_t mode = static_cast<uint32_t>(integer(need(t, 1, "mode"), 0, 3));
    ends_at(t, 2, "sync");
    return m_design.set_sync_mode(mode);
  }
  if (k == "flag") {
    const std::string name(need(t, 1, "flag name"));
    const bool on = boolean(need(t, 2, "flag value"));
    ends_at(t, 3, "flag");
    // set_flag answers whether it knows the name, so a misspelled flag stops the load.
    if (!m_design.set_flag(name.c_str(), on)) fail("unknown flag " + quote_token(name));
    return;
  }
  if (k == "name") {
    const std::string_view kind = need(t, 1, "port kind");
    // Input is the starting value, so the chain below needs no branch that sets it for "in"; it
    // just has to refuse words that are none of the three.
    DB_PORT_DIRECTION d = DB_PORT_DIRECTION_INPUT;
    if (kind == "atom") {
      const int32_t type = static_cast<int32_t>(integer(need(t, 2, "atom type"), 0, k_max_atom_type));
      const std::string text(need(t, 3, "name"));
      ends_at(t, 4, "name");
      return m_design.set_atom_type_name(type, text.c_str());
    }
    if (kind == "enum") {
      const unsigned id = static_cast<unsigned>(integer(need(t, 2, "parameter id"), 0, UINT32_MAX));
      const uint32_t value = static_cast<uint32_t>(integer(need(t, 3, "enumeration value"), 0, UINT32_MAX));
      const std::string text(need(t, 4, "name"));
      ends_at(t, 5, "name");
      return m_design.wuh().set_enum_debug_text(id, value, text.c_str());
    }
    if (kind == "out") {
      d = DB_PORT_DIRECTION_OUTPUT;
    } else if (kind == "bur") {
      d = DB_PORT_DIRECTION_BURIED;
    } else if (kind != "in") {
      fail("unknown port kind " + quote_token(kind));
    }
    const int32_t type = port(need(t, 2, "port type"));
    const std::string text(need(t, 3, "name"));
    ends_at(t, 4, "name");
    return m_design.set_port_type_name(d, type, text.c_str());
  }
  if (k == "clock") return clock_line(t);
  if (k == "element") {
    // The largest 32-bit value is refused as an id, here and on the other lines that name a
    // routing element.
    const uint32_t gid = static_cast<uint32_t>(integer(need(t, 1, "global id"), 0, UINT32_MAX - 1));
    size_t i = 2;
    bool has_driver = false;
    uint32_t drv = 0;
    // The optional parts have a fixed order, driver before port. For `element 9 <- 4 port 2 0` the
    // position goes from 2 to 4 to 7, the number of tokens; a driver written after the port would
    // be reported as unexpected.
    if (t.size() > i && t[i] == "<-") {
      drv = static_cast<uint32_t>(integer(need(t, i + 1, "driver"), 0, UINT32_MAX - 1));
      has_driver = true;
      i += 2;
    }
    bool has_port = false;
    int32_t port_type = 0;
    int32_t port_offset = 0;
    if (t.size() > i && t[i] == "port") {
      port_type = port(need(t, i + 1, "port type"));
      port_offset = static_cast<int32_t>(integer(need(t, i + 2, "port offset"), 0, 65535));
      has_port = true;
      i += 3;
    }
    if (t.size() > i) fail("unexpected " + quote_token(t[i]) + " in element");
    if (m_design.re_netlist().find_node(gid)) fail("duplicate routing element " + std::to_string(gid));
    GNR_RE_NODE* e = m_design.re_netlist().create_node(gid);
    if (has_port) e->get_location_data()->set_port(port_type, port_offset);
    // The driver may be declared further down, so it is looked up in resolve. The element pointer
    // can be kept until then, as the loader does not remove routing elements.
    if (has_driver) defer([this, e, drv] { m_design.re_netlist().connect(re_at(drv), e); });
    return;
  }
  if (k == "device") return device(t);
  if (k == "die") return die(t);
  if (k == "subblock") {
    const uint32_t index = static_cast<uint32_t>(integer(need(t, 1, "location index"), 0, UINT32_MAX - 1));
    const std::string text(need(t, 2, "sub-block name"));
    ends_at(t, 3, "subblock");
    return m_design.set_subblock_name(index, text.c_str());
  }
  if (k == "time_option") {
    const uint32_t id = static_cast<uint32_t>(integer(need(t, 1, "option id"), 0, UINT32_MAX));
    MZO_INSTANCE_NAME* name = m_design.names().get_or_create_path(std::string(need(t, 2, "instance path")).c_str());
    // need() has already proved that token 2 exists, so it can be quoted directly.
    if (!name) fail("malformed instance path " + quote_token(t[2]));
    // Stored in picoseconds whatever unit was written: 3ns arrives as 3000.
    const int64_t v = time_ps(need(t, 3, "time"));
    ends_at(t, 4, "time_option");
    return m_design.names().set_time_option(name, id, BIG_TIME(v, BIG_TIME::UNIT_PS));
  }
  if (k == "location") return location(t);
  if (k == "grid") {
    const int32_t nx = static_cast<int32_t>(integer(need(t, 1, "grid width"), 0, INT32_MAX));
    const int32_t ny = static_cast<int32_t>(integer(need(t, 2, "grid height"), 0, INT32_MAX));
    ends_at(t, 3, "grid");
    return m_design.set_place_grid(nx, ny);
  }
  if (k == "ccnt_index") {
    const uint32_t index = static_cast<uint32_t>(integer(need(t, 1, "location index"), 0, UINT32_MAX - 1));
    const uint16_t counter = static_cast<uint16_t>(integer(need(t, 2, "counter index"), 0, 65535));
    ends_at(t, 3, "ccnt_index");
    return m_design.set_counter_index(index, counter);
  }
  if (k == "portmap") {
    const int32_t primitive = i32(need(t, 1, "primitive type"));
    const int32_t out = port(need(t, 2, "output type"));
    const int32_t impl = i32(need(t, 3, "implementation"));
    const int32_t width = static_cast<int32_t>(integer(need(t, 4, "width"), 0, 65535));
    ends_at(t, 5, "portmap");
    return m_design.set_output_port_map(primitive, out, impl, width);
  }
  if (k == "kz") {
    const int32_t id = static_cast<int32_t>(integer(need(t, 1, "kz id"), 0, 1 << 20));
    const int32_t type = i32(need(t, 2, "record type"));
    // The record type is set before the groups are read, and the groups then add to the same id.
    m_design.set_kz_record_type(id, type);
    return kz_groups(t, id);
  }
  if (k == "re_capacity" || k == "re_name") {
    const uint32_t gid = static_cast<uint32_t>(integer(need(t, 1, "global id"), 0, UINT32_MAX - 1));
    if (k == "re_name") {
      const std::string text(need(t, 2, "name"));
      ends_at(t, 3, "re_name");
      return m_design.set_re_name(gid, text.c_str());
    }
    const int32_t capacity = i32(need(t, 2, "capacity"));
    ends_at(t, 3, "re_capacity");
    return m_design.set_re_register_capacity(gid, capacity);
  }
  if (k == "zolp") return zolp_line(t);
  if (k == "chip_option") {
    const uint32_t id = static_cast<uint32_t>(integer(need(t, 1, "option id"), 0, UINT32_MAX));
    const bool value = boolean(need(t, 2, "option value"));
    ends_at(t, 3, "chip_option");
    return m_design.set_chip_option(id, value);
  }
  // Reached when no handler took the line. A misspelled keyword is thus an error with its place,
  // not a line that is skipped.
  fail("unknown keyword " + quote_token(k));
}

// Finds the file in the including file's folder first and then in the include folders in their
// order, and loads it in place. Two checks keep it below those folders: one on the name as
// written, one on the file it resolves to.
void LOADER::include(const TOKENS& t, const std::string& dir, int depth) {
  // Closing the current atom and type keeps the included file from starting in the middle of an
  // atom of the including one.
  m_cur_type = nullptr;
  m_cur_atom = nullptr;
  const std::string file(need(t, 1, "file name"));
  ends_at(t, 2, "include");
  if (depth >= k_max_include_depth) fail("includes nested too deeply");
  // Refuses an empty name, one that starts at a root, and one with a colon, which on Windows can
  // name a drive.
  bool plain = !file.empty() && file[0] != '/' && file[0] != '\\' && file.find(':') == std::string::npos;
  // Tests whole components between slashes of either kind. "a/../b" is refused at its second
  // component, while a name like "a..b" is allowed.
  for (size_t i = 0; plain && i < file.size();) {
    size_t j = file.find_first_of("/\\", i);
    if (j == std::string::npos) j = file.size();
    if (file.compare(i, j - i, "..") == 0) plain = false;
    i = j + 1;
  }
  if (!plain) fail("include " + quote_token(file) + " must name a file below the design's folders");
  std::vector<std::string> dirs{dir};
  dirs.insert(dirs.end(), m_include_dirs.begin(), m_include_dirs.end());
  for (const std::string& d : dirs) {
    const std::string path = d.empty() ? file : d + "/" + file;
    std::error_code ec;
    // The first folder that has the file decides. If that file is then refused or cannot be read,
    // the load fails and the later folders are not tried.
    if (!std::filesystem::exists(path, ec)) continue;
    // A link may lead anywhere: the file it resolves to must still lie in an allowed folder.
    const std::filesystem::path real = std::filesystem::canonical(path, ec);
    bool inside = false;
    // If the path could not be resolved, `ec` is set and the result stays false, so the include is
    // refused.
    for (const std::filesystem::path& a : m_allowed) inside = inside || (!ec && is_inside(real, a));
    if (!inside) fail("include " + quote_token(file) + " leads outside the design's folders");
    std::string text, why;
    if (!read_file(path, text, why)) fail("include " + quote_token(file) + " " + why);
    const size_t slash = path.find_last_of("/\\");
    // The included file's own folder becomes the first one searched for its includes. `text` lives
    // until this call returns, which is as long as the token views into it are used.
    load_text(text, path, slash == std::string::npos ? "." : path.substr(0, slash), depth + 1);
    return;
  }
  fail("cannot open include " + quote_token(file));
}

// Takes one atom out. The loads it drove are noted, so an `atom` line with the same id later in
// the load takes them over, as it does when it replaces an atom directly.
void LOADER::remove(const TOKENS& t) {
  // Cleared before the removal, so that a following `in` or `bit` line cannot reach the atom that
  // is gone.
  m_cur_type = nullptr;
  m_cur_atom = nullptr;
  const uint32_t id = atom_id(need(t, 1, "atom id"));
  ends_at(t, 2, "remove");
  // The netlist is asked as it stands at this line, so an atom made earlier in the same file can
  // be removed too.
  if (!m_design.netlist().get_atom(id)) fail("no atom " + std::to_string(id) + " to remove");
  take_out_atom(id);
}

void LOADER::take_out_atom(uint32_t id) {
  GNR_ATOM_NODE* old = m_design.netlist().get_atom(id);
  // The loads are collected before remove_atom, because they are found through the output terms of
  // the atom to be removed.
  for (auto it = old->begin_oterm(); it != old->end_oterm(); ++it) {
    for (GNR_ATOM_ITERM* load : (*it)->get_fanouts()) {
      m_old_loads.push_back({id, static_cast<int32_t>((*it)->get_any_usage_as()), (*it)->get_index(), load,
                             load->is_connected()});
    }
  }
  // Frees the path, so that a replacing atom can have the same one without being refused as a
  // second owner.
  if (old->get_instance_name()) path_owner(old->get_instance_name()) = 0;
  m_design.netlist().remove_atom(id);
}

// The first number sets the family, and then name and value pairs follow: in `family 5 netlist 6`,
// 6 goes to the netlist family. finish() depends on the mark set here.
void LOADER::family(const TOKENS& t) {
  m_saw_family = true;
  m_design.set_family(i32(need(t, 1, "family")));
  for (size_t i = 2; i < t.size(); i += 2) {
    const int32_t v = i32(need(t, i + 1, "family value"));
    if (t[i] == "netlist") {
      m_design.set_netlist_family(v);
    } else if (t[i] == "atom") {
      m_design.set_atom_family(v);
    } else if (t[i] == "device") {
      m_design.set_device_family(v);
    } else {
      fail("unknown family field " + quote_token(t[i]));
    }
  }
}

// Declares an atom type and leaves it open for the type's own lines. A word such as `in` or `kind`
// sets how the tokens after it are read: `atomtype 7 in 1 2 out 5 kind lcell` adds inputs 1 and 2
// and output 5, then sets one kind flag. A word may come back later in the line.
void LOADER::atomtype(const TOKENS& t) {
  m_cur_atom = nullptr;
  const int32_t type = static_cast<int32_t>(integer(need(t, 1, "atom type"), 0, k_max_atom_type));
  // The entries that resize adds are false, so a gap between type numbers stays undeclared.
  if (m_declared_types.size() <= static_cast<size_t>(type)) m_declared_types.resize(static_cast<size_t>(type) + 1);
  m_declared_types[static_cast<size_t>(type)] = true;
  m_cur_type = m_design.netlist().get_or_create_type(type);
  enum { NONE, IN, OUT, BUR, KIND, BITS } mode = NONE;
  for (size_t i = 2; i < t.size(); ++i) {
    const std::string_view w = t[i];
    if (w == "in") { mode = IN; continue; }
    if (w == "out") { mode = OUT; continue; }
    if (w == "bur") { mode = BUR; continue; }
    if (w == "kind") { mode = KIND; continue; }
    if (w == "bits") { mode = BITS; continue; }
    switch (mode) {
      case IN: m_cur_type->add_input(port(w)); break;
      case OUT: m_cur_type->add_output(port(w)); break;
      case BUR: m_cur_type->add_buried(port(w)); break;
      case BITS: m_cur_type->add_legal_bit(static_cast<int>(integer(w, 0, 63))); break;
      case KIND: {
        static const std::pair<const char*, uint32_t> kinds[] = {
            {"pin", GNR_KIND_PIN},       {"pll", GNR_KIND_PLL},
            {"mac_mult", GNR_KIND_MAC_MULT}, {"mac_out", GNR_KIND_MAC_OUT},
            {"lcell", GNR_KIND_LCELL},   {"reg", GNR_KIND_REGISTER},
            {"ibuf", GNR_KIND_INPUT_BUFFER}, {"obuf", GNR_KIND_OUTPUT_BUFFER},
            {"borrow", GNR_KIND_TIME_BORROWING}, {"inv_out", GNR_KIND_INVERTED_OUTPUT},
            {"needs_arcs", GNR_KIND_NEEDS_TIMING_ARCS}};
        bool known = false;
        for (const auto& kv : kinds) {
          if (w == kv.first) {
            m_cur_type->set_kind_flags(kv.second);
            known = true;
          }
        }
        if (!known) fail("unknown atom kind " + quote_token(w));
        break;
      }
      // A value before the first mode word has no meaning, as in `atomtype 7 3`.
      case NONE: fail("unexpected " + quote_token(w) + " in atomtype");
    }
  }
}

// Makes an atom and leaves it open for its own lines. The type must be known first, and in a
// change file an atom with the same id is taken out before the new one is made, which frees both
// the id and the path.
void LOADER::atom(const TOKENS& t) {
  m_cur_type = nullptr;
  const uint32_t id = atom_id(need(t, 1, "atom id"));
  const int32_t type = static_cast<int32_t>(integer(need(t, 2, "atom type"), 0, k_max_atom_type));
  const std::string path(need(t, 3, "instance path"));
  if (t.size() > 4) fail("unexpected " + quote_token(t[4]) + " after the instance path");
  // The size is tested before the vector is indexed. A change file may also use a type that the
  // loaded design already has, without declaring it again.
  const bool declared = (static_cast<size_t>(type) < m_declared_types.size() && m_declared_types[static_cast<size_t>(type)]) ||
                        (m_kind == FX_LOAD_CHANGES && m_design.netlist().find_type(type));
  if (!declared) fail("atom type " + std::to_string(type) + " has no 'atomtype' line");
  if (m_design.netlist().get_atom(id)) {
    // Changes replace an atom; a whole design defines each once.
    if (m_kind != FX_LOAD_CHANGES) fail("duplicate atom id " + std::to_string(id));
    take_out_atom(id);
  }
  m_cur_atom = m_design.add_atom(id, type, path.c_str());
  if (!m_cur_atom) fail("cannot make atom " + std::to_string(id));
  // An atom without an instance name at this point means that the path was not accepted. This must
  // be tested before the name is used for the owner table.
  if (!m_cur_atom->get_instance_name()) fail("malformed instance path " + quote_token(path));
  // For atom 0 the entry becomes 1, so it differs from "no atom". The message takes the one off
  // again to show the real id.
  uint32_t& owner = path_owner(m_cur_atom->get_instance_name());
  if (owner != 0) fail("instance path " + quote_token(path) + " is atom " + std::to_string(owner - 1) + "'s already");
  owner = id + 1;
}

// Reads one device row. After the kind and the two ports come options in any order; at least one
// of `=` and `max` must be there. `arc io 3 7 = 120 90` puts 120 in the four maximum values and 90
// in the four minimum values.
GNR_ATOM_ARC_ROW LOADER::arc(const TOKENS& t) {
  GNR_ATOM_ARC_ROW row;
  const std::string_view kind = need(t, 1, "arc kind");
  if (kind == "io") {
    row.kind = GNR_ARC_IO;
  } else if (kind == "ib") {
    row.kind = GNR_ARC_IB;
  } else if (kind == "bo") {
    row.kind = GNR_ARC_BO;
  } else if (kind == "bb") {
    row.kind = GNR_ARC_BB;
  } else {
    fail("unknown arc kind " + quote_token(kind));
  }
  row.from = port(need(t, 2, "source port"));
  row.to = port(need(t, 3, "destination port"));
  size_t i = 4;
  bool values = false;
  while (i < t.size()) {
    const std::string_view w = t[i];
    if (w == "idx") {
      row.index = static_cast<int32_t>(integer(need(t, i + 1, "index"), 0, 65535));
      i += 2;
    } else if (w == "u") {
      row.unateness = static_cast<int32_t>(integer(need(t, i + 1, "unateness"), 0, 3));
      i += 2;
    } else if (w == "=") {
      row.set_all(ps(need(t, i + 1, "maximum")), ps(need(t, i + 2, "minimum")));
      i += 3;
      values = true;
    } else if (w == "max") {
      // The long form is ten tokens: `max`, four values, `min`, four values. The word `min` is
      // thus at i + 5 and the minimum values start at i + 6.
      for (int k = 0; k < 4; ++k) row.max[k] = ps(need(t, i + 1 + k, "maximum value"));
      if (need(t, i + 5, "min") != "min") fail("expected 'min' after four maximum values");
      for (int k = 0; k < 4; ++k) row.min[k] = ps(need(t, i + 6 + k, "minimum value"));
      i += 10;
      values = true;
    } else {
      fail("unexpected " + quote_token(w) + " in arc");
    }
  }
  // A row without values would otherwise be stored with what the row type starts with.
  if (!values) fail("arc without values");
  return row;
}

// The keyword is first looked up in three lists that say where it may stand, and that place is
// checked once. The branches below can therefore use m_cur_atom or m_cur_type without testing them
// again. A new keyword has to be added to a list as well as to the branches, or it does not get
// here.
bool LOADER::sub_line(const TOKENS& t) {
  const std::string_view k = t[0];
  static const char* const atom_only[] = {"bit",  "impl",  "wysiwyg", "loc",   "devfam", "flags", "in",  "out",
                                          "p",     "option", "pterm", "ctrl",  "mode",
                                          "pllout", "vco",  "re",   "fact",  "pllint", "name_text",
                                          "unnamed"};
  static const char* const both[] = {"arc", "tv", "ptv", "dep"};
  static const char* const type_only[] = {"pol", "default"};
  bool is_atom_only = false, is_both = false, is_type_only = false;
  for (const char* s : atom_only) is_atom_only |= (k == s);
  for (const char* s : both) is_both |= (k == s);
  for (const char* s : type_only) is_type_only |= (k == s);
  if (!is_atom_only && !is_both && !is_type_only) return false;
  if (is_atom_only && !m_cur_atom) fail(quote_token(k) + " outside an atom");
  if (is_type_only && !m_cur_type) fail(quote_token(k) + " outside an atom type");
  if (is_both && !m_cur_atom && !m_cur_type) fail(quote_token(k) + " outside an atom or atom type");

  if (k == "arc") {
    const GNR_ATOM_ARC_ROW row = arc(t);
    // On an atom the row goes to that atom, on a type to the table of the type. The `tv` and `ptv`
    // lines choose their target in the same way.
    if (m_cur_atom) {
      m_cur_atom->set_arc(row);
    } else {
      m_cur_type->arcs().set(row);
    }
  } else if (k == "tv") {
    const int32_t id = i32(need(t, 1, "id"));
    const int32_t v = ps(need(t, 2, "value"));
    ends_at(t, 3, "tv");
    if (m_cur_atom) {
      m_cur_atom->set_timing_value(id, v);
    } else {
      m_cur_type->timing_values().set(GNR_ATOM_VALUE_TABLE::tv_key(id), v);
    }
  } else if (k == "ptv") {
    const int32_t p = port(need(t, 1, "port"));
    const int32_t id = i32(need(t, 2, "id"));
    const int32_t v = ps(need(t, 3, "value"));
    ends_at(t, 4, "ptv");
    if (m_cur_atom) {
      m_cur_atom->set_port_timing_value(p, id, v);
    } else {
      m_cur_type->port_timing_values().set(GNR_ATOM_VALUE_TABLE::ptv_key(p, id), v);
    }
  } else if (k == "pol") {
    ends_at(t, 3, "pol");
    m_cur_type->set_input_polarity(port(need(t, 1, "input type")), boolean(need(t, 2, "polarity")));
  } else if (k == "default") {
    ends_at(t, 3, "default");
    m_cur_type->set_input_default(port(need(t, 1, "input type")), boolean(need(t, 2, "level")));
  } else if (k == "bit") {
    if (t.size() < 2) fail("missing bit");
    // One line may set several bits; the range is that of the legal bits of an atom type, 0 to 63.
    for (size_t i = 1; i < t.size(); ++i) m_cur_atom->set_bit(static_cast<int>(integer(t[i], 0, 63)));
  } else if (k == "impl") {
    ends_at(t, 2, "impl");
    m_cur_atom->set_implementation_type(i32(need(t, 1, "implementation type")));
  } else if (k == "wysiwyg") {
    m_cur_atom->set_wysiwyg_type(i32(need(t, 1, "primitive type")));
  } else if (k == "unnamed") {
    // The atom keeps its path for the loader (messages, the one-atom-per-path rule) but has no
    // instance name.
    ends_at(t, 1, "unnamed");
    m_cur_atom->set_instance_name(nullptr);
  } else if (k == "loc") {
    ends_at(t, 2, "loc");
    m_cur_atom->set_location_index(static_cast<uint32_t>(integer(need(t, 1, "location"), 0, UINT32_MAX)));
  } else if (k == "devfam") {
    ends_at(t, 2, "devfam");
    m_cur_atom->set_device_family(static_cast<int32_t>(integer(need(t, 1, "family"), 0, INT32_MAX)));
  } else if (k == "flags") {
    ends_at(t, 2, "flags");
    m_cur_atom->get_instance_name()->set_flag(
        static_cast<uint32_t>(integer(need(t, 1, "flag word"), 0, UINT32_MAX)));
  } else if (k == "in") {
    iterm(t);
  } else if (k == "out") {
    oterm(t);
  } else if (k == "dep" && !m_cur_atom) {
    // On an atom type: port types only (every index); on an atom, the two terms.
    const int32_t in_type = port(need(t, 1, "input type"));
    const int32_t out_type = port(need(t, 2, "output type"));
    ends_at(t, 4, "dep");
    m_cur_type->set_term_dependency(in_type, out_type, boolean(need(t, 3, "0 or 1")));
  } else if (k == "dep") {
    ends_at(t, 6, "dep");
    GNR_ATOM_TERM_DEPENDENCY d{port(need(t, 1, "input type")), index16(need(t, 2, "input index")),
                               port(need(t, 3, "output type")), index16(need(t, 4, "output index")),
                               boolean(need(t, 5, "0 or 1"))};
    m_cur_atom->set_term_dependency(d);
  } else if (k == "p") {
    param(t);
  } else if (k == "option") {
    ends_at(t, 4, "option");
    const uint32_t id = static_cast<uint32_t>(integer(need(t, 1, "option id"), 0, UINT32_MAX));
    MZO_INSTANCE_NAME* src = m_design.names().get_or_create_path(std::string(need(t, 2, "source path")).c_str());
    // The source path need not belong to an atom that is already read: it is made when missing,
    // and fails just when it is malformed.
    if (!src) fail("malformed instance path " + quote_token(t[2]));
    m_design.names().add_multi_bool_option(m_cur_atom->get_instance_name(), id, src,
                                           boolean(need(t, 3, "option value")));
  } else if (k == "pterm") {
    pterm(t);
  } else if (k == "ctrl" || k == "mode") {
    ends_at(t, 2, k == "ctrl" ? "ctrl" : "mode");
    // The upper bound depends on the keyword, as `ctrl` is narrowed to eight bits below and `mode`
    // to 32.
    const int64_t v = integer(need(t, 1, "value"), 0, k == "ctrl" ? 255 : UINT32_MAX);
    if (k == "ctrl") {
      // The cast gives null when the atom is of another class, which turns a line on the wrong
      // kind of atom into an error with its place.
      auto* m = m_cur_atom->cast_to_atom_type_T<GNR_ATOM_ZUMO_MCELL>();
      if (!m) fail("'ctrl' on an atom that is no macrocell");
      m->set_pterm_control(static_cast<uint8_t>(v));
    } else {
      auto* io = m_cur_atom->cast_to_atom_type_T<GNR_ATOM_ZUMO_IO>();
      if (!io) fail("'mode' on an atom that is no product-term IO pin");
      io->set_mode(static_cast<uint32_t>(v));
    }
  } else if (k == "pllout") {
    // Name and value pairs from token 3 on fill one output. As the output is fetched or made, the
    // settings of one output may be spread over several lines.
    auto& o = m_cur_atom->get_or_create_pll_external_parameters()->get_or_create_output(
        port(need(t, 1, "usage")), index16(need(t, 2, "index")));
    for (size_t i = 3; i < t.size(); i += 2) {
      const std::string_view w = t[i];
      const std::string_view v = need(t, i + 1, "value");
      if (w == "div") {
        o.divide_by = i32(v);
      } else if (w == "mul") {
        o.multiply_by = i32(v);
      } else if (w == "duty") {
        o.duty_cycle = i32(v);
      } else if (w == "delay") {
        o.time_delay = ps(v);
      } else if (w == "phase") {
        // The phase is written in whole degrees from -360 to 360. The separate mark tells a phase
        // of 0 that was given from none given.
        o.phase_shift_degrees = static_cast<double>(integer(v, -360, 360));
        o.has_phase_shift = true;
      } else {
        fail("unexpected " + quote_token(w) + " in pllout");
      }
    }
  } else if (k == "re") {
    ends_at(t, 2, "re");
    const uint32_t gid = static_cast<uint32_t>(integer(need(t, 1, "global id"), 0, UINT32_MAX - 1));
    // Copied to a local, because m_cur_atom will be another atom, or null, when the step runs.
    GNR_ATOM_NODE* a = m_cur_atom;
    defer([this, a, gid] { a->set_routing_element(re_at(gid)); });
  } else if (k == "vco") {
    ends_at(t, 3, "vco");
    m_cur_atom->get_or_create_pll_external_parameters()->set_vco(i32(need(t, 1, "multiply")),
                                                                  i32(need(t, 2, "divide")));
  } else if (k == "fact") {
    fact(t);
  } else if (k == "pllint") {
    pllint(t);
  } else if (k == "name_text") {
    m_design.names().set_name_text(m_cur_atom->get_instance_name(), std::string(need(t, 1, "text")).c_str());
  }
  return true;
}

// Makes an input term at once, reads its options from left to right, and leaves the connection to
// resolve, as the driving atom may come later.
void LOADER::iterm(const TOKENS& t) {
  const int32_t type = port(need(t, 1, "input type"));
  const uint16_t index = index16(need(t, 2, "input index"));
  GNR_ATOM_ITERM* term =
      m_design.netlist().add_iterm(m_cur_atom, static_cast<DB_INPUT_PORT_TYPE>(type), index);
  // add_iterm gives null when the atom has this term already.
  if (!term) fail(term_text("input", type, index, m_cur_atom->get_id()) + " defined twice");
  // Kept until the connection is made, so that the term can be connected to its driver and still
  // be marked as not connected.
  bool nc = false;
  bool has_source = false;
  TERM_REF src;
  for (size_t i = 3; i < t.size();) {
    const std::string_view w = t[i];
    if (w == "<-") {
      if (has_source) fail(term_text("input", type, index, m_cur_atom->get_id()) + " is connected twice");
      src = term_ref(need(t, i + 1, "source term"));
      has_source = true;
      i += 2;
    } else if (w == "use") {
      ++i;
      if (i >= t.size()) fail("missing usage type");
      // Takes the tokens that start with a digit, so in `use 3 5 inv` the usages are 3 and 5 and
      // `inv` is read as the next option.
      while (i < t.size() && !t[i].empty() && t[i][0] >= '0' && t[i][0] <= '9') {
        term->add_usage(static_cast<DB_INPUT_PORT_TYPE>(port(t[i])));
        ++i;
      }
    } else if (w == "inv") {
      term->set_flag(GNR_ITERM_INVERTED, true);
      ++i;
    } else if (w == "gnd") {
      // A constant counts as connected although it has no driver, so both bits are set together.
      term->set_flag(GNR_ITERM_LOGICAL_GND | GNR_ITERM_CONNECTED, true);
      ++i;
    } else if (w == "vcc") {
      term->set_flag(GNR_ITERM_LOGICAL_VCC | GNR_ITERM_CONNECTED, true);
      ++i;
    } else if (w == "global") {
      term->set_flag(GNR_ITERM_GLOBAL, true);
      ++i;
    } else if (w == "nc") {
      nc = true;
      ++i;
    } else if (w == "conn") {
      // The connection kind: the low five bits of the term's flag word, as the atom library
      // keeps them (they hold the inversion, constant and global bits too).
      const uint32_t kind = static_cast<uint32_t>(integer(need(t, i + 1, "connection kind"), 0, 31));
      // The five bits are cleared and then set as a whole, so the order on the line matters: `inv
      // conn 0` loses the inversion, while `conn 0 inv` keeps it.
      term->set_flag(0x1fu, false);
      term->set_flag(kind, true);
      i += 2;
    } else if (w == "ic") {
      GNR_ATOM_IC_DELAY ic;
      ic.present = true;
      // Two forms: `ic 300 250` puts 300 in the four maximum values and 250 in the four minimum
      // values, and the long form gives the eight separately. The long form is 11 tokens, `ic`,
      // `max`, four, `min`, four. A unateness may follow either.
      if (need(t, i + 1, "maximum") == "max") {
        for (int k = 0; k < 4; ++k) ic.max[k] = ps(need(t, i + 2 + k, "maximum value"));
        if (need(t, i + 6, "min") != "min") fail("expected 'min' after four maximum values");
        for (int k = 0; k < 4; ++k) ic.min[k] = ps(need(t, i + 7 + k, "minimum value"));
        i += 11;
      } else {
        const int32_t mx = ps(need(t, i + 1, "maximum"));
        const int32_t mn = ps(need(t, i + 2, "minimum"));
        for (int k = 0; k < 4; ++k) {
          ic.max[k] = mx;
          ic.min[k] = mn;
        }
        i += 3;
      }
      if (i < t.size() && t[i] == "u") {
        ic.unateness = static_cast<int32_t>(integer(need(t, i + 1, "unateness"), 0, 3));
        i += 2;
      }
      term->set_delay(ic);
    } else if (w == "port") {
      term->set_wysiwyg_port_name(std::string(need(t, i + 1, "port name")).c_str());
      i += 2;
    } else if (w == "re") {
      const uint32_t gid = static_cast<uint32_t>(integer(need(t, i + 1, "global id"), 0, UINT32_MAX - 1));
      defer([this, term, gid] { term->set_equivalent_re_iterm(re_at(gid)->get_single_iterm()); });
      i += 2;
    } else {
      fail("unexpected " + quote_token(w) + " in input term");
    }
  }
  if (has_source) {
    const uint32_t atom = m_cur_atom->get_id();
    // The atom id, type and index are captured for the message, since m_cur_atom has moved on by
    // then.
    defer([this, term, src, nc, atom, type, index] {
      GNR_ATOM_OTERM* o = oterm_at(src);
      // False when the term has a source already.
      if (!m_design.netlist().connect(term, o)) {
        fail(term_text("input", type, index, atom) + " is connected twice");
      }
      // Must come after connect, so that the final state of the flag is the one that `nc` asks
      // for.
      if (nc) term->set_flag(GNR_ITERM_CONNECTED, false);
    });
  } else if (nc) {
    term->set_flag(GNR_ITERM_CONNECTED, false);
  }
}

// Makes an output term at once, so that queued steps can find it by type and index. An option
// unknown here stops the load, as on input terms.
void LOADER::oterm(const TOKENS& t) {
  const int32_t type = port(need(t, 1, "output type"));
  const uint16_t index = index16(need(t, 2, "output index"));
  GNR_ATOM_OTERM* term =
      m_design.netlist().add_oterm(m_cur_atom, static_cast<DB_OUTPUT_PORT_TYPE>(type), index);
  if (!term) fail(term_text("output", type, index, m_cur_atom->get_id()) + " defined twice");
  for (size_t i = 3; i < t.size();) {
    const std::string_view w = t[i];
    if (w == "use") {
      ++i;
      if (i >= t.size()) fail("missing usage type");
      while (i < t.size() && !t[i].empty() && t[i][0] >= '0' && t[i][0] <= '9') {
        term->add_usage(static_cast<DB_OUTPUT_PORT_TYPE>(port(t[i])));
        ++i;
      }
    } else if (w == "reg") {
      term->set_registered(true);
      ++i;
    } else if (w == "global") {
      term->set_global(true);
      ++i;
    } else if (w == "pref") {
      // The preference is kept by the atom and not by the term.
      m_cur_atom->set_preferred_oterm(term);
      ++i;
    } else if (w == "name") {
      const std::string path(need(t, i + 1, "instance path"));
      // This path is not entered in the owner table, so the rule of one atom per path does not
      // apply to the names of output terms.
      MZO_INSTANCE_NAME* n = m_design.names().get_or_create_path(path.c_str());
      if (!n) fail("malformed instance path " + quote_token(path));
      term->set_instance_name(n);
      i += 2;
    } else if (w == "port") {
      term->set_wysiwyg_port_name(std::string(need(t, i + 1, "port name")).c_str());
      i += 2;
    } else {
      fail("unexpected " + quote_token(w) + " in output term");
    }
  }
}

// Each kind has a value range that matches how it is stored, so a number that does not fit its
// kind is refused here. The parameter is built completely before it is given to the atom.
void LOADER::param(const TOKENS& t) {
  const std::string_view kind = need(t, 1, "parameter kind");
  GNR_ATOM_PARAM p;
  p.id = static_cast<uint32_t>(integer(need(t, 2, "parameter id"), 0, UINT32_MAX));
  std::string_view v = need(t, 3, "parameter value");
  // An `iint` line has an index before its value and so one token more than the other kinds.
  ends_at(t, kind == "iint" ? 5 : 4, "p");
  if (kind == "enum") {
    p.kind = GNR_PARAM_ENUM;
    p.value = integer(v, 0, UINT32_MAX);
  } else if (kind == "int") {
    p.kind = GNR_PARAM_INT;
    p.value = integer(v, INT32_MIN, INT32_MAX);
  } else if (kind == "uint") {
    p.kind = GNR_PARAM_UINT;
    p.value = integer(v, 0, UINT32_MAX);
  } else if (kind == "bool") {
    p.kind = GNR_PARAM_BOOL;
    p.value = integer(v, 0, 1);
  } else if (kind == "iint") {
    p.kind = GNR_PARAM_INDEXED_INT;
    p.index = static_cast<int32_t>(integer(v, INT32_MIN, INT32_MAX));
    p.value = integer(need(t, 4, "parameter value"), INT32_MIN, INT32_MAX);
  } else if (kind == "time") {
    p.kind = GNR_PARAM_TIME;
    p.value = time_ps(v);
  } else if (kind == "bits") {
    // The value is "<count>:<bit>,<bit>,...". For "40:0,33" there are (40 + 31) / 32 = 2 words;
    // bit 0 is bit 0 of the first, and bit 33 is bit 1 of the second. Without a colon all bits are
    // zero.
    p.kind = GNR_PARAM_BITS;
    const size_t colon = v.find(':');
    p.bit_count = static_cast<uint32_t>(integer(v.substr(0, colon), 0, 1 << 20));
    p.bits.assign((p.bit_count + 31) / 32, 0u);
    if (colon != std::string_view::npos) {
      std::string_view rest = v.substr(colon + 1);
      while (!rest.empty()) {
        const size_t comma = rest.find(',');
        // The upper bound is the count minus one. With a count of 0 it is -1, so a listed bit is
        // refused and the empty word list is not indexed.
        const uint32_t bit =
            static_cast<uint32_t>(integer(rest.substr(0, comma), 0, static_cast<int64_t>(p.bit_count) - 1));
        p.bits[bit / 32] |= (1u << (bit % 32));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
      }
    }
  } else {
    fail("unknown parameter kind " + quote_token(kind));
  }
  m_cur_atom->set_param(p);
}

// Adds literals to one product term of the current atom. `pterm 0 3.0 4.1!` puts input 3.0 in as
// it is and input 4.1 complemented. `const` instead makes the term constant and allows no literals
// after it.
void LOADER::pterm(const TOKENS& t) {
  GNR_ATOM_NODE* m = m_cur_atom;
  // Macrocells have their own number of product terms, so the largest position depends on the
  // atom's class.
  const bool mcell = m->cast_to_atom_type_T<GNR_ATOM_ZUMO_MCELL>() != nullptr;
  const int pos = static_cast<int>(integer(need(t, 1, "product term"), 0,
                                           mcell ? GNR_ATOM_ZUMO_MCELL::PTERM_COUNT - 1
                                                 : GNR_ATOM_NODE::MAX_PTERMS - 1));
  if (need(t, 2, "literal") == "const") {
    ends_at(t, 3, "pterm");
    m->set_pterm_constant(pos, true);
    return;
  }
  for (size_t i = 2; i < t.size(); ++i) {
    std::string_view w = t[i];
    const bool complemented = !w.empty() && w.back() == '!';
    if (complemented) w.remove_suffix(1);
    const size_t dot = w.find('.');
    if (dot == std::string_view::npos) fail("malformed literal " + quote_token(t[i]));
    const int32_t type = port(w.substr(0, dot));
    const uint16_t index = index16(w.substr(dot + 1));
    // Looked up at once and not queued, so the `in` lines of the atom must stand before its
    // `pterm` lines.
    GNR_ATOM_ITERM* term = m->get_input_term_by_type(static_cast<DB_INPUT_PORT_TYPE>(type), index);
    if (!term) fail("no " + term_text("input", type, index, m->get_id()));
    m->add_pterm_literal(pos, term, complemented);
  }
}

// Fills the timing manager's tables. The tokens are parsed and checked here; entries that name an
// atom, term or element are then queued, because these may be declared later. Settings of the
// whole manager, such as `db_state`, take effect at once.
void LOADER::tm(const TOKENS& t) {
  m_cur_type = nullptr;
  m_cur_atom = nullptr;
  GUMB_MANAGER& tm = m_design.timing_manager();
  const std::string_view k = need(t, 1, "timing-manager table");
  // Tried first, so the keywords it handles are not seen by the chain below. It reads token 1
  // directly, which the need() call above has already checked.
  if (tm_physical(t)) return;
  if (k == "bcm") {
    if (t.size() < 3) fail("missing atom");
    for (size_t i = 2; i < t.size(); ++i) {
      const uint32_t id = atom_id(t[i]);
      // `tm` is a reference, so capturing it by reference binds to the design's manager and not to
      // this function's local name. The numbers are captured by value, as they are locals.
      defer([this, &tm, id] {
        // Called for its check alone: it stops the load when the atom does not exist.
        atom_at(id);
        tm.set_bcm_flow_supported(id, true);
      });
    }
  } else if (k == "rf_unate") {
    ends_at(t, 3, "tm rf_unate");
    tm.set_rf_unate_delay_mode(i32(need(t, 2, "mode")));
  } else if (k == "db_state") {
    ends_at(t, 3, "tm db_state");
    tm.set_timing_database_state(i32(need(t, 2, "state")));
  } else if (k == "tag") {
    ends_at(t, 3, "tm tag");
    tm.set_dump_file_tag(std::string(need(t, 2, "tag")).c_str());
  } else if (k == "arc") {
    const uint32_t id = atom_id(need(t, 2, "atom"));
    GUMB_TIMING_EDGE_ARC arc{};
    arc.src = arc_port(need(t, 3, "source port"));
    arc.dst = arc_port(need(t, 4, "destination port"));
    size_t i = 5;
    if (i < t.size() && t[i] == "u") {
      arc.unateness = static_cast<uint32_t>(integer(need(t, i + 1, "unateness"), 0, 3));
      i += 2;
    }
    if (need(t, i, "f") != "f") fail("expected 'f' and eight delays");
    // The eight delays are the tokens i + 1 to i + 8, so a token at i + 9 is one too many.
    for (int k2 = 0; k2 < 8; ++k2) arc.delays[k2] = seconds(need(t, i + 1 + k2, "delay"));
    if (t.size() > i + 9) fail("unexpected " + quote_token(t[i + 9]) + " in arc");
    defer([this, &tm, id, arc] {
      atom_at(id);
      tm.add_timing_edge_arc(id, arc);
    });
  } else if (k == "jitter") {
    const uint32_t id = atom_id(need(t, 2, "atom"));
    const std::string_view dir = need(t, 3, "in or out");
    if (dir != "in" && dir != "out") fail("unknown port kind " + quote_token(dir));
    const int32_t type = port(need(t, 4, "port type"));
    const uint16_t index = index16(need(t, 5, "index"));
    if (need(t, 6, "q") != "q") fail("expected 'q' and the query");
    const int query = static_cast<int>(integer(need(t, 7, "query"), 0, 1000));
    int v[4];
    for (int k2 = 0; k2 < 4; ++k2) v[k2] = i32(need(t, 8 + k2, "jitter value"));
    ends_at(t, 12, "tm jitter");
    // `dir` is a view into the text, which may be gone when the step runs, so the choice is kept
    // as a bool.
    const bool in = dir == "in";
    // An array captured by name is copied whole into the closure, so the four values outlive this
    // function.
    defer([this, &tm, id, in, type, index, query, v] {
      const TERM_REF r{id, type, index};
      if (in) {
        tm.set_routing_jitter(iterm_at(r), query, v[0], v[1], v[2], v[3]);
      } else {
        tm.set_clock_jitter(oterm_at(r), query, v[0], v[1], v[2], v[3]);
      }
    });
  } else if (k == "model") {
    const uint32_t id = atom_id(need(t, 2, "atom"));
    const int32_t pid = i32(need(t, 3, "parameter id"));
    const int32_t setting = i32(need(t, 4, "setting"));
    if (need(t, 5, "=") != "=") fail("expected '=' and the value");
    const int32_t v = ps(need(t, 6, "value"));
    ends_at(t, 7, "tm model");
    defer([this, &tm, id, pid, setting, v] {
      atom_at(id);
      tm.get_or_create_timing_model(id)->set_timing_value(pid, setting, v);
    });
  } else if (k == "delay" || k == "delays") {
    const uint32_t id = atom_id(need(t, 2, "atom"));
    // These port numbers have a wider range than port() allows, 0 to 65534.
    const int32_t from = static_cast<int32_t>(integer(need(t, 3, "source port"), 0, 65534));
    const int32_t to = static_cast<int32_t>(integer(need(t, 4, "destination port"), 0, 65534));
    struct DELAY {
      int32_t selector, selector2, value;
    };
    std::vector<DELAY> delays;
    if (k == "delay") {
      size_t i = 5;
      const int32_t selector = static_cast<int32_t>(integer(need(t, i++, "selector"), 0, 65534));
      int32_t selector2 = GUMB_NO_SELECTOR;
      // The second selector is optional, and the '=' shows whether it is there. In `tm delay 5 1 2
      // 168 61 = 100` token 6 is 61, so it is taken and the '=' is expected at 7; without it the
      // '=' is already at 6.
      if (need(t, i, "=") != "=") selector2 = static_cast<int32_t>(integer(t[i++], 0, 65534));
      if (need(t, i, "=") != "=") fail("expected '=' and the value");
      delays.push_back({selector, selector2, ps(need(t, i + 1, "value"))});
      if (t.size() > i + 2) fail("unexpected " + quote_token(t[i + 2]) + " in delay");
    } else {
      if (need(t, 5, "=") != "=") fail("expected '=' and four delays");
      // Maximum rise, maximum fall, minimum rise, minimum fall.
      const int32_t selectors[4][2] = {{61, GUMB_NO_SELECTOR}, {60, GUMB_NO_SELECTOR}, {168, 61}, {168, 60}};
      // `tm delays 5 1 2 = 9 8 7 6` makes the same four entries as four `delay` lines: 9 under 61,
      // 8 under 60, 7 under 168 with 61, and 6 under 168 with 60.
      for (int k2 = 0; k2 < 4; ++k2) delays.push_back({selectors[k2][0], selectors[k2][1], ps(need(t, 6 + k2, "delay"))});
      if (t.size() > 10) fail("unexpected " + quote_token(t[10]) + " in delays");
    }
    defer([this, &tm, id, from, to, delays] {
      atom_at(id);
      for (const DELAY& d : delays) tm.get_or_create_timing_model(id)->set_delay(from, to, d.selector, d.selector2, d.value);
    });
  } else if (k == "model_delay") {
    const uint32_t id = atom_id(need(t, 2, "atom"));
    const std::string_view kind = need(t, 3, "bo or io");
    if (kind != "bo" && kind != "io") fail("unknown arc kind " + quote_token(kind));
    const int32_t from = port(need(t, 4, "source port"));
    const int32_t to = port(need(t, 5, "output port"));
    // The term index is turned into a selector of the timing model. Not every 16-bit index has
    // one, so the answer for "none" is tested before the entry is queued.
    const int32_t selector = LQR_TIMING_NODE::get_lqr_enum_for_index(index16(need(t, 6, "output index")));
    if (selector == LQR_TIMING_NODE::LQR_NO_INDEX_SELECTOR) fail("output index " + quote_token(t[6]) + " out of range");
    if (need(t, 7, "=") != "=") fail("expected '=' and the maximum and minimum delays");
    const int32_t max_ps = ps(need(t, 8, "maximum delay"));
    const int32_t min_ps = ps(need(t, 9, "minimum delay"));
    ends_at(t, 10, "tm model_delay");
    const auto arc_kind = kind == "bo" ? LQR_TIMING_NODE::BURIED_TO_OUTPUT : LQR_TIMING_NODE::INPUT_TO_OUTPUT;
    defer([this, &tm, id, arc_kind, from, to, selector, max_ps, min_ps] {
      atom_at(id);
      LQR_TIMING_NODE* model = tm.get_or_create_timing_model(id);
      // One line fills two entries that differ in the corner and the value.
      model->set_arc_delay(arc_kind, from, to, selector, LQR_TIMING_NODE::LQR_MAX_CORNER, max_ps);
      model->set_arc_delay(arc_kind, from, to, selector, LQR_TIMING_NODE::LQR_MIN_CORNER, min_ps);
    });
  } else if (k == "parameter") {
    const uint32_t id = atom_id(need(t, 2, "atom"));
    const int32_t pid = i32(need(t, 3, "parameter id"));
    size_t i = 4;
    int32_t index = 0;
    // The index may be left out and is then 0; the '=' decides, as for the second selector of
    // `delay`.
    if (need(t, i, "=") != "=") index = i32(t[i++]);
    if (need(t, i, "=") != "=") fail("expected '=' and the value");
    const int32_t v = ps(need(t, i + 1, "value"));
    ends_at(t, i + 2, "tm parameter");
    defer([this, &tm, id, pid, index, v] {
      atom_at(id);
      tm.get_or_create_timing_model(id)->set_parameter(pid, index, v);
    });
  } else if (k == "scale") {
    const uint32_t id = atom_id(need(t, 2, "atom"));
    const int32_t table = i32(need(t, 3, "scale table"));
    const int32_t sid = i32(need(t, 4, "scale id"));
    if (need(t, 5, "=") != "=") fail("expected '=' and the scale factor");
    const double v = decimal(need(t, 6, "scale factor"));
    ends_at(t, 7, "tm scale");
    defer([this, &tm, id, table, sid, v] {
      atom_at(id);
      tm.get_or_create_timing_model(id)->set_scale_factor(table, sid, v);
    });
  } else if (k == "hops") {
    const TERM_REF drv = term_ref(need(t, 2, "driver term"));
    const TERM_REF load = term_ref(need(t, 3, "load term"));
    const int count = i32(need(t, 4, "count"));
    const int usage = i32(need(t, 5, "usage"));
    ends_at(t, 6, "tm hops");
    defer([this, &tm, drv, load, count, usage] {
      tm.set_re_hop_data(oterm_at(drv), iterm_at(load), count, usage);
    });
  } else if (k == "redelay") {
    const uint32_t gid = static_cast<uint32_t>(integer(need(t, 2, "global id"), 0, UINT32_MAX - 1));
    size_t i = 3;
    bool has_load = false;
    TERM_REF load;
    // With a load term the four delays are stored for that load, and without one the load is
    // passed as null.
    if (need(t, i, "=") != "=") {
      load = term_ref(t[i]);
      has_load = true;
      ++i;
    }
    if (need(t, i, "=") != "=") fail("expected '=' and four delays");
    int32_t v[4];
    for (int k2 = 0; k2 < 4; ++k2) v[k2] = ps(need(t, i + 1 + k2, "delay"));
    ends_at(t, i + 5, "tm redelay");
    defer([this, &tm, gid, has_load, load, v] {
      tm.set_re_hop_delay_values(re_at(gid)->get_single_iterm(), has_load ? iterm_at(load) : nullptr, v);
    });
  } else if (k == "iterm_delay") {
    const TERM_REF load = term_ref(need(t, 2, "input term"));
    if (need(t, 3, "=") != "=") fail("expected '=' and the delay");
    const int32_t v = ps(need(t, 4, "delay"));
    ends_at(t, 5, "tm iterm_delay");
    defer([this, &tm, load, v] { tm.set_iterm_delay(iterm_at(load), v); });
  } else if (k == "iterm_ic") {
    const TERM_REF load = term_ref(need(t, 2, "input term"));
    // A std::array is copied into the closure as a value, and the step passes its data on as a
    // plain float pointer.
    std::array<float, 8> delays{};
    if (need(t, 3, "f") != "f") fail("expected 'f' and eight delays");
    for (size_t k2 = 0; k2 < 8; ++k2) delays[k2] = seconds(need(t, 4 + k2, "delay"));
    ends_at(t, 12, "tm iterm_ic");
    defer([this, &tm, load, delays] { tm.set_iterm_ic_delays(iterm_at(load), delays.data()); });
  } else if (k.substr(0, 3) == "pym") {
    tm_pym(t);
  } else {
    fail("unknown keyword " + quote_token(std::string("tm ") + std::string(k)));
  }
}

LOADER::TYPE_INDEX LOADER::type_index(std::string_view tok) const {
  const size_t dot = tok.find('.');
  if (dot == std::string_view::npos) fail("malformed port " + quote_token(tok) + ": expected <type>.<index>");
  return {port(tok.substr(0, dot)), index16(tok.substr(dot + 1))};
}

// The word `f` at token i and eight delays up to i + 8; i + 9 must be the end of the line. The
// caller supplies room for eight floats.
void LOADER::eight_seconds(const TOKENS& t, size_t i, float* delays) const {
  if (need(t, i, "f") != "f") fail("expected 'f' and eight delays");
  for (size_t k = 0; k < 8; ++k) delays[k] = seconds(need(t, i + 1 + k, "delay"));
  ends_at(t, i + 9, "tm pym");
}

// The tables of the PYM family, parsed now and queued like those of tm(). `pym` takes a list of
// atoms; the other keywords have the atom as token 2.
void LOADER::tm_pym(const TOKENS& t) {
  GUMB_MANAGER& tm = m_design.timing_manager();
  const std::string_view k = t[1];
  if (k == "pym") {
    if (t.size() < 3) fail("missing atom");
    for (size_t i = 2; i < t.size(); ++i) {
      const uint32_t id = atom_id(t[i]);
      defer([this, &tm, id] {
        atom_at(id);
        tm.set_pym_atom_model(id, true);
      });
    }
    return;
  }
  const uint32_t id = atom_id(need(t, 2, "atom"));
  if (k == "pym_arc" || k == "pym_unate") {
    const TYPE_INDEX in = type_index(need(t, 3, "input port"));
    const TYPE_INDEX out = type_index(need(t, 4, "output port"));
    if (k == "pym_arc") {
      float delays[8];
      eight_seconds(t, 5, delays);
      defer([this, &tm, id, in, out, delays] {
        atom_at(id);
        tm.add_pym_arc(id, in.type, in.index, out.type, out.index, delays);
      });
    } else {
      const int32_t u = static_cast<int32_t>(integer(need(t, 5, "unateness"), 0, 255));
      ends_at(t, 6, "tm pym_unate");
      defer([this, &tm, id, in, out, u] {
        atom_at(id);
        tm.set_pym_arc_unateness(id, in.type, in.index, out.type, out.index, u);
      });
    }
  } else if (k == "pym_model") {
    GUMB_PYM_ARC_ROW row{};
    const std::string_view kind = need(t, 3, "arc kind");
    // An end that is a term is written with its index, an end that is a buried port without one.
    const bool from_term = kind == "io" || kind == "ib";
    const bool to_term = kind == "io" || kind == "bo";
    if (kind == "io") {
      row.kind = GUMB_PYM_IO;
    } else if (kind == "ib") {
      row.kind = GUMB_PYM_IB;
    } else if (kind == "bo") {
      row.kind = GUMB_PYM_BO;
    } else if (kind == "bb") {
      row.kind = GUMB_PYM_BB;
    } else {
      fail("unknown arc kind " + quote_token(kind));
    }
    // For `ib 3.1 8` the source becomes type 3, index 1, and the buried destination type 8 with
    // index 0.
    const TYPE_INDEX from = from_term ? type_index(need(t, 4, "source port")) : TYPE_INDEX{port(need(t, 4, "source port")), 0};
    const TYPE_INDEX to = to_term ? type_index(need(t, 5, "destination port")) : TYPE_INDEX{port(need(t, 5, "destination port")), 0};
    row.from_type = from.type;
    row.from_index = from.index;
    row.to_type = to.type;
    row.to_index = to.index;
    eight_seconds(t, 6, row.delays);
    defer([this, &tm, id, row] {
      atom_at(id);
      tm.add_pym_model_row(id, row);
    });
  } else if (k == "pym_param") {
    const int32_t buried = port(need(t, 3, "buried port"));
    const int32_t pid = i32(need(t, 4, "parameter id"));
    if (need(t, 5, "=") != "=") fail("expected '=' and the value");
    const int32_t v = ps(need(t, 6, "value"));
    ends_at(t, 7, "tm pym_param");
    defer([this, &tm, id, buried, pid, v] {
      atom_at(id);
      tm.set_pym_model_parameter(id, buried, pid, v);
    });
  } else {
    fail("unknown keyword " + quote_token(std::string("tm ") + std::string(k)));
  }
}

// Groups of three tokens follow the record type, so reading starts at token 3. They may come in
// any order and repeat, and each is stored as soon as it is read.
void LOADER::kz_groups(const TOKENS& t, int32_t id) {
  DEV_KZ_INFO& kz = m_design.kz_records();
  size_t i = 3;
  while (i < t.size()) {
    const std::string_view g = t[i];
    if (g == "map") {
      const int32_t in = port(need(t, i + 1, "input port type"));
      const int32_t to = port(need(t, i + 2, "record port type"));
      kz.set_mapped_input_port(id, in, to);
      i += 3;
    } else if (g == "port") {
      const int32_t type = port(need(t, i + 1, "port type"));
      kz.add_input_port(id, type, boolean(need(t, i + 2, "inversion")));
      i += 3;
    } else if (g == "value") {
      const int32_t field = static_cast<int32_t>(integer(need(t, i + 1, "field"), 0, 65535));
      const std::string text(need(t, i + 2, "text"));
      kz.set_record_value(id, field, text.c_str());
      i += 3;
    } else {
      fail("unexpected " + quote_token(g) + " after a complete 'kz' line");
    }
  }
}

// For `mdv` lines, which name the atom once and then its terms as "7.0", type 7 and index 0.
std::pair<int32_t, uint16_t> LOADER::port_index(std::string_view tok) const {
  const size_t a = tok.find('.');
  if (a == std::string_view::npos) fail("malformed port reference " + quote_token(tok));
  return {port(tok.substr(0, a)), index16(tok.substr(a + 1))};
}

// Gives 0 for in, 1 for out and 2 for bur, and leaves the text after the first dot in *rest:
// "in.3.0" gives 0 and "3.0". A kind that exists but is not in `kinds` is refused like an unknown
// one, so each line sets which ends it allows.
int32_t LOADER::port_kind(std::string_view tok, std::string_view* rest,
                          std::initializer_list<const char*> kinds) const {
  const size_t a = tok.find('.');
  if (a == std::string_view::npos) fail("malformed port reference " + quote_token(tok));
  const std::string_view kind = tok.substr(0, a);
  *rest = tok.substr(a + 1);
  static const char* const names[3] = {"in", "out", "bur"};
  for (const char* allowed : kinds) {
    if (kind != allowed) continue;
    for (int32_t k = 0; k < 3; ++k) {
      if (kind == names[k]) return k;
    }
  }
  fail("unknown port kind " + quote_token(kind));
}

// Entries are written to the tables at once, under keys made of numbers, and just the check that
// their atom and terms exist is queued. An atom may thus have its `mdv` lines before its `atom`
// line. A second line with the same key replaces the first entry.
void LOADER::mdv(const TOKENS& t) {
  MDV_TABLES& m = m_design.mdv();
  const std::string_view k = need(t, 1, "mdv table");
  if (k == "timing" || k == "min_delays") {
    const bool on = boolean(need(t, 2, "0 or 1"));
    ends_at(t, 3, "mdv");
    (k == "timing" ? m.timing_available : m.use_min_delays) = on;
    return;
  }
  const uint32_t id = atom_id(need(t, 2, "atom"));
  // Every term the line names must exist on the atom once the design is read.
  std::vector<std::pair<bool, std::pair<int32_t, uint16_t>>> terms;  // (output?, (type, index))
  // The inner closure copies `terms` when check_terms is called, so the vector must be complete by
  // then; a term added afterwards would not be checked.
  auto check_terms = [this, id, &terms] {
    defer([this, id, terms] {
      // Runs even when no term is listed, as for a `map` without `move`, so the atom itself is
      // still checked.
      GNR_ATOM_NODE* a = atom_at(id);
      for (const auto& term : terms) {
        if (term.first) {
          oterm_at({id, term.second.first, term.second.second});
        } else {
          iterm_at({id, term.second.first, term.second.second});
        }
      }
      (void)a;
    });
  };
  if (k == "map") {
    MDV_TABLES::MAP map;
    size_t i = 3;
    while (i < t.size()) {
      if (t[i] == "type") {
        map.logical_type = static_cast<int32_t>(integer(need(t, i + 1, "logical type"), 0, 65535));
        i += 2;
      } else if (t[i] == "io_state") {
        map.io_state = static_cast<uint32_t>(integer(need(t, i + 1, "state"), 0, UINT32_MAX));
        i += 2;
      } else if (t[i] == "move") {
        map.move_from = port(need(t, i + 1, "output type"));
        map.move_to = port(need(t, i + 2, "output type"));
        // A move names output types without an index; index 0 of both must exist.
        terms.push_back({true, {map.move_from, 0}});
        terms.push_back({true, {map.move_to, 0}});
        i += 3;
      } else {
        fail("unexpected " + quote_token(t[i]) + " in mdv map");
      }
    }
    m.maps[id] = map;
    return check_terms();
  }
  if (k == "cell") {
    const auto in = port_index(need(t, 3, "input term"));
    const auto out = port_index(need(t, 4, "output term"));
    if (need(t, 5, "=") != "=") fail("expected '=' and four delays");
    MDV_TABLES::CELL cell;
    for (int j = 0; j < 4; ++j) cell.delays[j] = ps(need(t, 6 + j, "delay"));
    size_t i = 10;
    if (t.size() > i && t[i] == "u") {
      cell.unateness = static_cast<int32_t>(integer(need(t, i + 1, "unateness"), 0, 4));
      i += 2;
    }
    ends_at(t, i, "mdv cell");
    m.cells[{id, in.first, in.second, out.first, out.second}] = cell;
    terms = {{false, in}, {true, out}};
    return check_terms();
  }
  if (k == "dlib") {
    const std::string text(need(t, 3, "model string"));
    ends_at(t, 4, "mdv dlib");
    m.dlib_models[id] = text;
    return;
  }
  if (k == "cap") {
    const auto out = port_index(need(t, 3, "output term"));
    if (need(t, 4, "=") != "=") fail("expected '=' and the capacitance");
    const std::string value(need(t, 5, "capacitance"));
    char* end = nullptr;
    const float cap = std::strtof(value.c_str(), &end);
    if (end == value.c_str() || *end != '\0') fail("bad capacitance " + quote_token(t[5]));
    ends_at(t, 6, "mdv cap");
    m.capacitances[{id, out.first, out.second}] = cap;
    terms = {{true, out}};
    return check_terms();
  }
  if (k == "reg" || k == "regport" || k == "arc" || k == "micro") {
    // These four tables are all keyed by the atom and one of its output terms first, so that part
    // is parsed and listed for the check in one place.
    const auto out = port_index(need(t, 3, "output term"));
    terms.push_back({true, out});
    if (k == "reg") {
      if (need(t, 4, "=") != "=") fail("expected '=' and tco tsu th clk");
      MDV_TABLES::REG r;
      r.tco = ps(need(t, 5, "tco"));
      r.tsu = ps(need(t, 6, "tsu"));
      r.th = ps(need(t, 7, "th"));
      r.clk = ps(need(t, 8, "clock delay"));
      ends_at(t, 9, "mdv reg");
      m.registers[{id, out.first, out.second}] = r;
    } else if (k == "regport") {
      const auto in = port_index(need(t, 4, "input term"));
      terms.push_back({false, in});
      if (need(t, 5, "=") != "=") fail("expected '=' and rise fall");
      MDV_TABLES::RISE_FALL v{ps(need(t, 6, "rise")), ps(need(t, 7, "fall"))};
      ends_at(t, 8, "mdv regport");
      m.register_ports[{id, out.first, out.second, in.first, in.second}] = v;
    } else if (k == "arc") {
      std::string_view from_rest, to_rest;
      // The source may be an input or a buried port, the destination an output or a buried port.
      // No index is written: for "in.3" the rest is "3". The kind goes into the key, so input 3
      // and buried port 3 are different entries.
      const int32_t from_kind = port_kind(need(t, 4, "arc source"), &from_rest, {"in", "bur"});
      const int32_t to_kind = port_kind(need(t, 5, "arc destination"), &to_rest, {"out", "bur"});
      const int32_t from = port(from_rest);
      const int32_t to = port(to_rest);
      if (need(t, 6, "=") != "=") fail("expected '=' and rise fall");
      MDV_TABLES::RISE_FALL v{i32(need(t, 7, "rise")), i32(need(t, 8, "fall"))};
      ends_at(t, 9, "mdv arc");
      m.arcs[{id, out.first, out.second, from_kind, from, to_kind, to}] = v;
    } else {
      const int32_t param = static_cast<int32_t>(integer(need(t, 4, "parameter id"), 0, 65535));
      if (need(t, 5, "=") != "=") fail("expected '=' and the value");
      const int32_t v = ps(need(t, 6, "value"));
      ends_at(t, 7, "mdv micro");
      m.micro[{id, out.first, out.second, param}] = v;
    }
    return check_terms();
  }
  if (k == "port") {
    std::string_view rest;
    const int32_t kind = port_kind(need(t, 3, "term"), &rest, {"in", "out"});
    const auto term = port_index(rest);
    if (need(t, 4, "=") != "=") fail("expected '=' and the physical port");
    const int32_t physical = port(need(t, 5, "physical port"));
    ends_at(t, 6, "mdv port");
    m.physical_ports[{id, kind, term.first, term.second}] = physical;
    // The kind that was parsed decides whether the check looks among the output terms or the input
    // terms.
    terms.push_back({kind == MDV_OUTPUT_PORT, term});
    return check_terms();
  }
  if (k == "clock" || k == "clear") {
    std::string_view rest;
    const int32_t kind = port_kind(need(t, 3, "physical port"), &rest, {"in", "out"});
    const int32_t physical = port(rest);
    if (need(t, 4, "=") != "=") fail("expected '=' and the input type");
    const int32_t input = port(need(t, 5, "input type"));
    ends_at(t, 6, "mdv clock");
    (k == "clock" ? m.logical_clocks : m.logical_clears)[{id, kind, physical}] = input;
    // The physical port is a number and not a term, so the list is empty and just the atom is
    // checked.
    return check_terms();
  }
  fail("unknown keyword " + quote_token(std::string("mdv ") + std::string(k)));
}

// ---- the physical timing model ----------------------------------------------------------------

// <dir>.<type>.<idx>[@<atom>]#<local>[^<top>][:<name>]
GUMB_PHYSICAL_TIMING_PORT LOADER::physical_port(std::string_view w) const {
  // The parts are taken off one after another. "out.7.0@12#3^40:x" splits at '#'; the right side
  // gives the name x, the top-level port 40 and the local port 3, and the left side gives atom 12
  // and the term out.7.0.
  GUMB_PHYSICAL_TIMING_PORT p;
  const size_t hash = w.find('#');
  if (hash == std::string_view::npos) fail("malformed arc port " + quote_token(w) + " (no '#' and local port id)");
  std::string_view where = w.substr(0, hash);
  std::string_view rest = w.substr(hash + 1);
  // The name is cut off before the '^' is looked for, so a '^' or a further ':' inside the name
  // does no harm.
  const size_t colon = rest.find(':');
  if (colon != std::string_view::npos) {
    p.name = std::string(rest.substr(colon + 1));
    rest = rest.substr(0, colon);
  }
  const size_t caret = rest.find('^');
  if (caret != std::string_view::npos) {
    p.has_top_level_port = true;
    p.top_level_port_id = static_cast<uint32_t>(integer(rest.substr(caret + 1), 0, UINT32_MAX));
    rest = rest.substr(0, caret);
  }
  p.local_port_id = static_cast<uint32_t>(integer(rest, 0, UINT32_MAX));
  // Without an '@' the atom id keeps its starting value.
  const size_t at = where.find('@');
  if (at != std::string_view::npos) {
    p.atom_id = atom_id(where.substr(at + 1));
    where = where.substr(0, at);
  }
  const GUMB_ARC_PORT end = arc_port(where);
  p.direction = end.direction;
  p.type = end.type;
  p.index = end.index;
  return p;
}

// <in|out|bur>.<type>.<idx>
GUMB_ARC_PORT LOADER::arc_port(std::string_view w) const {
  // The kind is the text before the first dot. The two numbers are read as in term_ref, so a third
  // dot makes the index malformed.
  GUMB_ARC_PORT p{};
  const size_t a = w.find('.');
  const size_t b = a == std::string_view::npos ? a : w.find('.', a + 1);
  if (b == std::string_view::npos) fail("malformed arc port " + quote_token(w));
  const std::string_view dir = w.substr(0, a);
  if (dir == "in") {
    p.direction = DB_PORT_DIRECTION_INPUT;
  } else if (dir == "out") {
    p.direction = DB_PORT_DIRECTION_OUTPUT;
  } else if (dir == "bur") {
    p.direction = DB_PORT_DIRECTION_BURIED;
  } else {
    fail("unknown port kind " + quote_token(dir));
  }
  p.type = static_cast<int16_t>(port(w.substr(a + 1, b - a - 1)));
  p.index = index16(w.substr(b + 1));
  return p;
}

// Returns true when the keyword was one of its own, and false so that tm() can try the others. Its
// entries are queued like those in tm(), with names copied into strings first.
bool LOADER::tm_physical(const TOKENS& t) {
  GUMB_MANAGER& tm = m_design.timing_manager();
  const std::string_view k = t[1];
  if (k == "parc" || k == "typearc") {
    const bool of_type = k == "typearc";
    // The same variable holds an atom type or an atom id; `of_type` says which, and it also
    // chooses the range here and the table in the step.
    const uint32_t id = of_type ? static_cast<uint32_t>(integer(need(t, 2, "atom type"), 0, k_max_atom_type))
                                : atom_id(need(t, 2, "atom"));
    GUMB_PHYSICAL_TIMING_EDGE_ARC arc;
    arc.src = physical_port(need(t, 3, "source port"));
    arc.dst = physical_port(need(t, 4, "destination port"));
    if (need(t, 5, "t") != "t") fail("expected 't' and the arc type");
    arc.arc_type = static_cast<uint32_t>(integer(need(t, 6, "arc type"), 0, UINT32_MAX));
    size_t i = 7;
    if (i < t.size() && t[i] == "u") {
      arc.unateness = static_cast<uint32_t>(integer(need(t, i + 1, "unateness"), 0, UINT32_MAX));
      i += 2;
    }
    if (need(t, i, "f") != "f") fail("expected 'f' and eight delays");
    for (int k2 = 0; k2 < 8; ++k2) arc.delays[k2] = seconds(need(t, i + 1 + k2, "delay"));
    i += 9;
    if (i < t.size() && t[i] == "name") {
      arc.name = std::string(need(t, i + 1, "keeper name"));
      i += 2;
    }
    ends_at(t, i, of_type ? "tm typearc" : "tm parc");
    // The atoms that must exist: the arc's own, unless the arc belongs to a type, and those that
    // its two ports name.
    std::vector<uint32_t> atoms;
    if (!of_type) atoms.push_back(id);
    for (const GUMB_PHYSICAL_TIMING_PORT* p : {&arc.src, &arc.dst}) {
      if (p->atom_id == GUMB_ARC_OWN_ATOM) continue;
      // An arc of a type serves many atoms, so a port fixed to one particular atom is refused.
      if (of_type) fail("an arc of an atom type has no port of another atom");
      atoms.push_back(p->atom_id);
    }
    defer([this, &tm, of_type, id, arc, atoms] {
      // The atoms are checked before the arc is added, so a bad reference stops the load with no
      // arc stored.
      for (uint32_t a : atoms) atom_at(a);
      if (of_type) {
        tm.add_physical_timing_edge_arc_for_type(static_cast<int32_t>(id), arc);
      } else {
        tm.add_physical_timing_edge_arc(id, arc);
      }
    });
    return true;
  }
  if (k == "ports") {
    const std::string_view dir = need(t, 2, "in or out");
    if (dir != "in" && dir != "out") fail("unknown port kind " + quote_token(dir));
    const TERM_REF term = term_ref(need(t, 3, "term"));
    size_t i = 4;
    bool has_load = false;
    TERM_REF load;
    // Just an `out` line may have a load term before the '='. For `in` the test stops at the first
    // half, and the next line insists on the '='.
    if (dir == "out" && need(t, i, "=") != "=") {
      load = term_ref(t[i++]);
      has_load = true;
    }
    if (need(t, i, "=") != "=") fail("expected '=' and the top-level port ids");
    GUMB_MODEL_PORTS ports;
    for (++i; i < t.size(); ++i) {
      // `flag` is a word among the port ids and must be the last token. On an `in` line it is not
      // recognized, so it is refused as a malformed number.
      if (t[i] == "flag" && dir == "out") {
        ports.flag = true;
        ends_at(t, i + 1, "tm ports");
        break;
      }
      ports.ids.push_back(static_cast<uint32_t>(integer(t[i], 0, UINT32_MAX)));
    }
    const bool in = dir == "in";
    defer([this, &tm, in, term, has_load, load, ports] {
      if (in) {
        tm.set_model_ports(iterm_at(term), ports);
      } else {
        tm.set_model_ports(oterm_at(term), has_load ? iterm_at(load) : nullptr, ports);
      }
    });
    return true;
  }
  if (k == "cells") {
    const std::string_view dir = need(t, 2, "in or out");
    if (dir != "in" && dir != "out") fail("unknown port kind " + quote_token(dir));
    const TERM_REF term = term_ref(need(t, 3, "term"));
    if (need(t, 4, "=") != "=") fail("expected '=' and the cell node names");
    std::vector<std::string> names;
    // Copies each name, since the tokens do not last until the step runs. A line with nothing
    // after the '=' gives an empty list.
    for (size_t i = 5; i < t.size(); ++i) names.emplace_back(t[i]);
    const bool in = dir == "in";
    defer([this, &tm, in, term, names] {
      if (in) {
        tm.set_cell_node_names(iterm_at(term), names);
      } else {
        tm.set_cell_node_names(oterm_at(term), names);
      }
    });
    return true;
  }
  if (k == "choose") {
    const uint32_t id = atom_id(need(t, 2, "atom"));
    const TERM_REF load = term_ref(need(t, 3, "load term"));
    if (need(t, 4, "=") != "=") fail("expected '=' and the top-level port id");
    const uint32_t port_id = static_cast<uint32_t>(integer(need(t, 5, "top-level port id"), 0, UINT32_MAX));
    ends_at(t, 6, "tm choose");
    // Both the atom and the load are looked up in the step, so either may be declared later.
    defer([this, &tm, id, load, port_id] { tm.set_bcm_port_choice(atom_at(id), iterm_at(load), port_id); });
    return true;
  }
  return false;
}

// Stores device data at once, as nothing in it refers to atoms. Numbers and booleans are single
// items, while `location` takes a list of components.
void LOADER::device(const TOKENS& t) {
  const std::string_view what = need(t, 1, "device item kind");
  if (what == "int") {
    const int32_t item = i32(need(t, 2, "item"));
    m_design.set_device_int(item, i32(need(t, 3, "item value")));
    if (t.size() > 4) fail("unexpected " + quote_token(t[4]) + " in device int");
  } else if (what == "bool") {
    const int32_t item = i32(need(t, 2, "item"));
    m_design.set_device_bool(item, integer(need(t, 3, "item value"), 0, 1) != 0);
    if (t.size() > 4) fail("unexpected " + quote_token(t[4]) + " in device bool");
  } else if (what == "location") {
    if (t.size() < 3) fail("missing location component");
    for (size_t i = 2; i < t.size(); ++i) m_design.set_device_location_info(location_component(t[i]));
  } else {
    fail("unknown device item kind " + quote_token(what));
  }
}

void LOADER::die(const TOKENS& t) {
  const std::string_view kind = need(t, 1, "die data kind");
  // The kind is the word `place` or a number below DEV_DIE_INFO_TYPE_COUNT.
  const int32_t k = kind == "place" ? DEV_DIE_INFO_TYPE_PLACE
                                    : static_cast<int32_t>(integer(kind, 0, DEV_DIE_INFO_TYPE_COUNT - 1));
  const std::string_view state = need(t, 2, "die data state");
  if (state == "absent") {
    m_design.set_die_data_state(k, DEV_DIE_DATA_ABSENT);
  } else if (state == "on_request") {
    m_design.set_die_data_state(k, DEV_DIE_DATA_ON_REQUEST);
  } else if (state == "loaded") {
    m_design.set_die_data_state(k, DEV_DIE_DATA_LOADED);
  } else {
    fail("unknown die data state " + quote_token(state));
  }
  if (t.size() > 3) fail("unexpected " + quote_token(t[3]) + " in die");
}

int32_t LOADER::location_component(std::string_view tok) const {
  if (tok == "x_quad") return DEV_LOCATION_X_QUAD;
  if (tok == "y") return DEV_LOCATION_Y;
  if (tok == "z") return DEV_LOCATION_Z;
  if (tok == "sub_loc") return DEV_LOCATION_SUB_LOC;
  // Tested before the conversion, so that a wrong word is reported as an unknown component and not
  // as a malformed number.
  if (tok.empty() || tok[0] < '0' || tok[0] > '9') fail("unknown location component " + quote_token(tok));
  return static_cast<int32_t>(integer(tok, 0, DEV_LOCATION_COMPONENT_COUNT - 1));
}

// clock <pll atom> (out <atom>.<type>.<idx> | node <atom> <name>)
//   [ref <atom>.<in type>.<idx> (out <atom>.<type>.<idx> | node <atom> <name>)]
//   [words <w0> <w1>] [flag <n>] [period <ps>]
void LOADER::zolp_line(const TOKENS& t) {
  FX_DESIGN::ZOLP_REQUEST r;
  const std::string_view kind = need(t, 1, "slot kind");
  if (kind == "out" || kind == "in") {
    const TERM_REF term = term_ref(need(t, 2, "slot term"));
    r.kind = kind == "out" ? FX_DESIGN::ZOLP_REQUEST::OUT : FX_DESIGN::ZOLP_REQUEST::IN;
    r.atom = term.atom;
    r.type = term.type;
    r.index = term.index;
  } else if (kind == "re") {
    r.kind = FX_DESIGN::ZOLP_REQUEST::RE;
    r.gid = static_cast<uint32_t>(integer(need(t, 2, "global id"), 0, UINT32_MAX - 1));
  } else {
    fail("expected out, in or re, not " + quote_token(kind));
  }
  const std::string_view want = need(t, 3, "reg or comb");
  if (want != "reg" && want != "comb") fail("expected reg or comb, not " + quote_token(want));
  r.reg = want == "reg";
  // The two options have a fixed order. In `zolp out 5.7.0 reg clock 30 invert` the position goes
  // from 4 to 6 to 7, the end of the line; `invert` before `clock` would leave `clock` as an
  // unexpected token.
  size_t i = 4;
  if (t.size() > i && t[i] == "clock") {
    r.clock = static_cast<uint32_t>(integer(need(t, i + 1, "clock global id"), 0, UINT32_MAX - 1));
    i += 2;
  }
  if (t.size() > i && t[i] == "invert") {
    r.invert = true;
    ++i;
  }
  if (t.size() > i) fail("unexpected " + quote_token(t[i]) + " in zolp");
  // The request holds plain numbers and is handed over at once, so no step is queued for it.
  m_design.add_zolp_request(r);
}

void LOADER::clock_line(const TOKENS& t) {
  FX_DESIGN::CLOCK_LINE line;
  line.pll_atom = atom_id(need(t, 1, "PLL atom"));
  // Copies a term reference into the line's own type and marks it as given, which tells a term
  // 0.0.0 that was written from one left out.
  auto term = [this](std::string_view tok) {
    const TERM_REF r = term_ref(tok);
    FX_DESIGN::CLOCK_TERM c;
    c.atom = r.atom;
    c.type = r.type;
    c.index = r.index;
    c.given = true;
    return c;
  };
  // A place: an output term or a buried node by name; `i` moves past it.
  auto place = [&](size_t& i, FX_DESIGN::CLOCK_TERM& out, uint32_t& name_atom, std::string& name) {
    // `out` takes two tokens and `node` three, so the position is passed by reference and moved
    // here. The caller goes on wherever this stops.
    const std::string_view kind = need(t, i, "out or node");
    if (kind == "out") {
      out = term(need(t, i + 1, "output term"));
      i += 2;
    } else if (kind == "node") {
      name_atom = atom_id(need(t, i + 1, "atom of the node"));
      name = std::string(need(t, i + 2, "node name"));
      i += 3;
    } else {
      fail("expected out or node, not " + quote_token(kind));
    }
  };
  size_t i = 2;
  place(i, line.out, line.name_atom, line.node_name);
  // The options come in any order. For `clock 5 out 5.7.0 ref 5.1.0 node 8 n1 period 4000` the
  // position goes 2, 4, 6, 9 and 11, the number of tokens.
  while (i < t.size()) {
    const std::string_view k = t[i];
    if (k == "ref") {
      line.ref = term(need(t, i + 1, "reference input term"));
      i += 2;
      // A reference is an input term with a place of its own right after it, so the second part
      // cannot be left out.
      place(i, line.ref_dst, line.ref_dst_name_atom, line.ref_dst_name);
    } else if (k == "words") {
      line.words[0] = static_cast<uint32_t>(integer(need(t, i + 1, "word"), 0, UINT32_MAX));
      line.words[1] = static_cast<uint32_t>(integer(need(t, i + 2, "word"), 0, UINT32_MAX));
      i += 3;
    } else if (k == "flag") {
      line.flag = static_cast<uint8_t>(integer(need(t, i + 1, "flag"), 0, 255));
      i += 2;
    } else if (k == "period") {
      line.period = ps(need(t, i + 1, "period"));
      i += 2;
    } else {
      fail("unexpected " + quote_token(k) + " in clock");
    }
  }
  m_design.add_clock_line(line);
}

void LOADER::location(const TOKENS& t) {
  const uint32_t index = static_cast<uint32_t>(integer(need(t, 1, "location index"), 0, UINT32_MAX - 1));
  // An index without at least one component and its value is refused.
  if (t.size() < 4) fail("missing location component");
  DEV_LOCATION loc;
  // Pairs of component and value: `location 4 x_quad 10 y 3` sets two components, and the others
  // keep what a new DEV_LOCATION holds.
  for (size_t i = 2; i < t.size(); i += 2) {
    const int32_t component = location_component(t[i]);
    loc.set_component(component, i32(need(t, i + 1, "component value")));
  }
  m_design.set_location(index, loc);
}

// ---- atom facts, PLL loop parameters, the part ---------------------------------------------

void LOADER::fact(const TOKENS& t) {
  // The fact table tells how many keys a fact has, and so where its value stands. With two keys
  // the value is token 2 + 2 = 4 and the line has five tokens.
  const std::string name(need(t, 1, "fact name"));
  const GNR_ATOM_FACT_INFO* info = gnr_find_fact(name.c_str());
  if (!info) fail("unknown fact " + quote_token(name));
  // Keys that the fact does not use stay 0 and are passed on all the same. The array has room for
  // three, so no fact in the table may have more.
  uint32_t keys[3] = {0, 0, 0};
  for (int k = 0; k < info->keys; ++k) keys[k] = static_cast<uint32_t>(integer(need(t, 2 + k, "fact key"), 0, 65535));
  const size_t at = 2 + static_cast<size_t>(info->keys);
  const int32_t value = i32(need(t, at, "fact value"));
  if (t.size() > at + 1) fail("unexpected " + quote_token(t[at + 1]) + " in fact " + quote_token(name));
  m_cur_atom->set_fact(info->fact, value, keys[0], keys[1], keys[2]);
}

void LOADER::pllint(const TOKENS& t) {
  GNR_ATOM_PLL_INTERNAL_PARAMETERS* p = m_cur_atom->get_or_create_pll_internal_parameters();
  for (size_t i = 1; i < t.size();) {
    const std::string_view w = t[i];
    // `counter` is the one entry with four tokens. The others are pairs of a name and a value, so
    // it is handled before the common value is read.
    if (w == "counter") {
      const int32_t usage = port(need(t, i + 1, "usage"));
      const uint16_t index = index16(need(t, i + 2, "index"));
      p->set_clk_counter(usage, index, i32(need(t, i + 3, "counter")));
      i += 4;
      continue;
    }
    // Read before the name is checked, so an unknown name at the end of the line is reported as a
    // missing value.
    const int32_t v = i32(need(t, i + 1, "value"));
    if (w == "m") {
      p->set_m(v);
    } else if (w == "n") {
      p->set_n(v);
    } else if (w == "post_scale") {
      p->set_vco_post_scale(v);
    } else if (w == "icp") {
      p->set_charge_pump_current(v);
    } else if (w == "r") {
      p->set_loop_filter_r(v);
    } else {
      fail("unexpected " + quote_token(w) + " in pllint");
    }
    i += 2;
  }
}

void LOADER::part(const TOKENS& t) {
  m_design.facade().set_part(i32(need(t, 1, "part")));
  // The part number alone is a complete line; what follows can just be `family` and its number.
  if (t.size() == 2) return;
  if (t[2] != "family") fail("unexpected " + quote_token(t[2]) + " in part");
  m_design.set_part_family(i32(need(t, 3, "family")));
  if (t.size() > 4) fail("unexpected " + quote_token(t[4]) + " in part");
}

// Runs the queue in the order the lines were read, included files in their place. The loads of
// replaced atoms come after it: by then the new atoms have their terms, and a load that the file
// itself connected can be recognized by its source.
void LOADER::resolve() {
  for (DEFERRED& d : m_deferred) {
    // Sets the place of the original line, so that a failure inside the step is reported there and
    // not at the end of the file.
    m_file = d.file;
    m_line = d.line;
    d.step();
  }
  m_deferred.clear();
  // A replacing atom drives the loads of the atom it replaced through its output term of the same
  // type and index; loads that are gone themselves, or connected anew, are left as they are.
  GNR_ATOM_NETLIST& n = m_design.netlist();
  for (const OLD_LOAD& l : m_old_loads) {
    GNR_ATOM_NODE* load_atom = l.load->get_my_node();
    GNR_ATOM_NODE* driver = n.get_atom(l.atom);
    // Three reasons to skip: the load's atom is no longer the one in the netlist under its id, no
    // atom has the driver's id now (it was removed and not replaced), or the load has a source
    // again.
    if (n.get_atom(load_atom->get_id()) != load_atom || !driver || l.load->get_source()) continue;
    GNR_ATOM_OTERM* o = driver->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(l.type), l.index);
    // The new atom need not have the old output term; its loads then stay without a driver, which
    // is no error.
    if (!o || !n.connect(l.load, o)) continue;
    // A load that was marked as not connected gets that mark back after the connection is made.
    if (!l.connected) l.load->set_flag(GNR_ITERM_CONNECTED, false);
  }
  m_old_loads.clear();
}

void LOADER::finish(const std::string& name) {
  if (m_kind == FX_LOAD_DESIGN && !m_saw_family) {
    throw LOAD_ERROR{name + ":1: the design has no 'family' line"};
  }
}

std::string folder_of(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Reads text into the design; false with *error set on the first error.
bool load_into(FX_DESIGN& design, FX_LOAD_KIND kind, const std::string& text, const std::string& name,
               const std::string& dir, const std::vector<std::string>& include_dirs, std::string* error) {
  LOADER loader(design, include_dirs, kind);
  // The folder of the top text must be allowed before reading starts, or its own includes would be
  // refused.
  loader.allow_folder(dir);
  try {
    loader.load_text(text, name, dir, 0);
    loader.resolve();
    // Comes after resolve, so an unresolved reference is reported in preference to a missing
    // family line.
    loader.finish(name);
  } catch (const LOAD_ERROR& e) {
    // `error` may be null; the caller then learns of the failure just from the result. After a
    // success a given string is cleared, so an old message does not remain.
    if (error) *error = e.text;
    return false;
  }
  if (error) error->clear();
  return true;
}

// The bytes of a design file; false with *error set ("<path>:0: <why>") when it cannot be read.
bool read_design_file(const char* path, std::string& text, std::string* error) {
  // A null path becomes an empty one, which cannot be opened and is reported like a missing file.
  const std::string p = path ? path : "";
  std::string why;
  if (read_file(p, text, why)) return true;
  if (error) *error = p + ":0: " + (why == "cannot be opened" ? std::string("cannot open design") : why);
  return false;
}

}  // namespace

// Loads a design from memory. Null is accepted for the text (an empty one, which then fails for
// want of a family line), for the name and for the folder. On an error the half-filled design is
// destroyed on return and the result is null.
std::unique_ptr<FX_DESIGN> fx_load_text(const char* text, const char* name, std::string* error,
                                        const char* base_dir,
                                        const std::vector<std::string>& include_dirs) {
  auto design = std::make_unique<FX_DESIGN>();
  if (!load_into(*design, FX_LOAD_DESIGN, text ? text : "", name ? name : "design.fx", base_dir ? base_dir : ".",
                 include_dirs, error)) {
    return nullptr;
  }
  return design;
}

// The file's folder serves as the base for its includes. A null path does not get beyond the read,
// so it is not used as a string below.
std::unique_ptr<FX_DESIGN> fx_load_file(const char* path, std::string* error,
                                        const std::vector<std::string>& include_dirs) {
  std::string text;
  if (!read_design_file(path, text, error)) return nullptr;
  auto design = std::make_unique<FX_DESIGN>();
  if (!load_into(*design, FX_LOAD_DESIGN, text, path, folder_of(path), include_dirs, error)) return nullptr;
  return design;
}

// Applies a change file to a design that is already loaded. The file is read before anything is
// touched, so an unreadable one leaves the design as it was. A later error does not undo the
// changes of the lines before it; false tells the caller that they may be incomplete.
bool fx_apply_file(FX_DESIGN& design, const char* path, std::string* error,
                   const std::vector<std::string>& include_dirs) {
  std::string text;
  if (!read_design_file(path, text, error)) return false;
  const bool was_installed = design.installed();
  // An installed design is taken out of use while its atoms are replaced, and put back below
  // whether the changes succeeded or not, so the caller finds it in the state it was in.
  if (was_installed) design.uninstall();
  const bool ok = load_into(design, FX_LOAD_CHANGES, text, path, folder_of(path), include_dirs, error);
  if (was_installed) design.install();
  return ok;
}
