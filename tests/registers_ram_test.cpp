// RAM register builders: named RAM registers in the atom's cell with their data, clock, enable
// and clear edges in the right groups, the alternative clock and clear bits, the builders
// without their flags, the update-only modes that find what the build made, and flag sets that
// the builders take by value.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "db_mzo/mzo_names.h"
#include "edges_test_fixture.h"

using namespace edges_test;

namespace {

using TEXTS = std::multiset<std::string>;


constexpr int32_t RAM_TYPE = 15;
constexpr int32_t SOURCE_TYPE = 151;
const int32_t RAM_INPUTS[] = {19, 33, 34, 35, 36, 37, 38, 39, 40, 44};
const int32_t RAM_REGISTERS[] = {9, 11, 12, 13, 14, 15, 16};

// The RAM atom: every input driven (two address bits of each kind), one data output read by a
// sink; rows for every input to every RAM port and between the ports, register figures for
// every register port.
struct RAM_DESIGN {
  // Without clocks the atom has no term for the clock inputs 33 and 34.
  explicit RAM_DESIGN(ZEP_TEST_HOST& host, bool with_clocks = true) : atoms(host.design().netlist()) {
    GNR_ATOM_TYPE_INFO* t = atoms.get_or_create_type(RAM_TYPE);
    int32_t base = 100;
    for (int32_t i : RAM_INPUTS) {
      for (int32_t b : RAM_REGISTERS) t->arcs().set(arc(GNR_ARC_IB, i, b, base++, GNR_POSITIVE_UNATE));
      t->arcs().set(arc(GNR_ARC_IO, i, DB_DATA_OUT, base++, GNR_POSITIVE_UNATE));
    }
    for (int32_t a : RAM_REGISTERS)
      for (int32_t b : RAM_REGISTERS) t->arcs().set(arc(GNR_ARC_BB, a, b, 1000 + 10 * a + b, GNR_POSITIVE_UNATE));
    t->arcs().set(arc(GNR_ARC_BO, 9, DB_DATA_OUT, 2001, GNR_POSITIVE_UNATE));
    t->arcs().set(arc(GNR_ARC_BO, 16, DB_DATA_OUT, 2101, GNR_POSITIVE_UNATE));
    for (int32_t b : RAM_REGISTERS)
      for (int32_t id : {7, 8, 9, 15, 16}) t->port_timing_values().set(GNR_ATOM_VALUE_TABLE::ptv_key(b, id), b * 10 + id);

    GNR_ATOM_NODE* source = atoms.create_atom(1, SOURCE_TYPE);
    GNR_ATOM_OTERM* source_out = atoms.add_oterm(source, out(1), 0);
    GNR_ATOM_NODE* sink = atoms.create_atom(2, SOURCE_TYPE);
    atom = atoms.create_atom(3, RAM_TYPE);
    iname = host.design().names().get_or_create_path("top|ram");
    atom->set_instance_name(iname);
    for (int32_t i : RAM_INPUTS) {
      if (!with_clocks && (i == 33 || i == 34)) continue;
      atoms.connect(atoms.add_iterm(atom, in(i), 0), source_out);
    }
    for (int32_t i : {35, 36}) atoms.connect(atoms.add_iterm(atom, in(i), 1), source_out);
    dout = atoms.add_oterm(atom, DB_DATA_OUT, 0);
    atoms.connect(atoms.add_iterm(sink, in(12), 0), dout);
  }

