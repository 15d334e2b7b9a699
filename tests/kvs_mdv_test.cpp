// Mapper creation and deletion (deletion is safe without mappers), the Prevan timing singleton,
// the mapper's logical atoms and the models' answers from the `mdv` tables.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cmp/cmp_facade.h"
#include "db_gnr_atom/gnr_atom.h"
#include "fx_design/fx_design.h"
#include "jov_mem/jov_mem.h"
#include "jov_msg/jov_msg.h"
#include "kvs_mdv/kvs_mdv.h"

namespace {
// Gives a port number the enum type that term lookups take, so OUT(16) finds the term the design
// text writes as `out 16 0`.
constexpr DB_OUTPUT_PORT_TYPE OUT(int32_t t) { return static_cast<DB_OUTPUT_PORT_TYPE>(t); }
}  // namespace

TEST(KvsMdv, DeleteWithoutMappersIsSafe) {
  EXPECT_FALSE(MDV_MAPPER::has_mappers());
  MDV_MAPPER::delete_mappers();
  MDV_MAPPER::delete_mappers();
  EXPECT_FALSE(MDV_MAPPER::has_mappers());
  // The counts are exact, so the log has to start this test at zero. A delete that finds no
  // mappers is still counted, and it creates none on the way.
  EXPECT_EQ(mdv_mapper_log().delete_calls, 2);
  EXPECT_EQ(mdv_mapper_log().create_from_netlist + mdv_mapper_log().create_from_atoms, 0);
}

TEST(KvsMdv, CreateFromNetlistOrAtomsThenDelete) {
  GNR_ATOM_NETLIST netlist;
  MDV_MAPPER::create_mappers(&netlist);
  EXPECT_TRUE(MDV_MAPPER::has_mappers());
  // The log keeps the caller's address rather than a copy, so the netlist has to outlive the use
  // of the log.
  EXPECT_EQ(mdv_mapper_log().netlist, &netlist);

  // A second creation replaces the first one's mappers.
  std::vector<GNR_ATOM_NODE*> atoms = {netlist.create_atom(0, 230), netlist.create_atom(1, 230)};
  CMP_FACADE facade_object;
  CMP_FACADE* facade = &facade_object;
  // No delete comes between the two creations. The log then describes the latest source alone, so
  // the netlist pointer goes back to null, while the two counters keep adding up to 1 and 1.
  MDV_MAPPER::create_mappers(atoms, facade);
  EXPECT_EQ(mdv_mapper_log().netlist, nullptr);
  EXPECT_EQ(mdv_mapper_log().atoms, atoms);
  EXPECT_EQ(mdv_mapper_log().facade, facade);
  EXPECT_EQ(mdv_mapper_log().create_from_netlist, 1);
  EXPECT_EQ(mdv_mapper_log().create_from_atoms, 1);

  MDV_MAPPER::delete_mappers();
  EXPECT_FALSE(MDV_MAPPER::has_mappers());
  // Deleting also empties the logged atom list, which would otherwise keep pointers to atoms that
  // die with the local netlist.
  EXPECT_TRUE(mdv_mapper_log().atoms.empty());
}

TEST(KvsMdv, PrevanTimingIsMadeOnFirstUseAndAnswersAbsentUntilSet) {
  // This has to be asked before the first get_instance(), because that call is what makes the
  // object.
  EXPECT_FALSE(MDV_PREVAN_TIMING::instance_exists());
  MDV_PREVAN_TIMING* timing = MDV_PREVAN_TIMING::get_instance();
  ASSERT_NE(timing, nullptr);
  EXPECT_TRUE(MDV_PREVAN_TIMING::instance_exists());
  EXPECT_EQ(MDV_PREVAN_TIMING::get_instance(), timing);
  EXPECT_FALSE(timing->is_timing_available());
  EXPECT_FALSE(timing->use_min_delays());
  GNR_ATOM_NETLIST netlist;
  GNR_ATOM_NODE* atom = netlist.create_atom(0, 600);
  const GNR_ATOM_ITERM* iterm = netlist.add_iterm(atom, static_cast<DB_INPUT_PORT_TYPE>(3), 0);
  const GNR_ATOM_OTERM* oterm = netlist.add_oterm(atom, static_cast<DB_OUTPUT_PORT_TYPE>(9), 0);
  // Same atom and same port type as the term before, only the index differs (1, not 0). The last
  // check of the test uses it to show that unateness is stored for the exact pair of terms.
  const GNR_ATOM_OTERM* other_oterm = netlist.add_oterm(atom, static_cast<DB_OUTPUT_PORT_TYPE>(9), 1);
  EXPECT_EQ(timing->get_unateness(atom, iterm, oterm), MDV_UNATENESS_UNKNOWN);

  // The setters are free functions, yet the pointer fetched earlier sees their values at once; it
  // need not be fetched again.
  mdv_set_timing_available(true);
  mdv_set_use_min_delays(true);
  mdv_set_unateness(iterm, oterm, 1);
  EXPECT_TRUE(timing->is_timing_available());
  EXPECT_TRUE(timing->use_min_delays());
  EXPECT_EQ(timing->get_unateness(atom, iterm, oterm), 1);
  EXPECT_EQ(timing->get_unateness(atom, iterm, other_oterm), MDV_UNATENESS_UNKNOWN);
}

