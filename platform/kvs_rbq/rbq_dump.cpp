// The canonical dump of the timing netlist. Lines, each object in id order:
//   netlist family=<f> tccs=<ps|illegal> built=<0|1> flag=0x<hh> nodes=<n> edges=<n>
//   node <id> <comb|reg|io> flags=0x<8 hex> info=<none|named|ipin|opin> term=<text|-> name=<text|-> atom=<id|->
//        iname=<id> micro=<tco,tsu,th,tch,tcl,tmin|-> rate=<ps|-> sta=<delay|-> fanin=[ids] fanout=[ids]
//        [synch=[ids] clock=[ids]]                      (the last two on registers and latches)
//   edge <id> <src>-><dst> type=<t> flags=0x<hex> elem=<ic|cell|-> ic{<max RR,RF,FR,FF>/<min ...>} u(ic)=<u>
//        cell{...} u(cell)=<u>                          (an element appears once written; "-" = none)
//   cell atom=<id> pass=<0|1> in=[ids] out=[ids] bur=[ids]
//   ioport atom=<id> nodes=[ids]
//   clk node=<id> atom=<id> mul=<m> div=<d> duty=<n/d> phase=<n/d> tdelay=<w0,w1,w2> lock=<min>..<max>
//       hssi=<0|1> delay=<ps> lead=<w0>,<w1> flags=0x<hh> serdes=<width>,<flag>,<kind> src=<term|->
//       in=[edge:period[@<n/d>Hz],...]
//   jit node=<id> name=<n> type=<t> upper=<ps> lower=<ps>
//   aci key=<k> kind=<k> node=<id> edge=<id> setup=<ps> hold=<ps> delay=<ps> last=<w>
//   lib node=<id> clock=<id> type=<0..7> value=<ps|illegal>   (Liberty constraints, in key order)
//   hops <ccpp|crosstalk> count=<n>                     (when either manager holds hops)
//   hop <id> prev=<id|-1> gid=0x<hex> delays=<d0>,<d1>,<d2>,<d3> [edges=<ids>]
//   sdc <line>
#include "kvs_rbq/rbq_dump.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <string_view>

#include "jov_msg/jov_msg.h"

