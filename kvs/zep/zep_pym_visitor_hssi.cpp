// The PYM family's transceiver blocks: each builds its atom as the KDQ block body does, with the
// rules of the boundary between the transceiver group and the rest of the design (outputs that
// feed the design get IO nodes with auto-constraint records, terms that face only transceiver
// atoms get none, inputs the port maps leave out get a named observable node when driven from
// the design). No delay comes from the atoms' timing models.
#include "zep_kdq_visitor_hssi.h"
#include "zep_pym_visitor.h"

namespace {

// Per block: its special outputs (built by the block whatever the rules), the plain outputs that
// never get an IO node and the inputs that never get an observable node.
constexpr int32_t s_tx_pcs_special[] = {22, 848};
constexpr int32_t s_tx_pcs_plain[] = {392, 3};
constexpr int32_t s_tx_pcs_inputs[] = {450, 201, 455, 489};
constexpr int32_t s_rx_pcs_special[] = {22};
constexpr int32_t s_rx_pcs_plain[] = {392};
constexpr int32_t s_rx_pcs_inputs[] = {450, 201, 455, 489, 27, 19};
constexpr int32_t s_cmu_special[] = {226, 227, 229, 443};
constexpr int32_t s_cmu_plain[] = {403, 404, 406, 407, 408, 409, 713};
constexpr int32_t s_cmu_inputs[] = {377, 459, 463, 464, 466, 467, 468, 469};
constexpr int32_t s_pcie_hip_special[] = {680};
constexpr int32_t s_pcie_hip_inputs[] = {596, 602, 714, 715, 716, 717, 718};
constexpr int32_t s_tx_pma_special[] = {22};
constexpr int32_t s_tx_pma_plain[] = {392, 3};
constexpr int32_t s_tx_pma_inputs[] = {450};
constexpr int32_t s_rx_pma_special[] = {22};
constexpr int32_t s_rx_pma_plain[] = {392};
constexpr int32_t s_rx_pma_inputs[] = {450, 19};

// The PCI Express hard IP builds its asynchronous inputs whatever drives them.
const ZEP_HSSI_BOUNDARY s_tx_pcs{s_tx_pcs_special, s_tx_pcs_plain, s_tx_pcs_inputs, true, __FILE__};
const ZEP_HSSI_BOUNDARY s_rx_pcs{s_rx_pcs_special, s_rx_pcs_plain, s_rx_pcs_inputs, true, __FILE__};
const ZEP_HSSI_BOUNDARY s_cmu{s_cmu_special, s_cmu_plain, s_cmu_inputs, true, __FILE__};
const ZEP_HSSI_BOUNDARY s_pcie_hip{s_pcie_hip_special, {}, s_pcie_hip_inputs, false, __FILE__};
const ZEP_HSSI_BOUNDARY s_tx_pma{s_tx_pma_special, s_tx_pma_plain, s_tx_pma_inputs, true, __FILE__};
const ZEP_HSSI_BOUNDARY s_rx_pma{s_rx_pma_special, s_rx_pma_plain, s_rx_pma_inputs, true, __FILE__};

}  // namespace

#define ZEP_PYM_HSSI_BLOCK(visit, kind, boundary)                                      \
  void ZEP_PYM_VISITOR::visit(GNR_ATOM_NODE* gnr_node, GNR_ATOM_OTERM* original_oterm, \
                              RBQ_EDGE* original_visitor_wex_edge) {                   \
    zep_run_hssi_block(kind, *this, gnr_node, original_oterm, original_visitor_wex_edge, boundary); \
  }

ZEP_PYM_HSSI_BLOCK(visit_kdq_hssi_tx_pcs, ZEP_HSSI_KIND_TX_PCS, s_tx_pcs)
ZEP_PYM_HSSI_BLOCK(visit_kdq_hssi_rx_pcs, ZEP_HSSI_KIND_RX_PCS, s_rx_pcs)
ZEP_PYM_HSSI_BLOCK(visit_kdq_hssi_tx_pma, ZEP_HSSI_KIND_TX_PMA, s_tx_pma)
ZEP_PYM_HSSI_BLOCK(visit_kdq_hssi_rx_pma, ZEP_HSSI_KIND_RX_PMA, s_rx_pma)
ZEP_PYM_HSSI_BLOCK(visit_kdq_hssi_cmu, ZEP_HSSI_KIND_CMU, s_cmu)
ZEP_PYM_HSSI_BLOCK(visit_kdq_hssi_pcie_hip, ZEP_HSSI_KIND_PCIE_HIP, s_pcie_hip)

#undef ZEP_PYM_HSSI_BLOCK