namespace {

// A physical register (331) driven by a LUT, with a fanout move of its IO-like terms, and the
// model tables of the `mdv` lines.
const char* const k_mdv_design = R"(
family 30
atomtype 326 in 12 out 9
atomtype 328 in 7 12 out 10 16 17
atomtype 331 in 7 12 out 10 16 17
atom 1 326 top|lut
  in 12 0
  out 9 0
atom 2 331 top|phys
  in 12 0 <- 1.9.0
  out 10 0
  out 16 0
  out 17 0
atom 3 326 top|load
  in 12 0 <- 2.16.0
  out 9 0
mdv map 2 io_state 3 move 16 17
mdv cell 1 12.0 9.0 = 101 102 103 104 u 1
mdv reg 2 10.0 = 201 202 203 204
mdv regport 2 10.0 12.0 = 205 206
mdv arc 2 10.0 bur.28 out.10 = 301 -1
mdv micro 2 10.0 7 = 401
mdv port 2 in.12.0 = 90
mdv clock 2 in.90 = 33
mdv clear 2 out.91 = 37
mdv timing 1
)";

// Parses the text above into a design that the caller then installs. A source such as `<- 1.9.0`
// reads as atom 1, output type 9, index 0, and the `mdv` lines name terms the same way.
std::unique_ptr<FX_DESIGN> install_mdv_design() {
  std::string error;
  auto design = fx_load_text(k_mdv_design, "mdv.fx", &error);
  // A helper that returns a value cannot use ASSERT_*, which returns void. The failure is recorded
  // here with the parser's message, and the callers stop on their own null check.
  EXPECT_TRUE(design) << error;
  return design;
}

}  // namespace