namespace {

// The default texts ignore their argument, so until other functions are installed each output
// terminal dumps as the same word, and likewise each input terminal.
std::string default_oterm_text(const GNR_ATOM_OTERM*) { return "oterm"; }
std::string default_iterm_text(const GNR_ATOM_ITERM*) { return "iterm"; }
// Neither pointer is ever null: both start at a default, and rbq_set_term_text_functions puts the
// default back for a null argument. The dump code therefore calls them without a check.
RBQ_OTERM_TEXT_FN g_oterm_text = default_oterm_text;
RBQ_ITERM_TEXT_FN g_iterm_text = default_iterm_text;

// The formatters append to a line: a dump of a large netlist makes millions of lines, and each
// piece written in place costs no allocation of its own.
void put_num(std::string& s, int64_t v) {
  // The longest int64_t, -9223372036854775808, takes 20 characters, so the conversion cannot run
  // out of room and its error code is not looked at. to_chars writes no terminator, hence the
  // append by pointer range.
  char b[24];
  const std::to_chars_result r = std::to_chars(b, b + sizeof(b), v);
  s.append(b, r.ptr);
}

void put_ps(std::string& s, int32_t v) {
  // The sentinel is tested before any formatting, so a reader of the dump never mistakes it for a
  // real number of picoseconds.
  if (v == RBQ_ILLEGAL_DELAY)
    s += "illegal";
  else
    put_num(s, v);
}

// For single ids that may be absent. put_ids does not come through here, so inside a list an id is
// always written as a number. Widening uint32_t to int64_t keeps large ids positive.
void put_id(std::string& s, uint32_t id) {
  if (id == RBQ_NO_ID)
    s += '-';
  else
    put_num(s, id);
}

// "0x" and at least `width` lower-case hexadecimal digits.
void put_hex(std::string& s, uint32_t v, int width) {
  // to_chars gives neither prefix nor padding, so both are added by hand. With v = 0x1f and width
  // 8, two digits come back and six zeros go in front: 0x0000001f. With width 1 the same value
  // gives 0x1f, since width is a minimum and never cuts digits.
  char b[16];
  const std::to_chars_result r = std::to_chars(b, b + sizeof(b), v, 16);
  s += "0x";
  for (int k = static_cast<int>(r.ptr - b); k < width; ++k)
    s += '0';
  s.append(b, r.ptr);
}

// LIST needs only begin() and end() over values that convert to uint32_t, which lets id vectors,
// ranges and the small cell adapters below share one formatter. An empty list gives "[]", and ids
// keep the order of the list.
template <class LIST>
void put_ids(std::string& s, const LIST& list) {
  s += '[';
  bool first = true;
  for (uint32_t id : list) {
    if (!first)
      s += ',';
    put_num(s, id);
    first = false;
  }
  s += ']';
}

// From here on come forms that return a string, for lines built by concatenation. The node and
// edge lines use the put_ forms instead, because they are by far the most numerous.
std::string num(int64_t v) {
  std::string s;
  put_num(s, v);
  return s;
}

std::string ps(int32_t v) {
  std::string s;
  put_ps(s, v);
  return s;
}

std::string id_text(uint32_t id) {
  std::string s;
  put_id(s, id);
  return s;
}

std::string hex(uint32_t v, int width) {
  std::string s;
  put_hex(s, v, width);
  return s;
}

template <class LIST>
std::string ids(const LIST& list) {
  std::string s;
  put_ids(s, list);
  return s;
}

// Corner 0 is written before the slash and corner 1 after it, four values each. An interconnect
// element might read ic{10,12,11,13/8,9,8,10} u(ic)=1, and any of the eight values can be
// "illegal" instead of a number.
void put_element_values(std::string& s, const RBQ_DELAY& d, int32_t element) {
  s += element == RBQ_IC ? "ic{" : "cell{";
  for (int corner = 0; corner < 2; ++corner) {
    int32_t v[4];
    d.values(element, corner, v);
    for (int k = 0; k < 4; ++k) {
      put_ps(s, v[k]);
      if (k < 3)
        s += ',';
    }
    if (corner == 0)
      s += '/';
  }
  s += "} u(";
  s += element == RBQ_IC ? "ic" : "cell";
  s += ")=";
  put_num(s, d.get_stored_unateness(element));
}

void put_delay(std::string& s, const RBQ_DELAY& d) {
  s += "elem=";
  // This names the element the delay reports as its own; the loop below asks about each element
  // separately, so the two parts can differ. A delay with neither element written ends after the
  // elem= field.
  s += d.get_delay_element() == RBQ_IC ? "ic" : d.get_delay_element() == RBQ_CELL ? "cell" : "-";
  for (int32_t e : {RBQ_IC, RBQ_CELL}) {
    if (d.has_element(e)) {
      s += ' ';
      put_element_values(s, d, e);
    }
  }
}

std::string delay_text(const RBQ_DELAY& d) {
  std::string s;
  put_delay(s, d);
  return s;
}

// Numerator and denominator are printed as the object holds them, with no reduction here, so one
// half held as 50 over 100 reads 50/100.
std::string fraction(const BIG_FRACTION& f) { return num(f.get_numerator()) + "/" + num(f.get_denominator()); }

}  // namespace

// The two functions are shared by all dumps in the process and are looked up while a line is being
// made, so install them before dumping. Each null argument resets its own function only.
void rbq_set_term_text_functions(RBQ_OTERM_TEXT_FN oterm_fn, RBQ_ITERM_TEXT_FN iterm_fn) {
  g_oterm_text = oterm_fn ? oterm_fn : default_oterm_text;
  g_iterm_text = iterm_fn ? iterm_fn : default_iterm_text;
}

