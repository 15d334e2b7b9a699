// The netlist walk on the caller's thread at any depth: full builds of chains of a million atoms
// (virtual pins, default-type atoms, product-term macrocells) through the export, on a thread
// with a small stack, with the ids the walk's order gives; an internal error far down a chain
// reaches the caller and leaves nothing tracked alive.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "db_gnr_atom/gnr_atom.h"
#include "db_gnr_atom_zumo/gnr_atom_zumo.h"
#include "db_mzo/mzo_names.h"
#include "jov_mem/jov_mem.h"
#include "jov_msg/jov_msg.h"
#include "kvs_rbq/rbq_netlist.h"
#include "vke_dev/vke_dev.h"
#include "visitor_test_support.h"

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <pthread.h>
#endif

namespace {

constexpr size_t kSmallStack = 256u * 1024u;
constexpr uint32_t kChainLength = 1000000;
constexpr uint32_t kFailingDepth = 900000;
constexpr int32_t kFamily = 1;  // a product-term family: the export's own visitor class

#ifdef _WIN32
DWORD WINAPI run_function(LPVOID fn) {
  (*static_cast<std::function<void()>*>(fn))();
  return 0;
}
#endif

// Runs fn on a thread of its own whose stack is `bytes`, and waits for it.
void run_on_thread_with_stack(size_t bytes, std::function<void()>& fn) {
#ifdef _WIN32
  HANDLE thread = CreateThread(nullptr, bytes, run_function, &fn, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  ASSERT_NE(thread, nullptr);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
#else
  pthread_attr_t attr;
  ASSERT_EQ(pthread_attr_init(&attr), 0);
  ASSERT_EQ(pthread_attr_setstacksize(&attr, bytes), 0);
  pthread_t thread;
  const int started = pthread_create(
      &thread, &attr,
      [](void* p) -> void* {
        (*static_cast<std::function<void()>*>(p))();
        return nullptr;
      },
      &fn);
  pthread_attr_destroy(&attr);
  ASSERT_EQ(started, 0);
  pthread_join(thread, nullptr);
#endif
}

DB_INPUT_PORT_TYPE in_t(int32_t t) { return static_cast<DB_INPUT_PORT_TYPE>(t); }
DB_OUTPUT_PORT_TYPE out_t(int32_t t) { return static_cast<DB_OUTPUT_PORT_TYPE>(t); }

enum CHAIN_KIND { VIRTUAL_PINS, DEFAULT_ATOMS, PTERM_MACROCELLS };

// Atom k is fed by atom k + 1 and the walk starts at atom 0, so each atom is reached through the
// one it feeds. In the chains whose visits nest, atom `failing` (none when outside the chain) is
// one the walk refuses.
void make_chain(FX_DESIGN& d, CHAIN_KIND kind, uint32_t n, uint32_t failing) {
  GNR_ATOM_NETLIST& nl = d.netlist();
  const std::string path = "top|c";
  switch (kind) {
    case VIRTUAL_PINS: {
      // Output pins whose data input visits its source at once; the far end is an input pin. A
      // pin-kind atom with bit 41 is refused by the builder.
      constexpr int32_t IN_DATA = 12, OUT_COMB = 9;
      for (int32_t t : {410, 414}) {
        GNR_ATOM_TYPE_INFO* type = nl.get_or_create_type(t);
        type->add_input(IN_DATA);
        type->add_output(OUT_COMB);
      }
      nl.get_or_create_type(414)->set_kind_flags(GNR_KIND_PIN);
      for (uint32_t i = 0; i < n; ++i) {
        GNR_ATOM_NODE* a = d.add_atom(i, i == failing ? 414 : 410, (path + std::to_string(i)).c_str());
        a->set_bit(41);
        a->get_instance_name()->set_flag(i + 1 < n ? MZO_OUT_VIRTUAL_PIN : MZO_IN_VIRTUAL_PIN);
        nl.add_oterm(a, out_t(OUT_COMB), 0);
        if (i + 1 < n) nl.add_iterm(a, in_t(IN_DATA), 0);
      }
      for (uint32_t i = 0; i + 1 < n; ++i) d.connect(i, in_t(IN_DATA), 0, i + 1, out_t(OUT_COMB), 0);
      return;
    }
    case DEFAULT_ATOMS: {
      // Pins of a default-visitor type; atom 0 has bit 5, so its output is visited although
      // nothing reads it. Each visit queues its data input: the visits do not nest.
      constexpr int32_t PIN_DATA = 12, PIN_OUT = 9;
      GNR_ATOM_TYPE_INFO* type = nl.get_or_create_type(406);
      type->set_kind_flags(GNR_KIND_PIN);
      type->add_input(PIN_DATA);
      type->add_output(PIN_OUT);
      for (uint32_t i = 0; i < n; ++i) {
        GNR_ATOM_NODE* a = d.add_atom(i, 406, (path + std::to_string(i)).c_str());
        nl.add_oterm(a, out_t(PIN_OUT), 0);
        if (i + 1 < n) nl.add_iterm(a, in_t(PIN_DATA), 0);
      }
      nl.get_atom(0)->set_bit(5);
      for (uint32_t i = 0; i + 1 < n; ++i) d.connect(i, in_t(PIN_DATA), 0, i + 1, out_t(PIN_OUT), 0);
      return;
    }
    case PTERM_MACROCELLS: {
      // Combinational macrocells whose product term 0 reads the next one through literal input
      // 45; the last one's product terms are all constant. A load of macrocell 0 that is never
      // visited makes its output the walk's start. Bits 10 and 11 together are refused.
      constexpr int32_t LIT = 45, PTERM0 = 46, MC_OUT = 3;
      GNR_ATOM_TYPE_INFO* mc = nl.get_or_create_type(4);
      mc->add_input(LIT);
      mc->add_input(PTERM0);
      mc->add_output(MC_OUT);
      GNR_ATOM_ARC_ROW row;
      row.kind = GNR_ARC_IO;
      row.from = PTERM0;
      row.to = MC_OUT;
      row.set_all(300, 200);
      mc->arcs().set(row);
      GNR_ATOM_TYPE_INFO* load = nl.get_or_create_type(406);
      load->add_input(LIT);
      load->add_output(MC_OUT);
      for (uint32_t i = 0; i < n; ++i) {
        GNR_ATOM_NODE* a = d.add_atom(i, 4, (path + std::to_string(i)).c_str());
        nl.add_oterm(a, out_t(MC_OUT), 0);
        if (i == failing) {
          a->set_bit(10);
          a->set_bit(11);
        }
        if (i + 1 < n) {
          a->add_pterm_literal(0, nl.add_iterm(a, in_t(LIT), 0), false);
        } else {
          a->set_pterm_constant(0, true);
        }
        for (int k = 1; k < GNR_ATOM_ZUMO_MCELL::PTERM_COUNT; ++k) a->set_pterm_constant(k, true);
      }
      GNR_ATOM_NODE* reader = d.add_atom(n, 406, "top|reader");
      nl.add_iterm(reader, in_t(LIT), 0);
      d.connect(n, in_t(LIT), 0, 0, out_t(MC_OUT), 0);
      for (uint32_t i = 0; i + 1 < n; ++i) d.connect(i, in_t(LIT), 0, i + 1, out_t(MC_OUT), 0);
      return;
    }
  }
}

struct CHAIN_CASE {
  const char* name;
  CHAIN_KIND kind;
  const char* failing_text;  // the report of the refused atom at the failing depth, if any
};

const CHAIN_CASE kChains[] = {
    {"VirtualPins", VIRTUAL_PINS, "!gnr_node->is_pin()"},
    {"DefaultAtoms", DEFAULT_ATOMS, nullptr},
    {"PtermMacrocells", PTERM_MACROCELLS, "Dorvo not yet supported"},
};

class WalkStackTest : public testing::TestWithParam<CHAIN_CASE> {
 protected:
  // The export's full build of the chain on a thread with a small stack; the text of the
  // internal error it reports ("" for none).
  std::string build_on_small_stack(ZEP_TEST_HOST& host) {
    std::string error = "not run";
    std::function<void()> build = [&] {
      try {
        zep_call_recursive_visitor(&host.args());
        error.clear();
      } catch (const MSG_INTERNAL_ERROR_EXCEPTION& e) {
        error = e.text();
      } catch (...) {
        error = "another exception";
      }
    };
    run_on_thread_with_stack(kSmallStack, build);
    return error;
  }

  void SetUp() override { msg_set_debug_capture(false); }
};

class WalkStackChain : public WalkStackTest {};
class WalkStackDeepError : public WalkStackTest {};

// Ids in the walk's order: each chain level creates its nodes and edges before the next level.
TEST_P(WalkStackChain, MillionDeepChainOnASmallStack) {
  const uint32_t n = kChainLength;
  ZEP_TEST_HOST host(kFamily);
  dev_set_new_vke_support(host.design().facade_family(), true);
  make_chain(host.design(), GetParam().kind, n, n);
  host.refill();
  ASSERT_EQ(build_on_small_stack(host), "");

  const RBQ_NETLIST& netlist = host.netlist();
  uint32_t wrong = 0;
  if (GetParam().kind == DEFAULT_ATOMS) {
    // Atom k queues its data input: a named register 3k, an input node 3k + 1, the data edge
    // 2k between them, and the interconnect edge 2k + 1 from the register 3k + 2 of atom k + 1.
    EXPECT_EQ(netlist.num_nodes(), 3 * (n - 1));
    EXPECT_EQ(netlist.num_edges(), 2 * (n - 1));
    for (uint32_t k = 0; k + 1 < n; ++k) {
      const RBQ_EDGE* data = netlist.get_edge_by_id(2 * k);
      const RBQ_EDGE* ic = netlist.get_edge_by_id(2 * k + 1);
      if (data->get_dst_node_id() != 3 * k || data->get_src_node_id() != 3 * k + 1 ||
          ic->get_dst_node_id() != 3 * k + 1 || ic->get_src_node_id() != 3 * k + 2) {
        ++wrong;
      }
    }
  } else {
    // Atom k's output node 2k, its input node 2k + 1, the edge 2k between them and the
    // interconnect edge 2k + 1 from atom k + 1's output node, made before atom k + 1's visit.
    EXPECT_EQ(netlist.num_nodes(), 2 * n - 1);
    EXPECT_EQ(netlist.num_edges(), 2 * (n - 1));
    for (uint32_t k = 0; k + 1 < n; ++k) {
      const RBQ_EDGE* cell = netlist.get_edge_by_id(2 * k);
      const RBQ_EDGE* ic = netlist.get_edge_by_id(2 * k + 1);
      if (cell->get_dst_node_id() != 2 * k || cell->get_src_node_id() != 2 * k + 1 ||
          ic->get_dst_node_id() != 2 * k + 1 || ic->get_src_node_id() != 2 * k + 2) {
        ++wrong;
      }
    }
  }
  EXPECT_EQ(wrong, 0u);
}

TEST_P(WalkStackDeepError, ReachesTheCallerAndNothingTrackedStaysLive) {
  const uint64_t live = mem_live_count("ZEP");
  {
    ZEP_TEST_HOST host(kFamily);
    dev_set_new_vke_support(host.design().facade_family(), true);
    make_chain(host.design(), GetParam().kind, kChainLength, kFailingDepth);
    host.refill();
    msg_clear_internal_error_reports();
    EXPECT_EQ(build_on_small_stack(host), GetParam().failing_text);
    // The first report is the one that ends the call: the walk does not go on past it.
    EXPECT_EQ(msg_internal_error_reports().size(), 1u);
  }
  EXPECT_EQ(mem_live_count("ZEP"), live);
}

std::string case_name(const testing::TestParamInfo<CHAIN_CASE>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Chains, WalkStackChain, testing::ValuesIn(kChains), case_name);
// The chains whose visits nest a million deep.
INSTANTIATE_TEST_SUITE_P(Chains, WalkStackDeepError, testing::Values(kChains[0], kChains[2]), case_name);

}  // namespace