TEST(KvsMdv, LogicalAtomSharesThePhysicalTermsAndIsCountedUntilFreed) {
  // The installed design is handed over and only a raw pointer comes back; it is valid until
  // fx_install_design(nullptr) at the end.
  FX_DESIGN* d = fx_install_design(install_mdv_design());
  ASSERT_NE(d, nullptr);
  GNR_ATOM_NODE* phys = d->netlist().get_atom(2);
  // Without mappers there is no logical atom.
  EXPECT_EQ(MDV_MAPPER::create_logical_atom(phys, nullptr), nullptr);
  MDV_MAPPER::create_mappers(&d->netlist());
  MEM_SEGMENT segment;
  // Taken after the mappers exist, so that the later difference of one is the logical atom alone.
  const uint64_t live = mem_live_count("MDV");
  GNR_ATOM_NODE* logical = MDV_MAPPER::create_logical_atom(phys, &segment);
  ASSERT_NE(logical, nullptr);
  // The physical atom has type 331 and its logical one type 328, under the same id and instance
  // name. The mapping state 3 comes from `io_state 3` on the `mdv map 2` line.
  EXPECT_EQ(logical->get_atom_type(), 328);
  EXPECT_EQ(logical->get_id(), phys->get_id());
  EXPECT_EQ(logical->get_instance_name(), phys->get_instance_name());
  EXPECT_EQ(logical->get_io_mapping_state(), 3u);
  // The pointers are equal: the logical atom refers to the physical atom's terms and has no
  // copies, so freeing it must leave the terms alone.
  EXPECT_EQ(logical->get_input_term_by_type(DB_DATA_A, 0), phys->get_input_term_by_type(DB_DATA_A, 0));
  EXPECT_EQ(mdv_mapper_log().last_segment, &segment);
  EXPECT_EQ(MDV_MAPPER::live_logical_atom_count(), 1u);
  EXPECT_EQ(mem_live_count("MDV"), live + 1);
  // The move took the fanout of term 16 to term 17, and it stays.
  EXPECT_FALSE(phys->get_output_term_by_type(OUT(16), 0)->has_fanout());
  // Atom 3 was loaded with source 2.16.0. After `move 16 17` its source is 2.17.0, a change made
  // in the physical netlist itself.
  EXPECT_EQ(d->netlist().get_atom(3)->get_input_term_by_type(DB_DATA_A, 0)->get_source(),
            phys->get_output_term_by_type(OUT(17), 0));
  MDV_MAPPER::delete_logical_atom(phys, logical);
  EXPECT_EQ(MDV_MAPPER::live_logical_atom_count(), 0u);
  EXPECT_EQ(mem_live_count("MDV"), live);
  EXPECT_TRUE(phys->get_output_term_by_type(OUT(17), 0)->has_fanout());
  // Only the mapper's own atoms are freed here; a type without a logical one has none.
  try {
    // The physical atom is passed as its own logical atom. ADD_FAILURE only records and does not
    // throw, so the handler sees nothing but the library's report.
    MDV_MAPPER::delete_logical_atom(phys, phys);
    ADD_FAILURE() << "no report";
  } catch (const MSG_INTERNAL_ERROR_EXCEPTION& e) {
    EXPECT_EQ(e.text(), "logical atom of the mapper");
    EXPECT_EQ(e.module(), "MDV");
  }
  // Atom 1 has type 326, and here null is the answer even though mappers exist, unlike the null at
  // the start of the test.
  EXPECT_EQ(MDV_MAPPER::create_logical_atom(d->netlist().get_atom(1), &segment), nullptr);
  // The mappers were given the address of the design's netlist, so they go before the design does.
  MDV_MAPPER::delete_mappers();
  fx_install_design(nullptr);
}