namespace {

void put_node(std::string& s, const RBQ_NETLIST& netlist, const RBQ_NODE& n) {
  // The node type is the index, so the order of these words must follow the values of the type,
  // and a new type needs an entry here.
  static const char* kinds[] = {"comb", "reg", "io"};
  s += "node ";
  put_num(s, n.get_id());
  s += ' ';
  s += kinds[n.get_node_type()];
  s += " flags=";
  put_hex(s, n.get_flags(), 8);
  const RBQ_NODE_INFO* info = n.get_node_info();
  s += " info=";
  // Any info whose kind is neither OPIN nor IPIN is shown as "named".
  s += !info ? "none" : info->get_kind() == RBQ_NODE_INFO::OPIN ? "opin" : info->get_kind() == RBQ_NODE_INFO::IPIN ? "ipin" : "named";
  s += " term=";
  // The output terminal is asked for first, so it wins if an info object were to offer both.
  if (info && info->get_oterm())
    s += g_oterm_text(info->get_oterm());
  else if (info && info->get_iterm())
    s += g_iterm_text(info->get_iterm());
  else
    s += '-';
  const char* name = n.get_string_name();
  s += " name=";
  s += *name ? name : "-";
  s += " atom=";
  put_id(s, n.get_atom_id());
  // dynamic_cast of a null pointer gives null, so a node without info and a node with another kind
  // of info both end up with iname=0.
  const STA_NODE_INFO* sta = dynamic_cast<const STA_NODE_INFO*>(info);
  s += " iname=";
  put_num(s, sta ? sta->get_iname_id() : 0);
  s += " micro=";
  if (n.has_micro_delays()) {
    for (int k = 0; k < RBQ_MICRO_DELAY_COUNT; ++k) {
      if (k)
        s += ',';
      put_ps(s, n.get_micro_delay(k));
    }
  } else {
    s += '-';
  }
  s += " rate=";
  // An unset rate is a dash here, unlike the "illegal" that put_ps would write, so this field has
  // its own test.
  if (n.get_rate() == RBQ_ILLEGAL_DELAY)
    s += '-';
  else
    put_num(s, n.get_rate());
  // The delay text contains blanks, so braces keep it together as one field, as in sta={elem=cell
  // cell{...} u(cell)=1}.
  const RBQ_DELAY* sta_delay = netlist.get_node_delay_for_sta(&n);
  s += " sta=";
  if (sta_delay) {
    s += '{';
    put_delay(s, *sta_delay);
    s += '}';
  } else {
    s += '-';
  }
  s += " fanin=";
  put_ids(s, n.get_fanin_edges());
  s += " fanout=";
  put_ids(s, n.get_fanout_edges());
  // The synch and clock lists are returned by pointer and dereferenced at once, which relies on
  // registers and latches having both; this test must stay in front of them.
  if (n.is_reg_or_latch()) {
    s += " synch=";
    put_ids(s, *n.get_synch_edges());
    s += " clock=";
    put_ids(s, *n.get_clock_edges());
  }
}

void put_edge(std::string& s, const RBQ_EDGE& e) {
  s += "edge ";
  put_num(s, e.get_id());
  s += ' ';
  put_id(s, e.get_src_node_id());
  s += "->";
  put_id(s, e.get_dst_node_id());
  s += " type=";
  put_num(s, e.get_edge_type());
  s += " flags=";
  put_hex(s, e.get_flags(), 1);
  s += ' ';
  // The delay is dereferenced without a test, so an edge must own a delay object even when no
  // element of it has been written.
  put_delay(s, *e.get_delay());
}

}  // namespace

std::string rbq_dump_node(const RBQ_NETLIST& netlist, const RBQ_NODE& n) {
  std::string s;
  put_node(s, netlist, n);
  return s;
}

void RBQ_NODE::dump_node() const {
  // The node has to belong to a netlist, since the STA delay is looked up there. Flushing makes
  // the line appear at once, even if the program stops soon afterwards.
  const std::string line = rbq_dump_node(*get_netlist(), *this) + "\n";
  std::fputs(line.c_str(), stdout);
  std::fflush(stdout);
}

std::string rbq_dump_edge(const RBQ_NETLIST& /*netlist*/, const RBQ_EDGE& e) {
  std::string s;
  put_edge(s, e);
  return s;
}

