// The canonical dump of the timing netlist shows every field of every object, and the query
// helpers find edges and delays.
#include <gtest/gtest.h>

#include <string>

#include "db_gnr_atom/gnr_atom.h"
#include "jov_mem/jov_mem.h"
#include "jov_msg/jov_msg.h"
#include "kvs_rbq/rbq_dump.h"

namespace {

// Output terms of atom 3, type 3, indexes 0..3; they print as "3.o.3[k]".
struct TERMS {
  // The member atoms is built before this body runs, so it can hand out the atom and its terms. It
  // also owns what atom and o point to, so those pointers last as long as this object.
  TERMS() {
    atom = atoms.create_atom(3, 100);
    for (uint16_t k = 0; k < 4; ++k)
      o[k] = atoms.add_oterm(atom, static_cast<DB_OUTPUT_PORT_TYPE>(3), k);
  }
  GNR_ATOM_NETLIST atoms;
  GNR_ATOM_NODE* atom;
  GNR_ATOM_OTERM* o[4];
};
// Built on the first call and kept until the program ends, so the terms outlive each test's
// netlist and the next test's nodes bind to the same ones.
TERMS& terms() {
  static TERMS t;
  return t;
}
GNR_ATOM_OTERM* oterm(int k) { return terms().o[k]; }

// A netlist where each field holds a distinct value.
class RbqDumpTest : public ::testing::Test {
 protected:
  // Creation order fixes the ids in the expected text: src, r and io become nodes 0, 1 and 2, data
  // and clk become edges 0 and 1. A creation call inserted between them shifts the expected lines.
  void SetUp() override {
    nl.set_family(7);
    nl.set_tccs(99);
    nl.set_built(true);
    nl.set_netlist_flag(0x21);
    src = nl.create_node(RBQ_COMB_NODE, MEM_NEW("ZEP", STA_OPIN_NODE_INFO, oterm(1)));
    // An id given without an instance name leaves the name empty, so node 0 prints name=- beside
    // iname=44.
    static_cast<STA_NODE_INFO*>(src->get_node_info())->set_iname_id(44);
    src->set_flag(RBQ_NODE_FLAG_RAM);
    nl.register_node_with_atom_id(src, 3);
    r = nl.create_node(RBQ_REG_NODE, MEM_NEW("ZEP", STA_NODE_INFO));
    r->create_synthesized_name_from_path("top|ff", "DFFIN");
    r->set_all_micro_delays(151, 61, 21, 401, 402);
    // The period is not among the five values above. It prints last, as the sixth number in
    // micro=151,61,21,401,402,903.
    r->set_micro_delay(RBQ_TMIN_PERIOD, 903);
    // The minimum comes first here, but the dump prints the maximum first:
    // cell{506,506,506,506/406,406,406,406}.
    nl.add_node_delay_for_sta(r, RBQ_DELAY::create_min_max_cell_delay(nullptr, 406, 506, 0));
    nl.register_node_with_atom_id(r, 3);
    io = nl.create_node(RBQ_IO_NODE, MEM_NEW("ZEP", STA_OPIN_NODE_INFO, oterm(2)));
    io->set_rate(1250);
    nl.register_io_port_node_with_atom_id(io, 5);

    data = nl.create_edge(2);
    data->set_src_node_id(src->get_id());
    data->set_dst_node_id(r->get_id());
    src->get_fanout_edges().add(data);
    // The port type passed here picks the register's group. Type 2 files the edge under synch and
    // type 7 further down under clock, which is why node 1 prints an empty fanin although two
    // edges enter it.
    r->add_fanin_for_reg(data, 2);
    {
      RBQ_DELAY* d = data->get_delay();
      // The lock is held for the writes in this block and let go at its closing brace.
      RBQ_DELAY_LOCK lock(d);
      // Stepping from RBQ_RR gives each of the four transitions its own number, 501 to 504 for max
      // and 401 to 404 for min, so swapped slots or corners would show in the dump.
      for (int k = 0; k < 4; ++k) {
        d->set_delay(RBQ_CELL, 501 + k, RBQ_MAX, RBQ_RR + k);
        d->set_delay(RBQ_CELL, 401 + k, RBQ_MIN, RBQ_RR + k);
      }
      d->set_unateness(RBQ_CELL, RBQ_NEG_UNATE);
      // One write with RBQ_ALL_EDGES fills all four transitions, hence
      // ic{40,40,40,40/38,38,38,38}.
      d->set_delay(RBQ_IC, 40, RBQ_MAX, RBQ_ALL_EDGES);
      d->set_delay(RBQ_IC, 38, RBQ_MIN, RBQ_ALL_EDGES);
    }
    data->set_flag(RBQ_EDGE_FLAG_USER_OPTION);
    // This edge gets no source, so it prints as "-->1", where the first dash stands for the absent
    // node.
    clk = nl.create_edge(7);
    clk->set_dst_node_id(r->get_id());
    r->add_fanin_for_reg(clk, 7);

    RBQ_PLL_CLOCK_INFO info;
    info.m_atom_id = 3;
    info.multiply_period_by = 4;
    info.divide_period_by = 3;
    info.duty_cycle = BIG_FRACTION(50, 100);
    info.phase_shift = BIG_FRACTION(1, 12);
    info.time_delay.assign(0, 0, 77);
    info.min_lock_period = 8000;
    info.max_lock_period = 9000;
    info.is_transceiver_clock = true;
    info.m_delay_value = 13;
    info.m_lead_words[0] = 2;
    info.m_lead_words[1] = 6;
    info.m_flags = 0x5;
    info.serdes_data_width = 10;
    info.serdes_flag = 1;
    info.serdes_kind = 8;
    info.link_to_source_oterm(oterm(1));
    // The three inputs cover the printed forms: an edge with a period (1:10000), no edge and no
    // period (-:illegal), and no edge with both period and frequency. The last frequency is
    // 10^12/181818, reduced by 2 to 500000000000/90909 Hz.
    info.add_in_clk_period(clk, 10000);
    info.add_in_clk_without_period(nullptr);
    info.add_in_clk_period(nullptr, 181818, BIG_FREQUENCY(181818));
    // The manager stores a copy, so the local info may go out of scope.
    nl.get_pll_clock_info_manager()->add_pll_clk_info(io, info);
    nl.get_jitter_info_manager()->insert_jitter_for_node(io, RBQ_JITTER_INFO(12, 3, 50, -50));
    // Once add_info accepts the record, the netlist owns it. Kind 3 is accepted only with a zero
    // setup value, which a new record already has.
    RBQ_AUTO_CONSTRAINT_INFO* aci = MEM_NEW("ZEP", RBQ_AUTO_CONSTRAINT_INFO);
    aci->kind = 3;
    aci->node_id = static_cast<int32_t>(r->get_id());
    aci->edge_id = -1;
    aci->gnr_kvs_delay_value = 20000;
    RBQ_AUTO_CONSTRAINT_INFO_MGR::add_info(nl.get_auto_constraint_info_mgr(), 3, aci);
    nl.add_auto_sdc_line("set_max_delay 2 -from 0 -to 1");
  }