  GNR_ATOM_NETLIST& atoms;
  GNR_ATOM_NODE* atom = nullptr;
  GNR_ATOM_OTERM* dout = nullptr;
  MZO_INSTANCE_NAME* iname = nullptr;
};

// The visitor as the walk runs it, except that it does not go on into the source atoms: an
// input term handed over gets its pin node and the cell edge at once.
class RAM_VISITOR : public ZEP_RECURSIVE_VISITOR {
 public:
  explicit RAM_VISITOR(ZEP_CALL_ARGS* args) : ZEP_RECURSIVE_VISITOR(args) { m_uses_new_vke = true; }
  void visit_atom(GNR_ATOM_NODE*, GNR_ATOM_OTERM*, RBQ_EDGE*) override {}
  void push_pending_iterm(GNR_ATOM_ITERM* iterm, RBQ_EDGE* edge, bool assert_mode) override {
    visit_iterm(iterm, edge, assert_mode);
  }
};

// The largest maximum of the design's row from a RAM input to a RAM port (rows are numbered in
// the order the design sets them, eight per input, and carry base .. base + 3).
int32_t ib_row_max(int32_t input, int32_t port) {
  int32_t base = 100;
  for (int32_t i : RAM_INPUTS) {
    for (int32_t b : RAM_REGISTERS) {
      if (i == input && b == port) return base + 3;
      ++base;
    }
    ++base;
  }
  return -1;
}

NRV_BOOL_VECTOR flag_set(std::initializer_list<uint32_t> bits) {
  NRV_BOOL_VECTOR flags;
  flags.reserve(32);
  flags.set_size(32);
  for (uint32_t b : bits) flags.set(b);
  return flags;
}

const char* suffix_of(const RBQ_NODE* node) {
  const char* name = node->get_string_name();
  const char* s = name;
  for (const char* p = name; *p; ++p)
    if (*p == '|' || *p == '~') s = p + 1;
  return s;
}

// Where an edge comes from: an input term's pin node, or a named or term node of the atom.
std::string source_text(const RBQ_NETLIST& netlist, const RBQ_EDGE* e) {
  const RBQ_NODE* src = netlist.get_node_by_id(e->get_src_node_id());
  if (!src) return "none";
  if (const GNR_ATOM_ITERM* i = src->get_iterm())
    return "in " + std::to_string(i->get_any_usage_as()) + "[" + std::to_string(i->get_index()) + "]";
  if (src->get_oterm()) return "dout";
  return *src->get_string_name() ? suffix_of(src) : "core";
}

TEXTS fanin_of(const RBQ_NETLIST& netlist, const RBQ_NODE* node) {
  TEXTS s;
  auto add = [&](const RBQ_EDGE_GROUP* g, const char* name) {
    if (!g) return;
    for (uint32_t id : *g) {
      const RBQ_EDGE* e = netlist.get_edge_by_id(id);
      s.insert(std::string(name) + " " + std::to_string(e->get_edge_type()) + " " + source_text(netlist, e));
    }
  };
  add(&node->get_fanin_edges(), "fanin");
  add(node->get_synch_edges(), "synch");
  add(node->get_clock_edges(), "clock");
  return s;
}

// The named registers of the atom's cell by suffix.
std::vector<RBQ_NODE*> cell_registers(const RBQ_NETLIST& netlist, const GNR_ATOM_NODE* atom) {
  std::vector<RBQ_NODE*> regs;
  const RBQ_NETLIST_CELL* cell = netlist.get_cell_from_atom_node_id(atom->get_id());
  if (!cell) return regs;
  for (const uint32_t* b = cell->begin_buried(); b != cell->end_buried(); ++b) {
    RBQ_NODE* n = netlist.get_node_by_id(*b);
    if (n && *n->get_string_name()) regs.push_back(n);
  }
  return regs;
}

RBQ_NODE* named(const RBQ_NETLIST& netlist, const GNR_ATOM_NODE* atom, const std::string& suffix) {
  for (RBQ_NODE* n : cell_registers(netlist, atom))
    if (suffix == suffix_of(n)) return n;
  return nullptr;
}

// Builds every RAM register of the atom into the core latch with the given flags.
void build_all(ZEP_RECURSIVE_VISITOR& v, RAM_DESIGN& d, RBQ_NODE* core, const NRV_BOOL_VECTOR& flags) {
  v.create_ram_reg_in(core, d.iname, d.atom, flags);
  v.create_ram_reg_we(core, d.iname, d.atom, flags);
  v.create_ram_reg_re(core, d.iname, d.atom, flags);
  v.create_ram_reg_wa(core, d.iname, d.atom, flags);
  v.create_ram_reg_ra(core, d.iname, d.atom, flags);
  v.create_ram_data_out_reg(core, d.dout, d.atom, flags);
  v.add_register_synch_edges(d.iname, d.atom, flags);
}

TEXTS controls(int32_t clock, int32_t enable, int32_t clear) {
  return {"clock 7 in " + std::to_string(clock) + "[0]", "synch " + std::to_string(enable) + " in " +
                                                              std::to_string(enable) + "[0]",
          "fanin 6 in " + std::to_string(clear) + "[0]"};
}

TEXTS operator+(TEXTS a, const TEXTS& b) {
  a.insert(b.begin(), b.end());
  return a;
}

}  // namespace