// Makes one clk line without its newline; dump_netlist calls it for each entry of the clock
// manager, and it can be used alone for a single clock.
std::string rbq_dump_clock_info(uint32_t node_id, const RBQ_PLL_CLOCK_INFO& c) {
  std::string s = "clk node=" + num(node_id) + " atom=" + num(c.m_atom_id) + " mul=" + num(c.multiply_period_by) +
                  " div=" + num(c.divide_period_by) + " duty=" + fraction(c.duty_cycle) + " phase=" +
                  fraction(c.phase_shift) + " tdelay=" + num(c.time_delay.fraction_numerator) + "," +
                  num(c.time_delay.fraction_denominator) + "," + num(c.time_delay.picoseconds) + " lock=" +
                  ps(c.min_lock_period) + ".." + ps(c.max_lock_period) + " hssi=" + num(c.is_transceiver_clock) +
                  " delay=" + ps(c.m_delay_value) + " lead=" + num(c.m_lead_words[0]) + "," + num(c.m_lead_words[1]) +
                  " flags=" + hex(c.clock_flag, 2) + " serdes=" + num(c.serdes_data_width) + "," +
                  num(c.serdes_flag) + "," + num(c.serdes_kind) + " src=" + (c.get_source_oterm() ? g_oterm_text(c.get_source_oterm()) : "-") +
                  " in=[";
  bool first = true;
  for (const RBQ_IN_CLK_PERIOD& p : c.get_in_clk_periods()) {
    if (!first)
      s += ',';
    s += id_text(p.edge_id) + ":" + ps(p.period_ps);
    // The frequency is added only when valid. An input on edge 7 with a period of 10000 ps and a
    // valid 100 MHz frequency reads 7:10000@100000000/1Hz; without one it reads 7:10000.
    if (p.frequency.is_valid()) {
      s += '@';
      s += fraction(p.frequency.get_hertz());
      s += "Hz";
    }
    first = false;
  }
  return s + "]";
}

namespace {

// The canonical dump, handed to `put` in pieces (each line's text, then its newline).
template <class PUT>
void dump_netlist(const RBQ_NETLIST& nl, PUT&& put) {
  // The text must come without a newline, which goes to put as a piece of its own. A consumer
  // therefore cannot assume that one piece is one line.
  const auto line = [&put](const std::string& text) {
    put(text);
    put(std::string_view("\n"));
  };
  line("netlist family=" + num(nl.get_family()) + " tccs=" + ps(nl.get_tccs()) + " built=" + num(nl.is_built()) +
       " flag=" + hex(nl.get_netlist_flag(), 2) + " nodes=" + num(nl.num_nodes()) + " edges=" + num(nl.num_edges()));
  // Node and edge lines, the bulk of the dump, are made in one reused line.
  std::string text;
  // The bound is the size of the table, not num_nodes(), because an id may have no node behind it;
  // such ids are skipped and leave gaps in the numbering.
  for (uint32_t i = 0; i < nl.node_table_size(); ++i)
    if (const RBQ_NODE* n = nl.get_node_by_id(i)) {
      // clear() keeps the capacity, so after a few long lines hardly any allocation is left. The
      // view handed to put is valid only until the next round, so put has to copy or write it
      // before returning.
      text.clear();
      put_node(text, nl, *n);
      text += '\n';
      put(std::string_view(text));
    }
  for (uint32_t i = 0; i < nl.edge_table_size(); ++i)
    if (const RBQ_EDGE* e = nl.get_edge_by_id(i)) {
      text.clear();
      put_edge(text, *e);
      text += '\n';
      put(std::string_view(text));
    }
  for (uint32_t a = 0; a < nl.cell_table_size(); ++a)
    if (const RBQ_NETLIST_CELL* c = nl.get_cell_from_atom_node_id(a)) {
      // These adapters turn the cell's three pairs of pointers into the begin() and end() that
      // put_ids expects. They hold just the cell pointer and copy no ids.
      struct IN { const RBQ_NETLIST_CELL* c; const uint32_t* begin() const { return c->begin_input(); } const uint32_t* end() const { return c->end_input(); } };
      struct OUT { const RBQ_NETLIST_CELL* c; const uint32_t* begin() const { return c->begin_output(); } const uint32_t* end() const { return c->end_output(); } };
      struct BUR { const RBQ_NETLIST_CELL* c; const uint32_t* begin() const { return c->begin_buried(); } const uint32_t* end() const { return c->end_buried(); } };
      line("cell atom=" + num(a) + " pass=" + num(c->is_pass_through()) + " in=" + ids(IN{c}) + " out=" + ids(OUT{c}) +
           " bur=" + ids(BUR{c}));
    }
  for (uint32_t a = 0; a < nl.io_port_table_size(); ++a) {
    // Atoms without port nodes get no line, so the absence of an ioport line means an empty range.
    RBQ_NODE_ID_RANGE r = nl.get_io_port_node_range_from_atom_node_id(a);
    if (!r.empty())
      line("ioport atom=" + num(a) + " nodes=" + ids(r));
  }
  for (const auto& entry : nl.get_pll_clock_info_manager()->get_all())
    line(rbq_dump_clock_info(entry.first, entry.second));
  for (const auto& entry : *nl.get_jitter_info_manager())
    line("jit node=" + num(entry.first) + " name=" + num(entry.second.name) + " type=" + num(entry.second.type) +
         " upper=" + ps(entry.second.upper) + " lower=" + ps(entry.second.lower));
  // This manager may be absent and is tested, while the other managers in this function are
  // dereferenced directly and must exist.
  if (const RBQ_AUTO_CONSTRAINT_INFO_MGR* aci = nl.get_auto_constraint_info_mgr()) {
    for (const auto& entry : *aci) {
      const RBQ_AUTO_CONSTRAINT_INFO& r = *entry.second;
      line("aci key=" + num(entry.first) + " kind=" + num(r.kind) + " node=" + num(r.node_id) + " edge=" + num(r.edge_id) +
           " setup=" + num(r.int_setup_value) + " hold=" + num(r.int_hold_value) + " delay=" + num(r.gnr_kvs_delay_value) +
           " last=" + num(r.reserved));
    }
  }
  for (const auto& entry : *nl.get_liberty_constraint_manager())
    line("lib node=" + num(entry.first.node_id) + " clock=" + num(entry.first.clock_node_id) +
         " type=" + num(entry.first.type) + " value=" + ps(entry.second));
  std::string hops;
  nl.get_re_hop_db_manager()->get_ccpp_manager()->dump(hops);
  nl.get_re_hop_db_manager()->get_crosstalk_manager()->dump(hops);
  // The text is gathered first but passed on only if at least one manager holds hops, so a netlist
  // without hops has no hops lines at all. When one holds hops, the output of both appears. The
  // text goes to put directly, as it already consists of whole lines.
  if (nl.get_re_hop_db_manager()->get_ccpp_manager()->size() || nl.get_re_hop_db_manager()->get_crosstalk_manager()->size())
    put(std::string_view(hops));
  for (const std::string& l : nl.get_auto_sdc_lines())
    line("sdc " + l);
}

}  // namespace

