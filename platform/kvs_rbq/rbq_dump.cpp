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
//       hssi=<0|1> delay=<ps> lead=<w0>,<w1> flags=0x<hh> src=<term|-> in=[edge:period[@<n/d>Hz],...]
//   jit node=<id> name=<n> type=<t> upper=<ps> lower=<ps>
//   aci key=<k> kind=<k> node=<id> edge=<id> setup=<ps> hold=<ps> delay=<ps> last=<w>
//   lib node=<id> clock=<id> type=<0..7> value=<ps|illegal>   (Liberty constraints, in key order)
//   hops <ccpp|crosstalk> count=<n>                     (when either manager holds hops)
//   hop <id> prev=<id|-1> gid=0x<hex> delays=<d0>,<d1>,<d2>,<d3> [edges=<ids>]
//   sdc <line>
#include "kvs_rbq/rbq_dump.h"

#include <cinttypes>
#include <cstdio>

#include "jov_msg/jov_msg.h"

namespace {

std::string default_oterm_text(const GNR_ATOM_OTERM*) { return "oterm"; }
std::string default_iterm_text(const GNR_ATOM_ITERM*) { return "iterm"; }
RBQ_OTERM_TEXT_FN g_oterm_text = default_oterm_text;
RBQ_ITERM_TEXT_FN g_iterm_text = default_iterm_text;

std::string num(int64_t v) {
  char b[32];
  std::snprintf(b, sizeof(b), "%" PRId64, v);
  return b;
}

std::string ps(int32_t v) { return v == RBQ_ILLEGAL_DELAY ? "illegal" : num(v); }

std::string id_text(uint32_t id) { return id == RBQ_NO_ID ? "-" : num(id); }

std::string hex(uint32_t v, int width) {
  char b[32];
  std::snprintf(b, sizeof(b), "0x%0*" PRIx32, width, v);
  return b;
}

template <class LIST>
std::string ids(const LIST& list) {
  std::string s = "[";
  bool first = true;
  for (uint32_t id : list) {
    if (!first)
      s += ',';
    s += num(id);
    first = false;
  }
  return s + "]";
}

std::string element_values(const RBQ_DELAY& d, int32_t element) {
  std::string s = element == RBQ_IC ? "ic{" : "cell{";
  for (int corner = 0; corner < 2; ++corner) {
    const int32_t* v = d.values(element, corner);
    for (int k = 0; k < 4; ++k) {
      s += ps(v[k]);
      if (k < 3)
        s += ',';
    }
    if (corner == 0)
      s += '/';
  }
  s += "} u(";
  s += element == RBQ_IC ? "ic" : "cell";
  s += ")=" + num(d.get_stored_unateness(element));
  return s;
}

std::string delay_text(const RBQ_DELAY& d) {
  std::string s = "elem=";
  s += d.get_delay_element() == RBQ_IC ? "ic" : d.get_delay_element() == RBQ_CELL ? "cell" : "-";
  for (int32_t e : {RBQ_IC, RBQ_CELL}) {
    if (d.has_element(e)) {
      s += ' ';
      s += element_values(d, e);
    }
  }
  return s;
}

std::string fraction(const BIG_FRACTION& f) { return num(f.get_numerator()) + "/" + num(f.get_denominator()); }

}  // namespace

void rbq_set_term_text_functions(RBQ_OTERM_TEXT_FN oterm_fn, RBQ_ITERM_TEXT_FN iterm_fn) {
  g_oterm_text = oterm_fn ? oterm_fn : default_oterm_text;
  g_iterm_text = iterm_fn ? iterm_fn : default_iterm_text;
}