TEST(RegistersRam, FlaggedBuildersMakeNamedRamRegistersWithTheirEdges) {
  ZEP_TEST_HOST host;
  RAM_DESIGN d(host);
  RAM_VISITOR v(&host.args());
  RBQ_NETLIST& netlist = host.netlist();
  RBQ_NODE* core = make_latch(netlist);
  build_all(v, d, core, flag_set({8, 9, 10, 11, 12, 13}));

  std::set<std::string> names;
  for (RBQ_NODE* n : cell_registers(netlist, d.atom)) {
    names.insert(suffix_of(n));
    EXPECT_TRUE(n->is_reg()) << suffix_of(n);
    EXPECT_TRUE(n->test_flag(RBQ_NODE_FLAG_RAM)) << suffix_of(n);
  }
  EXPECT_EQ(names, (std::set<std::string>{"reg_in", "reg_we", "reg_re", "reg_wa0", "reg_wa1", "reg_ra0", "reg_ra1"}));

  EXPECT_EQ(fanin_of(netlist, named(netlist, d.atom, "reg_in")), controls(33, 39, 37) + TEXTS({"synch 19 in 19[0]"}));
  EXPECT_EQ(fanin_of(netlist, named(netlist, d.atom, "reg_we")), controls(33, 39, 37));
  EXPECT_EQ(fanin_of(netlist, named(netlist, d.atom, "reg_re")), controls(33, 39, 37) + TEXTS({"synch 19 in 44[0]"}));
  for (int k = 0; k < 2; ++k) {
    const std::string idx = std::to_string(k);
    EXPECT_EQ(fanin_of(netlist, named(netlist, d.atom, "reg_ra" + idx)),
              controls(33, 39, 37) + TEXTS({"synch 36 in 36[" + idx + "]"}));
    EXPECT_EQ(fanin_of(netlist, named(netlist, d.atom, "reg_wa" + idx)),
              controls(33, 39, 37) + TEXTS({"synch 35 in 35[" + idx + "]"}));
  }
  // The core latch is fed by each register (port 44 is a clock port of the timing netlist); the data-out register by the core and, through the
  // synchronous edges, by the read-address registers.
  const std::string bb = std::to_string(DB_MAX_INPUT_PORT_TYPE);
  EXPECT_EQ(fanin_of(netlist, core), TEXTS({"synch 19 reg_in", "synch 19 reg_we", "clock 44 reg_re", "synch 35 reg_wa0",
                                            "synch 35 reg_wa1", "synch 36 reg_ra0", "synch 36 reg_ra1"}));
  RBQ_NODE* dout = netlist.get_rbq_node_from_oterm(d.dout);
  ASSERT_NE(dout, nullptr);
  EXPECT_TRUE(dout->is_reg());
  EXPECT_TRUE(dout->test_flag(RBQ_NODE_FLAG_RAM));
  EXPECT_EQ(fanin_of(netlist, dout),
            controls(33, 39, 37) + TEXTS({"synch 19 core", "synch 36 reg_ra0", "synch 36 reg_ra1"}));
  // Delays: the address edge has the address row into the register port, the edge from the
  // core the buried row 9 -> 16, the register its figures.
  RBQ_NODE* ra0 = named(netlist, d.atom, "reg_ra0");
  EXPECT_EQ(ra0->get_micro_delay(RBQ_TSU), 11 * 10 + 8);
  int address_edges = 0;
  for (uint32_t id : *ra0->get_synch_edges()) {
    const RBQ_EDGE* e = netlist.get_edge_by_id(id);
    if (e->get_edge_type() != 36) continue;
    ++address_edges;
    EXPECT_EQ(e->get_max_cell_delay(), ib_row_max(36, 11));
  }
  EXPECT_EQ(address_edges, 1);
}