// Uses the same walk as rbq_write_dump, so both produce the same text; this one holds all of it in
// memory, which matters for a large netlist.
std::string rbq_dump(const RBQ_NETLIST& nl) {
  std::string out;
  dump_netlist(nl, [&out](std::string_view piece) { out.append(piece.data(), piece.size()); });
  return out;
}

// The caller opens and closes the file; here it is only written and flushed. A null file gives
// false.
bool rbq_write_dump(const RBQ_NETLIST& nl, std::FILE* file) {
  if (!file)
    return false;
  // Pieces gather in a buffer of about a megabyte that goes out in one write; the first failed
  // write ends the writing.
  constexpr size_t k_buffer = 1u << 20;
  std::string buffer;
  // The size is tested after a piece has been appended, so the buffer can pass k_buffer by one
  // piece. With 1048570 bytes held, a piece of 100 gives 1048670, still inside the reserved
  // 1052672; a longer piece merely makes the string grow.
  buffer.reserve(k_buffer + 4096);
  bool ok = true;
  // The buffer is cleared even after a failure. The walk over the netlist cannot be stopped from
  // here, so it runs to its end while the remaining text is dropped instead of piling up.
  const auto flush = [&] {
    if (ok && !buffer.empty() && std::fwrite(buffer.data(), 1, buffer.size(), file) != buffer.size())
      ok = false;
    buffer.clear();
  };
  dump_netlist(nl, [&](std::string_view piece) {
    buffer.append(piece.data(), piece.size());
    if (buffer.size() >= k_buffer)
      flush();
  });
  // Writes the last part, which is usually smaller than the buffer and so was not sent by the test
  // above.
  flush();
  // fwrite may only have filled the stream's own buffer, so the flush is what brings out a late
  // error such as a full disk. ferror is sticky: an error left on the stream from before this call
  // also gives false.
  return ok && std::fflush(file) == 0 && !std::ferror(file);
}

// Gives the same edge lines as the full dump, in id order, which suits comparing delays without
// the rest of the netlist.
std::string rbq_dump_delays(const RBQ_NETLIST& nl) {
  std::string out;
  for (uint32_t i = 0; i < nl.edge_table_size(); ++i)
    if (const RBQ_EDGE* e = nl.get_edge_by_id(i))
      out += rbq_dump_edge(nl, *e) + "\n";
  return out;
}