TEST(KvsMdv, ModelsAnswerFromTheTablesOfTheInstalledDesign) {
  FX_DESIGN* d = fx_install_design(install_mdv_design());
  ASSERT_NE(d, nullptr);
  GNR_ATOM_NODE* lut = d->netlist().get_atom(1);
  GNR_ATOM_NODE* phys = d->netlist().get_atom(2);
  MDV_PREVAN_TIMING* timing = MDV_PREVAN_TIMING::get_instance();
  EXPECT_TRUE(timing->is_timing_available());
  int32_t delays[4];
  // The call is given 2 but fills four values, 101 to 104 from the `mdv cell 1` line, so the
  // buffer needs room for four.
  timing->get_cell_delays(lut, lut->get_input_term_by_type(DB_DATA_A, 0), lut->get_output_term_by_type(DB_COMB_OUT, 0),
                          delays, 2);
  EXPECT_EQ(std::vector<int32_t>(delays, delays + 4), (std::vector<int32_t>{101, 102, 103, 104}));
  EXPECT_EQ(timing->get_unateness(lut, lut->get_input_term_by_type(DB_DATA_A, 0),
                                  lut->get_output_term_by_type(DB_COMB_OUT, 0)), 1);
  // Atom 2 has no `mdv cell` line. The buffer still holds 101 from the call before, so the check
  // also shows that a miss overwrites the first slot.
  timing->get_cell_delays(phys, phys->get_input_term_by_type(DB_DATA_A, 0),
                          phys->get_output_term_by_type(DB_REG_OUT, 0), delays, 2);
  EXPECT_EQ(delays[0], MDV_ILLEGAL_DELAY);

  GNR_ATOM_OTERM* q = phys->get_output_term_by_type(DB_REG_OUT, 0);
  MDV_REGISTER r;
  r.init(phys, q);
  // The four numbers of `mdv reg 2 10.0` land in this order: tco 201, tsu 202, th 203, clock to
  // register 204.
  EXPECT_EQ(std::vector<int32_t>({r.tco, r.tsu, r.th, r.get_clk_to_dff_delay()}),
            (std::vector<int32_t>{201, 202, 203, 204}));
  // The `regport` line holds two values for the same pair of terms; true picks the first (205),
  // false the second (206).
  EXPECT_EQ(r.get_port_to_dff_delay(phys->get_input_term_by_type(DB_DATA_A, 0), true), 205);
  EXPECT_EQ(r.get_port_to_dff_delay(phys->get_input_term_by_type(DB_DATA_A, 0), false), 206);
  MDV_REGISTER other;
  // Output 16 is a real term of the atom but has no `mdv reg` line, so init succeeds and leaves
  // the illegal delay as the marker.
  other.init(phys, phys->get_output_term_by_type(OUT(16), 0));
  EXPECT_EQ(other.tco, MDV_ILLEGAL_DELAY);

  MDV_RAM model(phys);
  const DB_BURIED_PORT_TYPE ff = static_cast<DB_BURIED_PORT_TYPE>(28);
  // The arc line gives 301 and -1. The flag selects between them, and the -1 comes back as
  // written.
  EXPECT_EQ(model.get_delay(q, ff, DB_REG_OUT, true), 301);
  EXPECT_EQ(model.get_delay(q, ff, DB_REG_OUT, false), -1);
  // An arc that is not in the table answers MDV_MISSING_DELAY, whereas an unknown micro parameter
  // below answers MDV_ILLEGAL_DELAY. Callers have to test for the right one.
  EXPECT_EQ(model.get_delay(q, DB_DATA_A, DB_REG_OUT, true), MDV_MISSING_DELAY);
  EXPECT_EQ(model.get_micro_param(q, 7), 401);
  EXPECT_EQ(model.get_micro_param(q, 8), MDV_ILLEGAL_DELAY);

  const MDV_MAPPER ports(phys);
  // The lookup goes by kind, type and index. `in.12.0` gives 90, index 1 has no line, and a miss
  // returns the maximum of the enum that was asked with, input or output.
  EXPECT_EQ(ports.get_physical_port_enum(DB_DATA_A, 0), 90);
  EXPECT_EQ(ports.get_physical_port_enum(DB_DATA_A, 1), DB_MAX_INPUT_PORT_TYPE);
  EXPECT_EQ(ports.get_physical_port_enum(DB_REG_OUT, 0), DB_MAX_OUTPUT_PORT_TYPE);
  // The way back: 90 is the physical port that input 12 mapped to, and the clock line turns it
  // into logical port 33.
  EXPECT_EQ(ports.get_logical_clock_enum(static_cast<DB_INPUT_PORT_TYPE>(90)), 33);
  EXPECT_EQ(ports.get_logical_clear_enum(static_cast<DB_OUTPUT_PORT_TYPE>(91)), 37);
  // The clear line names `out.91`, so input 91 is a different key and misses.
  EXPECT_EQ(ports.get_logical_clear_enum(static_cast<DB_INPUT_PORT_TYPE>(91)), DB_MAX_INPUT_PORT_TYPE);
  // Uninstalled (the design and its atoms are gone), the tables are empty again.
  fx_install_design(nullptr);
  // The timing object outlives the design. The old pointer still works and now reports no timing.
  EXPECT_FALSE(timing->is_timing_available());
  EXPECT_TRUE(mdv_tables().physical_ports.empty());
  EXPECT_TRUE(mdv_tables().cells.empty());
}

TEST(KvsMdv, LinesNameTermsOfTheirAtom) {
  const char* const bad[][2] = {
      {"mdv cell 1 13.0 9.0 = 1 2 3 4", "no input term 13[0] of atom 1"},
      {"mdv reg 1 10.0 = 1 2 3 4", "no output term 10[0] of atom 1"},
      {"mdv arc 1 9.0 out.28 out.9 = 1 2", "unknown port kind 'out'"},
      {"mdv cell 1 12.0 9.0 = 1 2 3", "missing delay"},
      {"mdv map 1 move 9", "missing output type"},
      {"mdv thing 1", "unknown keyword 'mdv thing'"},
  };
  // Each bad line is added to a small valid design whose atom 1 has just input 12 and output 9, so
  // the added line is the one thing the parser can object to.
  for (const auto& b : bad) {
    const std::string text = std::string("family 30\natomtype 326 in 12 out 9\natom 1 326 top|a\n  in 12 0\n  out 9 0\n") +
                             b[0] + "\n";
    std::string error;
    EXPECT_FALSE(fx_load_text(text.c_str(), "d.fx", &error)) << b[0];
    // Looks for the text inside the message, which leaves room for other words such as a position
    // around it.
    EXPECT_NE(error.find(b[1]), std::string::npos) << error;
  }
}