TEST(RegistersRam, AlternativeClockAndClearBitsSwitchTheControls) {
  ZEP_TEST_HOST host;
  RAM_DESIGN d(host);
  RAM_VISITOR v(&host.args());
  RBQ_NETLIST& netlist = host.netlist();
  RBQ_NODE* core = make_latch(netlist);
  build_all(v, d, core, flag_set({8, 9, 10, 11, 12, 13, 22, 23, 24, 25, 26, 27}));
  EXPECT_EQ(fanin_of(netlist, named(netlist, d.atom, "reg_re")), controls(34, 40, 38) + TEXTS({"synch 19 in 44[0]"}));
  EXPECT_EQ(fanin_of(netlist, named(netlist, d.atom, "reg_ra1")),
            controls(34, 40, 38) + TEXTS({"synch 36 in 36[1]"}));
  // The write side has one set of controls.
  EXPECT_EQ(fanin_of(netlist, named(netlist, d.atom, "reg_wa1")),
            controls(33, 39, 37) + TEXTS({"synch 35 in 35[1]"}));
  EXPECT_EQ(fanin_of(netlist, netlist.get_rbq_node_from_oterm(d.dout)),
            controls(34, 40, 38) + TEXTS({"synch 19 core", "synch 36 reg_ra0", "synch 36 reg_ra1"}));
}

TEST(RegistersRam, WithoutFlagsTheInputsGoStraightIntoTheCore) {
  ZEP_TEST_HOST host;
  RAM_DESIGN d(host);
  RAM_VISITOR v(&host.args());
  RBQ_NETLIST& netlist = host.netlist();
  RBQ_NODE* core = make_latch(netlist);
  build_all(v, d, core, flag_set({}));
  EXPECT_TRUE(cell_registers(netlist, d.atom).empty());
  EXPECT_EQ(fanin_of(netlist, core), TEXTS({"synch 19 in 19[0]", "clock 44 in 44[0]", "synch 35 in 35[0]",
                                            "synch 35 in 35[1]", "synch 36 in 36[0]", "synch 36 in 36[1]"}));
  RBQ_NODE* dout = netlist.get_rbq_node_from_oterm(d.dout);
  ASSERT_NE(dout, nullptr);
  EXPECT_FALSE(dout->is_reg_or_latch());
  EXPECT_TRUE(dout->test_flag(RBQ_NODE_FLAG_RAM));
  EXPECT_EQ(fanin_of(netlist, dout), TEXTS({"fanin 19 core"}));
  EXPECT_EQ(netlist.get_edge_by_id(*dout->begin_fanin())->get_max_cell_delay(), 2004);  // row 9 -> data out
}

TEST(RegistersRam, UpdateOnlyModesFindWhatTheBuildMadeAndRewriteItsDelays) {
  for (bool registered : {true, false}) {
    SCOPED_TRACE(registered ? "registered" : "not registered");
    ZEP_TEST_HOST host;
    RAM_DESIGN d(host);
    RBQ_NETLIST& netlist = host.netlist();
    RBQ_NODE* core = make_latch(netlist);
    const NRV_BOOL_VECTOR flags = registered ? flag_set({8, 9, 10, 11, 12, 13}) : flag_set({});
    {
      RAM_VISITOR build(&host.args());
      build_all(build, d, core, flags);
    }
    // Every address edge loses its delay; the update writes it again on the same edge.
    std::vector<RBQ_EDGE*> address_edges;
    for (uint32_t id = 0; id < netlist.edge_table_size(); ++id) {
      RBQ_EDGE* e = netlist.get_edge_by_id(id);
      if (e && (e->get_edge_type() == 35 || e->get_edge_type() == 36) &&
          netlist.get_node_by_id(e->get_src_node_id())->get_iterm()) {
        address_edges.push_back(e);
      }
    }
    ASSERT_EQ(address_edges.size(), 4u);
    std::vector<int32_t> built;
    for (RBQ_EDGE* e : address_edges) {
      built.push_back(e->get_max_cell_delay());
      RBQ_DELAY_LOCK lock(e->get_delay());
      e->get_delay()->set_delay(RBQ_CELL, 0, 0, 0, 0);
    }
    const std::string before = rbq_dump(netlist);
    host.args().sync_mode = 2;
    RAM_VISITOR update(&host.args());
    build_all(update, d, core, flags);
    for (size_t i = 0; i < address_edges.size(); ++i) EXPECT_EQ(address_edges[i]->get_max_cell_delay(), built[i]);
    // Nothing new: the same nodes and edges.
    const std::string after = rbq_dump(netlist);
    auto count_lines = [](const std::string& text, const char* prefix) {
      size_t n = 0;
      for (size_t p = 0; (p = text.find(prefix, p)) != std::string::npos; ++p) ++n;
      return n;
    };
    EXPECT_EQ(count_lines(after, "\nnode "), count_lines(before, "\nnode "));
    EXPECT_EQ(count_lines(after, "\nedge "), count_lines(before, "\nedge "));
  }
}