std::string rbq_dump_node(const RBQ_NETLIST& netlist, const RBQ_NODE& n) {
  static const char* kinds[] = {"comb", "reg", "io"};
  std::string s = "node " + num(n.get_id()) + " " + kinds[n.get_node_type()] + " flags=" + hex(n.get_flags(), 8);
  const RBQ_NODE_INFO* info = n.get_node_info();
  s += " info=";
  s += !info ? "none" : info->get_kind() == RBQ_NODE_INFO::OPIN ? "opin" : info->get_kind() == RBQ_NODE_INFO::IPIN ? "ipin" : "named";
  s += " term=";
  if (info && info->get_oterm())
    s += g_oterm_text(info->get_oterm());
  else if (info && info->get_iterm())
    s += g_iterm_text(info->get_iterm());
  else
    s += "-";
  const char* name = n.get_string_name();
  s += " name=";
  s += *name ? name : "-";
  s += " atom=" + id_text(n.get_atom_id());
  const STA_NODE_INFO* sta = dynamic_cast<const STA_NODE_INFO*>(info);
  s += " iname=" + num(sta ? sta->get_iname_id() : 0);
  s += " micro=";
  if (n.has_micro_delays()) {
    for (int k = 0; k < RBQ_MICRO_DELAY_COUNT; ++k) {
      if (k)
        s += ',';
      s += ps(n.get_micro_delay(k));
    }
  } else {
    s += "-";
  }
  s += " rate=" + (n.get_rate() == RBQ_ILLEGAL_DELAY ? std::string("-") : num(n.get_rate()));
  const RBQ_DELAY* sta_delay = netlist.get_node_delay_for_sta(&n);
  s += " sta=";
  s += sta_delay ? "{" + delay_text(*sta_delay) + "}" : "-";
  s += " fanin=" + ids(n.get_fanin_edges()) + " fanout=" + ids(n.get_fanout_edges());
  if (n.is_reg_or_latch())
    s += " synch=" + ids(*n.get_synch_edges()) + " clock=" + ids(*n.get_clock_edges());
  return s;
}

std::string rbq_dump_edge(const RBQ_NETLIST& /*netlist*/, const RBQ_EDGE& e) {
  return "edge " + num(e.get_id()) + " " + id_text(e.get_src_node_id()) + "->" + id_text(e.get_dst_node_id()) +
         " type=" + num(e.get_edge_type()) + " flags=" + hex(e.get_flags(), 1) + " " + delay_text(*e.get_delay());
}

std::string rbq_dump_clock_info(uint32_t node_id, const RBQ_PLL_CLOCK_INFO& c) {
  std::string s = "clk node=" + num(node_id) + " atom=" + num(c.m_atom_id) + " mul=" + num(c.multiply_period_by) +
                  " div=" + num(c.divide_period_by) + " duty=" + fraction(c.duty_cycle) + " phase=" +
                  fraction(c.phase_shift) + " tdelay=" + num(c.time_delay.fraction_numerator) + "," +
                  num(c.time_delay.fraction_denominator) + "," + num(c.time_delay.picoseconds) + " lock=" +
                  ps(c.min_lock_period) + ".." + ps(c.max_lock_period) + " hssi=" + num(c.is_transceiver_clock) +
                  " delay=" + ps(c.m_delay_value) + " lead=" + num(c.m_lead_words[0]) + "," + num(c.m_lead_words[1]) +
                  " flags=" + hex(c.m_flags, 2) + " src=" + (c.get_source_oterm() ? g_oterm_text(c.get_source_oterm()) : "-") +
                  " in=[";
  bool first = true;
  for (const RBQ_IN_CLK_PERIOD& p : c.get_in_clk_periods()) {
    if (!first)
      s += ',';
    s += id_text(p.edge_id) + ":" + ps(p.period_ps);
    if (p.frequency.is_valid()) {
      s += '@';
      s += fraction(p.frequency.get_hertz());
      s += "Hz";
    }
    first = false;
  }
  return s + "]";
}

