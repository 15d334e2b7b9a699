// The Solkar visitor: the factory's class for family 42, the fourteen visit operations it changes
// on top of the KDQ routing it keeps, the probe block, and the register and configuration blocks
// it shares with the Kaldo and Virn classes.
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "solkar_test_support.h"

namespace {

// The handlers the Solkar and KDQ routing reach, each recording its name instead of building.
class RECORDING_SOLKAR_VISITOR : public ZEP_SOLKAR_VISITOR {
 public:
  using ZEP_SOLKAR_VISITOR::ZEP_SOLKAR_VISITOR;
  std::vector<std::string> calls;
#define RECORD(handler) \
  void handler(GNR_ATOM_NODE*, GNR_ATOM_OTERM*, RBQ_EDGE*) override { calls.push_back(#handler); }
  RECORD(build_kaldo_ff) RECORD(build_kaldo_io_ibuf) RECORD(build_kaldo_io_obuf) RECORD(build_kaldo_io_pad)
  RECORD(build_kaldo_ddio_in) RECORD(build_kaldo_ddio_out) RECORD(build_kaldo_ddio_oe)
  RECORD(build_kaldo_pass_through_block) RECORD(build_kaldo_dqs_delay_chain) RECORD(build_kaldo_dqs_enable_ctrl)
  RECORD(build_kaldo_lcell_comb) RECORD(build_kdq_pll) RECORD(build_kdq_ram_block) RECORD(build_kdq_lutram)
  RECORD(build_hssi_tx_pma) RECORD(build_hssi_clock_divider) RECORD(build_kaldo_jtag)
#undef RECORD
};

// The forwarders of the class as the description's table gives them: atom type -> handler.
const std::map<int32_t, std::string> k_forwarders = {
    {133, "build_kaldo_ff"},          {134, "build_kaldo_io_ibuf"},           {135, "build_kaldo_io_obuf"},
    {136, "build_kaldo_io_pad"},      {128, "build_kaldo_ddio_in"},           {130, "build_kaldo_ddio_out"},
    {129, "build_kaldo_ddio_oe"},     {139, "build_kaldo_pass_through_block"}, {131, "build_kaldo_dqs_delay_chain"},
    {132, "build_kaldo_dqs_enable_ctrl"},
};
// A few of the KDQ routes the class inherits, from both ends of the KDQ table.
const std::map<int32_t, std::string> k_inherited = {
    {152, "build_kaldo_lcell_comb"}, {154, "build_kaldo_jtag"},  {165, "build_hssi_clock_divider"},
    {173, "build_hssi_tx_pma"},      {184, "build_kdq_pll"},     {185, "build_kdq_ram_block"},
    {186, "build_kdq_lutram"},       {106, "build_kdq_pll"},
};

// One atom of each type, each with one output term 3 and no device data.
std::string one_atom_of_each(const std::vector<int32_t>& types) {
  std::string d;
  for (int32_t t : types) {
    const std::string n = std::to_string(t);
    d += "atomtype " + n + "\natom " + n + " " + n + " top|a" + n + "\n  out 3 0\n";
  }
  return "family 42\nnew_vke 1\n" + d;
}

// A probe block (atom 2) whose inputs come from a source block (atom 1, outputs 3 and 9); `outs`
// are the outputs it has, `read` those a reader takes (each read through an output buffer and pad).
std::string probe(const std::vector<int32_t>& outs, const std::vector<int32_t>& read) {
  std::string d = "atom 1 139 top|src\n  out 3 0\n  out 9 0\natom 2 138 top|probe\n";
  for (int32_t in : {180, 385}) d += "  in " + std::to_string(in) + " 0 <- 1.3.0\n";
  for (int32_t in : {242, 904, 902, 386}) d += "  in " + std::to_string(in) + " 0 <- 1.9.0\n";
  for (int32_t o : outs) d += "  out " + std::to_string(o) + " 0\n";
  uint32_t id = 10;
  for (int32_t o : read) {
    d += solkar_reader(id, "2." + std::to_string(o) + ".0");
    id += 2;
  }
  return solkar_design(d);
}
const std::vector<int32_t> k_probe_outputs = {882, 880, 883, 881, 884, 545, 223};

}  // namespace

TEST(SolkarVisitor, Family42MakesTheSolkarClassPrimedAsTheKdqOne) {
  // The same design run as family 42 and as KDQ family 7: the same priming calls.
  std::vector<std::vector<GNR_LUTMASK_CACHE_CALL>> logs;
  for (int32_t family : {42, 7}) {
    ZEP_FAMILY_HOST host(solkar_design("atom 1 139 top|src\n  out 3 0\n"), family);
    GNR_ATOM_LUTMASK_CACHE::clear_call_log();
    ZEP_RECURSIVE_VISITOR* v = zep_create_recursive_visitor(&host.args());
    ASSERT_NE(v, nullptr) << family;
    EXPECT_EQ(dynamic_cast<ZEP_SOLKAR_VISITOR*>(v) != nullptr, family == 42) << family;
    EXPECT_NE(dynamic_cast<ZEP_KDQ_VISITOR*>(v), nullptr) << family;
    zep_delete_visitor(v);
    logs.push_back(GNR_ATOM_LUTMASK_CACHE::call_log());
  }
  ASSERT_FALSE(logs[0].empty());
  ASSERT_EQ(logs[0].size(), logs[1].size());
  for (size_t i = 0; i < logs[0].size(); ++i) {
    EXPECT_EQ(logs[0][i].kind, logs[1][i].kind) << i;
    EXPECT_EQ(logs[0][i].atom_ids, logs[1][i].atom_ids) << i;
  }
}

TEST(SolkarVisitor, RoutingListHasTheFourteenChangedOperations) {
  EXPECT_EQ(zep_solkar_route_count(), 14u);
  EXPECT_EQ(zep_solkar_routes()[0].atom_type, 295u);
  EXPECT_EQ(zep_solkar_routes()[13].atom_type, 132u);
  for (uint32_t own : {295u, 137u, 138u, 127u}) {
    ASSERT_NE(zep_solkar_route_of_atom_type(own), nullptr) << own;
    EXPECT_EQ(zep_solkar_route_of_atom_type(own)->handler_slot, static_cast<uint32_t>(ZEP_OP_COUNT)) << own;
  }
  for (const auto& [type, handler] : k_forwarders) {
    const ZEP_SOLKAR_ROUTE* r = zep_solkar_route_of_atom_type(static_cast<uint32_t>(type));
    ASSERT_NE(r, nullptr) << type;
    EXPECT_STREQ(ZEP_RECURSIVE_VISITOR::s_operation_names[r->handler_slot], handler.c_str()) << type;
  }
  // The KDQ types are inherited, not changed.
  for (uint32_t kdq : {152u, 186u, 45u}) EXPECT_EQ(zep_solkar_route_of_atom_type(kdq), nullptr) << kdq;
}

TEST(SolkarVisitor, EveryForwardedAndInheritedTypeReachesItsHandlerThroughTheDispatcher) {
  std::vector<int32_t> types = {45, 33, 242, 2, 3};
  for (const auto* table : {&k_forwarders, &k_inherited}) {
    for (const auto& [type, handler] : *table) types.push_back(type);
  }
  KALDO_HOST host(one_atom_of_each(types));
  RECORDING_SOLKAR_VISITOR v(&host.args());
  for (const auto* table : {&k_forwarders, &k_inherited}) {
    for (const auto& [type, handler] : *table) {
      v.calls.clear();
      v.visit_atom(host.atom(static_cast<uint32_t>(type)), host.oterm(static_cast<uint32_t>(type), 3), nullptr);
      EXPECT_EQ(v.calls, std::vector<std::string>{handler}) << type;
    }
  }
  auto error_of = [&](uint32_t type) {
    return zep_internal_error_of([&] { v.visit_atom(host.atom(type), host.oterm(type, 3), nullptr); });
  };
  v.calls.clear();
  EXPECT_EQ(error_of(45), "Should not have this block in this netlist!");
  // Kaldo and Virn logic types are not this family's.
  for (uint32_t type : {33u, 242u, 2u, 3u}) EXPECT_EQ(error_of(type), "unknown atom for this family") << type;
  EXPECT_TRUE(v.calls.empty());
}

TEST(SolkarVisitor, ProbeBlockReachedThroughScanOutBuildsBothRegistersAndEveryUsedOutput) {
  KALDO_HOST host(probe(k_probe_outputs, {223, 883, 881, 884, 545}));
  ASSERT_EQ(host.build(), "");
  // clock_out: clocked by the scan clock 180, fed by 242, 904 and 902, buried type 101; data_out:
  // clocked by 385 with the atom's delay for 385 to buried type 230, fed by 386. Neither gets a
  // cell delay on its fanout edges (no edges out of them at all here).
  const struct {
    int32_t out;
    int32_t buried;
    std::vector<std::pair<int32_t, int32_t>> inputs;  // input type, arc
  } registers[] = {{882, 101, {{180, 3201}, {242, 3202}, {904, 3203}, {902, 3204}}},
                   {880, 230, {{385, 3205}, {386, 3206}}}};
  for (const auto& r : registers) {
    RBQ_NODE* reg = host.onode(2, r.out);
    ASSERT_NE(reg, nullptr) << r.out;
    EXPECT_TRUE(reg->is_reg()) << r.out;
    kaldo_expect_micro_delays(reg, r.buried);
    for (const auto& [input, arc] : r.inputs) {
      EXPECT_EQ(kaldo_cell_values(host.edge_from(2, input, reg)), solkar_arc(arc)) << r.out << " " << input;
    }
    EXPECT_EQ(host.edge_ids_into(reg).size(), r.inputs.size()) << r.out;
    EXPECT_EQ(reg->get_fanout_edges().size(), 0u) << r.out;
  }
  // The combinational outputs: select_out without edges, the others from 385 or 242.
  ASSERT_NE(host.onode(2, 883), nullptr);
  EXPECT_FALSE(host.onode(2, 883)->is_reg());
  EXPECT_EQ(host.edge_ids_into(host.onode(2, 883)).size(), 0u);
  const struct {
    int32_t out;
    int32_t input;
    int32_t arc;
  } outputs[] = {{881, 385, 3207}, {884, 385, 3208}, {545, 385, 3209}, {223, 242, 3210}};
  for (const auto& o : outputs) {
    RBQ_NODE* n = host.onode(2, o.out);
    ASSERT_NE(n, nullptr) << o.out;
    EXPECT_EQ(host.edge_ids_into(n).size(), 1u) << o.out;
    EXPECT_EQ(kaldo_cell_values(host.edge_from(2, o.input, n)), solkar_arc(o.arc)) << o.out;
  }
  // Input 242 feeds both the clock_out register and scan_out.
  EXPECT_NE(host.edge_from(2, 242, host.onode(2, 223)), nullptr);
  EXPECT_NE(host.edge_from(2, 242, host.onode(2, 882)), nullptr);
}

TEST(SolkarVisitor, ProbeBlockWithItsCombinationalOutputsUnconnectedStillGetsItsTwoRegisters) {
  // Reached through clock_out; the other five terms exist but drive nothing.
  KALDO_HOST host(probe(k_probe_outputs, {882}));
  ASSERT_EQ(host.build(), "");
  EXPECT_TRUE(host.onode(2, 882)->is_reg());
  ASSERT_NE(host.onode(2, 880), nullptr);
  EXPECT_TRUE(host.onode(2, 880)->is_reg());
  for (int32_t out : {883, 881, 884, 545, 223}) EXPECT_EQ(host.onode(2, out), nullptr) << out;
}

TEST(SolkarVisitor, SolkarFlipFlopIsTheKaldoRegister) {
  // Implementation 392, which the Virn register refuses, is a Kaldo register with its Kaldo arcs;
  // 397 builds nothing.
  const std::string src = "atom 1 139 top|src\n  out 3 0\n  out 9 0\n";
  auto ff = [&](uint32_t id, int impl) {
    const std::string a = std::to_string(id);
    return "atom " + a + " 133 top|ff" + a + "\n  impl " + std::to_string(impl) +
           "\n  in 7 0 <- 1.3.0\n  in 19 0 <- 1.9.0\n  in 1 0 <- 1.9.0\n  out 10 0\n";
  };
  KALDO_HOST host(solkar_design(src + ff(2, 392) + ff(3, 397) + solkar_reader(10, "2.10.0") + solkar_reader(12, "3.10.0")));
  ASSERT_EQ(host.build(), "");
  RBQ_NODE* reg = host.onode(2, 10);
  ASSERT_NE(reg, nullptr);
  kaldo_expect_micro_delays(reg, 28);
  EXPECT_EQ(kaldo_cell_values(host.edge_from(2, 19, reg)), solkar_arc(203));
  EXPECT_EQ(host.edge_types_into(reg), (std::vector<int32_t>{7, 19}));  // no preset edge from input 1
  EXPECT_EQ(host.onode(3, 10), nullptr);
  EXPECT_EQ(host.debug_lines_with("Warning: no timing node for OPORT_10[0] of top|ff3").size(), 1u);
}

TEST(SolkarVisitor, DelaysAreNotCheckedForLegalityAsInKdqNetlists) {
  // A KDQ LUT cell whose device data holds an illegal delay for its input: fatal in a KDQ
  // netlist, built in a Solkar one.
  const std::string design =
      "new_vke 1\natomtype 183 out 3 9\natomtype 152 in 12 out 9 kind lcell\n  arc io 12 9 u 0 = illegal illegal\n"
      "atomtype 175 in 9 out 114 kind obuf\n  arc io 9 114 u 0 = 100 50\natomtype 177 in 117 out 116 kind pin\n"
      "atom 1 183 top|src\n  out 3 0\natom 2 152 top|lut\n  in 12 0 <- 1.3.0\n  out 9 0\n"
      "atom 3 175 top|obuf\n  in 9 0 <- 2.9.0\n  out 114 0\natom 4 177 top|pad\n  bit 5\n  in 117 0 <- 3.114.0\n"
      "  out 116 0\n  p enum 17 0\n";
  ZEP_FAMILY_HOST solkar("family 42\n" + design);
  EXPECT_EQ(solkar.run_full(), "");
  ASSERT_NE(solkar.onode(2, 9), nullptr);
  EXPECT_EQ(solkar.edges(solkar.inode(2, 12), solkar.onode(2, 9)).size(), 1u);
  ZEP_FAMILY_HOST kdq("family 7\n" + design);
  EXPECT_EQ(kdq.run_full().rfind("Illegal delay for ", 0), 0u);
}