  // Returns the one line that starts with the prefix, or a text such as "0 lines", so a failed
  // comparison shows the count. The space ending each prefix keeps "node 1 " from matching node
  // 10.
  std::string line(const std::string& prefix) {
    std::vector<std::string> lines = rbq_dump_lines(nl, prefix);
    if (lines.size() == 1)
      return lines[0];
    std::string s = std::to_string(lines.size());
    s += " lines";
    return s;
  }

  RBQ_NETLIST nl;
  RBQ_NODE* src = nullptr;
  RBQ_NODE* r = nullptr;
  RBQ_NODE* io = nullptr;
  RBQ_EDGE* data = nullptr;
  RBQ_EDGE* clk = nullptr;
};

}  // namespace

TEST_F(RbqDumpTest, EveryFieldAppears) {
  EXPECT_EQ(line("netlist "), "netlist family=7 tccs=99 built=1 flag=0x21 nodes=3 edges=2");
  EXPECT_EQ(line("node 0 "),
            "node 0 comb flags=0x00000020 info=opin term=3.o.3[1] name=- atom=3 iname=44 micro=- rate=- sta=- fanin=[] fanout=[0]");
  EXPECT_EQ(line("node 1 "),
            "node 1 reg flags=0x00008000 info=named term=- name=top|ff|DFFIN atom=3 iname=0 "
            "micro=151,61,21,401,402,903 rate=- sta={elem=cell cell{506,506,506,506/406,406,406,406} u(cell)=0} "
            "fanin=[] fanout=[] synch=[0] clock=[1]");
  EXPECT_EQ(line("node 2 "),
            "node 2 io flags=0x00004000 info=opin term=3.o.3[2] name=- atom=5 iname=0 micro=- rate=1250 sta=- fanin=[] fanout=[]");
  EXPECT_EQ(line("edge 0 "),
            "edge 0 0->1 type=2 flags=0x1 elem=cell ic{40,40,40,40/38,38,38,38} u(ic)=0 "
            "cell{501,502,503,504/401,402,403,404} u(cell)=2");
  EXPECT_EQ(line("edge 1 "), "edge 1 -->1 type=7 flags=0x0 elem=-");
  // A single cell line also shows that registering io as an IO port of atom 5 made no cell for
  // that atom.
  EXPECT_EQ(line("cell "), "cell atom=3 pass=0 in=[] out=[0] bur=[1]");
  EXPECT_EQ(line("ioport "), "ioport atom=5 nodes=[2]");
  EXPECT_EQ(line("clk "),
            "clk node=2 atom=3 mul=4 div=3 duty=50/100 phase=1/12 tdelay=0,0,77 lock=8000..9000 hssi=1 delay=13 "
            "lead=2,6 flags=0x05 serdes=10,1,8 src=3.o.3[1] in=[1:10000,-:illegal,-:181818@500000000000/90909Hz]");
  EXPECT_EQ(line("jit "), "jit node=2 name=12 type=3 upper=50 lower=-50");
  EXPECT_EQ(line("aci "), "aci key=3 kind=3 node=1 edge=-1 setup=0 hold=0 delay=20000 last=0");
  EXPECT_EQ(line("sdc "), "sdc set_max_delay 2 -from 0 -to 1");
}