TEST(RegistersRam, FlagSetsAreTakenByValue) {
  ZEP_TEST_HOST host;
  RAM_DESIGN d(host);
  RAM_VISITOR v(&host.args());
  RBQ_NODE* core = make_latch(host.netlist());
  const uint64_t words_before = mem_live_count_of("NRV", "NRV_BOOL_VECTOR words");
  {
    NRV_BOOL_VECTOR flags = flag_set({8, 9, 10, 11, 12, 13});
    const uint32_t* caller_words = flags.words();
    build_all(v, d, core, flags);
    // The caller's set is untouched: same words, same bits.
    EXPECT_EQ(flags.words(), caller_words);
    for (uint32_t b : {8u, 9u, 10u, 11u, 12u, 13u}) EXPECT_TRUE(flags.test(b));
    EXPECT_EQ(mem_live_count_of("NRV", "NRV_BOOL_VECTOR words"), words_before + 1);
  }
  // Every copy the builders took was freed once, and the caller's words with the caller's set.
  EXPECT_EQ(mem_live_count_of("NRV", "NRV_BOOL_VECTOR words"), words_before);
}

TEST(RegistersRam, InternalErrors) {
  ZEP_TEST_HOST host;
  RAM_DESIGN d(host);
  RAM_VISITOR v(&host.args());
  RBQ_NODE* core = make_latch(host.netlist());
  const NRV_BOOL_VECTOR flags = flag_set({8});
  const char* const text = "(iname != 0) && (gnr_node != 0)";
  EXPECT_EQ(zep_internal_error_of([&] { v.create_ram_reg_in(core, nullptr, d.atom, flags); }), text);
  EXPECT_EQ(zep_internal_error_of([&] { v.create_ram_reg_we(core, d.iname, nullptr, flags); }), text);
  EXPECT_EQ(zep_internal_error_of([&] { v.create_ram_reg_re(core, nullptr, d.atom, flags); }), text);
  EXPECT_EQ(zep_internal_error_of([&] { v.create_ram_reg_ra(core, nullptr, d.atom, flags); }), text);
  EXPECT_EQ(zep_internal_error_of([&] { v.create_ram_reg_wa(core, nullptr, d.atom, flags); }), text);
  EXPECT_EQ(zep_internal_error_of([&] { v.add_register_synch_edges(nullptr, d.atom, flags); }), text);
  EXPECT_EQ(zep_internal_error_of([&] { v.create_ram_data_out_reg(nullptr, d.dout, d.atom, flags); }),
            "(oterm != 0) && (gnr_node != 0) && (rlatch_node != 0)");
}

// One RAM atom and its core latch under a visitor of class VISITOR (made after the verbose flag).
template <class VISITOR = RAM_VISITOR>
struct RAM_RUN {
  explicit RAM_RUN(bool with_clocks = true, bool verbose = false)
      : d(host, with_clocks), v(args(verbose)), netlist(host.netlist()), core(make_latch(netlist)) {}
  ZEP_CALL_ARGS* args(bool verbose) {
    host.args().verbose = verbose;
    return &host.args();
  }
  ZEP_TEST_HOST host;
  RAM_DESIGN d;
  VISITOR v;
  RBQ_NETLIST& netlist;
  RBQ_NODE* core;
};