std::string rbq_dump(const RBQ_NETLIST& nl) {
  std::string out;
  out += "netlist family=" + num(nl.get_family()) + " tccs=" + ps(nl.get_tccs()) + " built=" + num(nl.is_built()) +
         " flag=" + hex(nl.get_netlist_flag(), 2) + " nodes=" + num(nl.num_nodes()) + " edges=" + num(nl.num_edges()) + "\n";
  for (uint32_t i = 0; i < nl.node_table_size(); ++i)
    if (const RBQ_NODE* n = nl.get_node_by_id(i))
      out += rbq_dump_node(nl, *n) + "\n";
  for (uint32_t i = 0; i < nl.edge_table_size(); ++i)
    if (const RBQ_EDGE* e = nl.get_edge_by_id(i))
      out += rbq_dump_edge(nl, *e) + "\n";
  for (uint32_t a = 0; a < nl.cell_table_size(); ++a)
    if (const RBQ_NETLIST_CELL* c = nl.get_cell_from_atom_node_id(a)) {
      struct IN { const RBQ_NETLIST_CELL* c; const uint32_t* begin() const { return c->begin_input(); } const uint32_t* end() const { return c->end_input(); } };
      struct OUT { const RBQ_NETLIST_CELL* c; const uint32_t* begin() const { return c->begin_output(); } const uint32_t* end() const { return c->end_output(); } };
      struct BUR { const RBQ_NETLIST_CELL* c; const uint32_t* begin() const { return c->begin_buried(); } const uint32_t* end() const { return c->end_buried(); } };
      out += "cell atom=" + num(a) + " pass=" + num(c->is_pass_through()) + " in=" + ids(IN{c}) + " out=" + ids(OUT{c}) +
             " bur=" + ids(BUR{c}) + "\n";
    }
  for (uint32_t a = 0; a < nl.io_port_table_size(); ++a) {
    RBQ_NODE_ID_RANGE r = nl.get_io_port_node_range_from_atom_node_id(a);
    if (!r.empty())
      out += "ioport atom=" + num(a) + " nodes=" + ids(r) + "\n";
  }
  for (const auto& entry : nl.get_pll_clock_info_manager()->get_all())
    out += rbq_dump_clock_info(entry.first, entry.second) + "\n";
  for (const auto& entry : *nl.get_jitter_info_manager())
    out += "jit node=" + num(entry.first) + " name=" + num(entry.second.name) + " type=" + num(entry.second.type) +
           " upper=" + ps(entry.second.upper) + " lower=" + ps(entry.second.lower) + "\n";
  for (const auto& entry : *nl.get_auto_constraint_info_mgr()) {
    const RBQ_AUTO_CONSTRAINT_INFO& r = *entry.second;
    out += "aci key=" + num(entry.first) + " kind=" + num(r.kind) + " node=" + num(r.node_id) + " edge=" + num(r.edge_id) +
           " setup=" + num(r.int_setup_value) + " hold=" + num(r.int_hold_value) + " delay=" + num(r.gnr_kvs_delay_value) +
           " last=" + num(r.reserved) + "\n";
  }
  for (const auto& entry : *nl.get_liberty_constraint_manager())
    out += "lib node=" + num(entry.first.node_id) + " clock=" + num(entry.first.clock_node_id) +
           " type=" + num(entry.first.type) + " value=" + ps(entry.second) + "\n";
  std::string hops;
  nl.get_re_hop_db_manager()->get_ccpp_manager()->dump(hops);
  nl.get_re_hop_db_manager()->get_crosstalk_manager()->dump(hops);
  if (nl.get_re_hop_db_manager()->get_ccpp_manager()->size() || nl.get_re_hop_db_manager()->get_crosstalk_manager()->size())
    out += hops;
  for (const std::string& line : nl.get_auto_sdc_lines())
    out += "sdc " + line + "\n";
  return out;
}

std::string rbq_dump_delays(const RBQ_NETLIST& nl) {
  std::string out;
  for (uint32_t i = 0; i < nl.edge_table_size(); ++i)
    if (const RBQ_EDGE* e = nl.get_edge_by_id(i))
      out += rbq_dump_edge(nl, *e) + "\n";
  return out;
}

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

int32_t edge_delay(const RBQ_NETLIST& nl, uint32_t src, uint32_t dst, int32_t element, int32_t maxmin, int32_t selector) {
  RBQ_EDGE* e = rbq_find_edge(nl, src, dst);
  if (!e)
    MSG_INTERNAL_ERROR::report("edge_delay: no such edge", "ZEP", __FILE__, __LINE__);
  return e->get_delay()->get_delay(element, maxmin, selector);
}

bool has_node(const RBQ_NETLIST& nl, uint32_t id) { return nl.get_node_by_id(id) != nullptr; }

std::vector<const RBQ_PLL_CLOCK_INFO*> clock_info_of(const RBQ_NETLIST& nl, uint32_t node_id) {
  return nl.get_pll_clock_info_manager()->get_pll_clk_infos(nl.get_node_by_id(node_id));
}

std::vector<std::string> rbq_dump_lines(const RBQ_NETLIST& nl, const std::string& prefix) {
  std::vector<std::string> lines;
  std::string text = rbq_dump(nl);
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos)
      end = text.size();
    std::string line = text.substr(pos, end - pos);
    if (line.compare(0, prefix.size(), prefix) == 0)
      lines.push_back(line);
    pos = end + 1;
  }
  return lines;
}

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