// Tries the source's fanout first and falls back to a scan of the whole edge table, so a miss
// costs a pass over all edges. With parallel edges the first in fanout order is returned. An
// unknown source gives null at once; an unknown destination simply matches nothing.
RBQ_EDGE* rbq_find_edge(const RBQ_NETLIST& nl, uint32_t src, uint32_t dst) {
  const RBQ_NODE* s = nl.get_node_by_id(src);
  if (!s)
    return nullptr;
  for (uint32_t id : s->get_fanout_edges()) {
    RBQ_EDGE* e = nl.get_edge_by_id(id);
    if (e && e->get_dst_node_id() == dst)
      return e;
  }
  // An edge not (yet) in the source's fanout group still counts.
  for (uint32_t i = 0; i < nl.edge_table_size(); ++i) {
    RBQ_EDGE* e = nl.get_edge_by_id(i);
    if (e && e->get_src_node_id() == src && e->get_dst_node_id() == dst)
      return e;
  }
  return nullptr;
}

bool has_edge(const RBQ_NETLIST& nl, uint32_t src, uint32_t dst) { return rbq_find_edge(nl, src, dst) != nullptr; }

// A missing edge is reported as an internal error, not returned as a special delay, so ask
// has_edge first where the edge may be absent. The last three arguments go unchanged to the edge's
// delay object.
int32_t edge_delay(const RBQ_NETLIST& nl, uint32_t src, uint32_t dst, int32_t element, int32_t maxmin, int32_t selector) {
  RBQ_EDGE* e = rbq_find_edge(nl, src, dst);
  if (!e)
    MSG_INTERNAL_ERROR::report("edge_delay: no such edge", "ZEP", __FILE__, __LINE__);
  return e->get_delay()->get_delay(element, maxmin, selector);
}

bool has_node(const RBQ_NETLIST& nl, uint32_t id) { return nl.get_node_by_id(id) != nullptr; }

// The result of the id lookup goes to the manager as it is, so an id without a node arrives there
// as a null pointer.
std::vector<const RBQ_PLL_CLOCK_INFO*> clock_info_of(const RBQ_NETLIST& nl, uint32_t node_id) {
  return nl.get_pll_clock_info_manager()->get_pll_clk_infos(nl.get_node_by_id(node_id));
}

// Builds the full dump and filters it, so each call costs a whole dump. The prefix is plain text:
// "node 1" also picks up node 12, while "node 1 " with the trailing blank picks only node 1. An
// empty prefix returns all lines.
std::vector<std::string> rbq_dump_lines(const RBQ_NETLIST& nl, const std::string& prefix) {
  std::vector<std::string> lines;
  std::string text = rbq_dump(nl);
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    // A last line without a newline is still taken; pos then moves past the end of the text and
    // the loop stops.
    if (end == std::string::npos)
      end = text.size();
    std::string line = text.substr(pos, end - pos);
    // compare shortens its range when the line is shorter than the prefix, so such a line is just
    // unequal and nothing is thrown.
    if (line.compare(0, prefix.size(), prefix) == 0)
      lines.push_back(line);
    pos = end + 1;
  }
  return lines;
}

// Writes one line for each node and, indented below it, one for each fanout edge with its
// destination. Only fanout lists are walked, so an edge not yet in its source's list does not
// show. An existing file at the path is replaced; a null path or a failed open gives false.
bool RBQ_NETLIST::dump_connectivity(const char* path, bool with_delays) const {
  if (!path)
    return false;
  FILE* f = std::fopen(path, "w");
  if (!f)
    return false;
  std::string out;
  for (uint32_t i = 0; i < node_table_size(); ++i) {
    const RBQ_NODE* n = get_node_by_id(i);
    if (!n)
      continue;
    out += "node " + num(i) + " fanin=" + ids(n->get_fanin_edges()) + " fanout=" + ids(n->get_fanout_edges()) + "\n";
    for (uint32_t id : n->get_fanout_edges()) {
      const RBQ_EDGE* e = get_edge_by_id(id);
      // A fanout id without an edge gets no indented line, though it still stands in the fanout
      // list of the node's line.
      if (!e)
        continue;
      out += "  -> " + id_text(e->get_dst_node_id());
      if (with_delays) {
        out += ' ';
        out += delay_text(*e->get_delay());
      }
      out += "\n";
    }
  }
  std::fwrite(out.data(), 1, out.size(), f);
  std::fclose(f);
  return true;
}