TEST_F(RbqDumpTest, QueryHelpersFindEdgesAndDelays) {
  EXPECT_TRUE(has_edge(nl, 0, 1));
  EXPECT_FALSE(has_edge(nl, 1, 0));
  // Over all edges the max query answers the largest of 501 to 504. The min query below answers
  // 402 and not 401, because the first slot, rise to rise, does not end in a fall.
  EXPECT_EQ(edge_delay(nl, 0, 1, RBQ_CELL, RBQ_MAX, RBQ_ALL_EDGES), 504);
  EXPECT_EQ(edge_delay(nl, 0, 1, RBQ_CELL, RBQ_MIN, RBQ_TO_FALL), 402);
  EXPECT_TRUE(has_node(nl, 2));
  EXPECT_EQ(clock_info_of(nl, 2).size(), 1u);
  try {
    edge_delay(nl, 2, 0, RBQ_CELL, RBQ_MAX, RBQ_RR);
    // Reached only if edge_delay returns instead of throwing.
    FAIL();
  } catch (const MSG_INTERNAL_ERROR_EXCEPTION& e) {
    EXPECT_EQ(e.text(), "edge_delay: no such edge");
  }
}

TEST_F(RbqDumpTest, RemovedObjectsLeaveTheDump) {
  nl.delete_edge(data);
  // The atom id must be the one io was registered under, so that the removal also empties that
  // atom's IO-port range.
  nl.remove_node_from_netlist(io, 5);
  EXPECT_EQ(line("netlist "), "netlist family=7 tccs=99 built=1 flag=0x21 nodes=2 edges=1");
  EXPECT_EQ(rbq_dump_lines(nl, "node 2 ").size(), 0u);
  EXPECT_EQ(rbq_dump_lines(nl, "ioport ").size(), 0u);
  EXPECT_EQ(rbq_dump_lines(nl, "clk ").size(), 0u);
  EXPECT_EQ(rbq_dump_lines(nl, "jit ").size(), 0u);
  EXPECT_EQ(line("node 0 "),
            "node 0 comb flags=0x00000020 info=opin term=3.o.3[1] name=- atom=3 iname=44 micro=- rate=- sta=- fanin=[] fanout=[]");
}

TEST_F(RbqDumpTest, DelayObserverWritesTheEdgeLines) {
  RBQ_DELAY_OBSERVER* observer = RBQ_DELAY_OBSERVER::get_delay_observer();
  ASSERT_NE(observer, nullptr);
  std::string path = ::testing::TempDir() + "rbq_observer.delays";
  ASSERT_TRUE(observer->dump_delays_to_file(path.c_str()));
  FILE* f = std::fopen(path.c_str(), "r");
  ASSERT_NE(f, nullptr);
  char buf[512] = {0};
  ASSERT_NE(std::fgets(buf, sizeof(buf), f), nullptr);
  std::fclose(f);
  std::remove(path.c_str());
  // Only the first line of the file is compared. fgets keeps the newline, which rbq_dump_edge does
  // not add.
  EXPECT_EQ(std::string(buf), rbq_dump_edge(nl, *data) + "\n");
}

// The written dump is the dump, byte for byte; a file that takes no writes fails it.
TEST_F(RbqDumpTest, WrittenDumpIsTheDumpAndAFailedWriteIsReported) {
  const std::string path = ::testing::TempDir() + "rbq_written.dump";
  // Binary mode here and in the reopening keeps the C library from translating line ends, which
  // the byte comparison relies on.
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(rbq_write_dump(nl, f));
  // Closing flushes the buffered bytes, so the reopened file holds the whole dump.
  std::fclose(f);
  f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::string written;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof(buf), f)) > 0;) written.append(buf, n);
  EXPECT_EQ(written, rbq_dump(nl));
  // Opened for reading only: the write fails.
  EXPECT_FALSE(rbq_write_dump(nl, f));
  std::fclose(f);
  std::remove(path.c_str());
  EXPECT_FALSE(rbq_write_dump(nl, nullptr));
}
