// Helpers of the visitor suites: one call's worth of host state (an installed design, a timing
// netlist, a memory segment and the argument block that names them) and the text of the
// internal error a call reports.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fx_design/fx_design.h"
#include "jov_mem/jov_mem.h"
#include "jov_msg/jov_msg.h"
#include "kvs_rbq/rbq_netlist.h"
#include "zep_call_args.h"
#include "zep_recursive_visitor.h"

// The host side of one call. The design is built in code (`design()`) or loaded from text, and
// installed so that the process-wide calls answer from it.
class ZEP_TEST_HOST {
 public:
  explicit ZEP_TEST_HOST(int32_t family = 7, uint32_t sync_mode = 0) {
    auto design = std::make_unique<FX_DESIGN>();
    design->set_family(family);
    design->set_sync_mode(sync_mode);
    m_design = fx_install_design(std::move(design));
    refill();
  }
  // A design from .fx text.
  explicit ZEP_TEST_HOST(const char* fx_text) {
    std::string error;
    auto design = fx_load_text(fx_text, "test.fx", &error, ZEP_FIXTURE_DIR);
    EXPECT_TRUE(design) << error;
    if (!design) design = std::make_unique<FX_DESIGN>();
    m_design = fx_install_design(std::move(design));
    refill();
  }
  ~ZEP_TEST_HOST() { fx_install_design(nullptr); }

  ZEP_TEST_HOST(const ZEP_TEST_HOST&) = delete;
  ZEP_TEST_HOST& operator=(const ZEP_TEST_HOST&) = delete;

  FX_DESIGN& design() { return *m_design; }
  RBQ_NETLIST& netlist() { return m_netlist; }
  MEM_SEGMENT& segment() { return m_segment; }
  // The argument block as the design fills it, with this host's netlist and segment.
  ZEP_CALL_ARGS& args() { return m_args; }

  // Fills the argument block again from the design (after the design changed).
  void refill() {
    m_args = ZEP_CALL_ARGS{};
    m_design->fill_call_args(m_args);
    m_args.netlist = &m_netlist;
    m_args.segment = &m_segment;
    m_netlist.set_family(m_design->netlist_family());
  }

 private:
  FX_DESIGN* m_design = nullptr;
  RBQ_NETLIST m_netlist;
  MEM_SEGMENT m_segment;
  ZEP_CALL_ARGS m_args{};
};

// The text of the internal error `call` reports, "" when it reports none.
template <typename F>
std::string zep_internal_error_of(F&& call) {
  try {
    call();
  } catch (const MSG_INTERNAL_ERROR_EXCEPTION& e) {
    EXPECT_EQ(e.module(), "ZEP");
    return e.text();
  }
  return "";
}