// A register without a clock term is no error: with the verbose flag each register says so.
TEST(RegistersRam, RegistersWithoutAClockSayItWhenVerbose) {
  for (const bool verbose : {true, false}) {
    SCOPED_TRACE(verbose ? "verbose" : "quiet");
    RAM_RUN<> r(false, verbose);
    msg_clear_debug_lines();
    build_all(r.v, r.d, r.core, flag_set({8, 9, 12, 13}));
    std::vector<std::string> texts;
    for (const std::string& t : debug_texts())
      if (t.find("no clock") != std::string::npos) texts.push_back(t);
    EXPECT_EQ(texts, verbose ? (std::vector<std::string>{"Data in register has no clock", "WE register has no clock",
                                                         "RE register has no clock", "Data out register has no clock"})
                             : std::vector<std::string>{});
    // The registers are made all the same, with no clock edge.
    for (const char* name : {"reg_in", "reg_we", "reg_re"}) {
      RBQ_NODE* reg = named(r.netlist, r.d.atom, name);
      ASSERT_NE(reg, nullptr) << name;
      EXPECT_TRUE(reg->get_clock_edges()->empty()) << name;
    }
  }
}

// An address term into a destination that is no register (the core latch) takes the row into
// the core's port 9; into an address register, the row into the register's port.
TEST(RegistersRam, AddressDelaysFollowTheDestination) {
  for (const bool registered : {false, true}) {
    SCOPED_TRACE(registered ? "registered" : "into the core");
    RAM_RUN<> r;
    const NRV_BOOL_VECTOR flags = registered ? flag_set({10, 11}) : flag_set({});
    r.v.create_ram_reg_wa(r.core, r.d.iname, r.d.atom, flags);
    r.v.create_ram_reg_ra(r.core, r.d.iname, r.d.atom, flags);
    int address_edges = 0;
    for (uint32_t id = 0; id < r.netlist.edge_table_size(); ++id) {
      const RBQ_EDGE* e = r.netlist.get_edge_by_id(id);
      const RBQ_NODE* src = e ? r.netlist.get_node_by_id(e->get_src_node_id()) : nullptr;
      if (!src || !src->get_iterm()) continue;
      const int32_t type = e->get_edge_type();
      if (type != 35 && type != 36) continue;
      ++address_edges;
      EXPECT_EQ(e->get_max_cell_delay(), ib_row_max(type, registered ? (type == 35 ? 12 : 11) : 9)) << type;
    }
    EXPECT_EQ(address_edges, 4);
  }
}

// A register node the node creators do not make is an internal error of the builder.
class NO_REGISTER_VISITOR : public RAM_VISITOR {
 public:
  using RAM_VISITOR::RAM_VISITOR;
  RBQ_NODE* create_buried_reg_node(GNR_ATOM_NODE*, MZO_INSTANCE_NAME*, const char*, bool, bool) override {
    return nullptr;
  }
  RBQ_NODE* get_or_create_reg_node_for_oterm(GNR_ATOM_OTERM*, bool*) override { return nullptr; }
};

TEST(RegistersRam, AMissingRegisterNodeIsAnInternalError) {
  RAM_RUN<NO_REGISTER_VISITOR> r;
  const NRV_BOOL_VECTOR flags = flag_set({8, 9, 10, 11, 12, 13});
  RAM_DESIGN& d = r.d;
  EXPECT_EQ(zep_internal_error_of([&] { r.v.create_ram_reg_in(r.core, d.iname, d.atom, flags); }), "reg_node != 0");
  EXPECT_EQ(zep_internal_error_of([&] { r.v.create_ram_reg_we(r.core, d.iname, d.atom, flags); }), "reg_node != 0");
  EXPECT_EQ(zep_internal_error_of([&] { r.v.create_ram_reg_re(r.core, d.iname, d.atom, flags); }), "reg_node != 0");
  EXPECT_EQ(zep_internal_error_of([&] { r.v.create_ram_data_out_reg(r.core, d.dout, d.atom, flags); }), "reg_node != 0");
  EXPECT_EQ(zep_internal_error_of([&] { r.v.create_ram_reg_wa(r.core, d.iname, d.atom, flags); }), "src_node != 0");
  EXPECT_EQ(zep_internal_error_of([&] { r.v.create_ram_reg_ra(r.core, d.iname, d.atom, flags); }), "src_node != 0");
}
