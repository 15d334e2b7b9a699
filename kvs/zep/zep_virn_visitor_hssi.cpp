// The port maps of the Virn transceiver blocks: for one term of a block, the buried register behind
// it and the input that clocks it (DB_MAX_BURIED_PORT_TYPE: no register; DB_MAX_INPUT_PORT_TYPE:
// no clock, an asynchronous port), and for an input the output term of the same atom that stands
// for its register or asynchronous input. The calibration-block and clock-management-unit output
// maps serve the other transceiver families' blocks too; the TX PCS input map is the Virn class's
// own.
#include "db_gnr_atom/gnr_atom.h"
#include "zep_check.h"
#include "zep_virn_visitor.h"

namespace {

// One row of a map: the term's port type, the register type, the clock port, and for an input
// map the output type of the term that stands for it (-1 for an output map).
struct ZEP_HSSI_PORT_ROW {
  int32_t port_type;
  int32_t register_type;
  int32_t clock_port;
  int32_t result_type;
};

// Where the result term is taken: at the input term's own index, or always at index 0.
enum ZEP_HSSI_RESULT_INDEX : uint8_t { ZEP_HSSI_RESULT_AT_TERM_INDEX, ZEP_HSSI_RESULT_AT_INDEX_0 };

constexpr int32_t ZEP_NO_CLOCK = DB_MAX_INPUT_PORT_TYPE;

constexpr ZEP_HSSI_PORT_ROW s_cal_block_outputs[] = {{231, 143, ZEP_NO_CLOCK, -1}};
constexpr ZEP_HSSI_PORT_ROW s_cal_block_inputs[] = {{502, 142, ZEP_NO_CLOCK, 4144}, {736, 144, ZEP_NO_CLOCK, 4145}};
constexpr ZEP_HSSI_PORT_ROW s_cmu_outputs[] = {{392, DB_OUTPUT_DFF, 459, -1}, {399, 24, 459, -1}};
constexpr ZEP_HSSI_PORT_ROW s_cmu_inputs[] = {
    {249, 144, ZEP_NO_CLOCK, 477}, {250, 144, ZEP_NO_CLOCK, 474}, {251, 144, ZEP_NO_CLOCK, 475},
    {450, DB_INPUT_DFF, 459, 856}, {451, 228, ZEP_NO_CLOCK, 479}, {456, 144, ZEP_NO_CLOCK, 476},
    {458, 144, ZEP_NO_CLOCK, 674},  {529, 97, ZEP_NO_CLOCK, 480},
};
constexpr ZEP_HSSI_PORT_ROW s_tx_pcs_inputs[] = {
    {19, 112, DB_CORE_CLK, DB_OBSERVABLE_OUT},  {223, 112, DB_CORE_CLK, DB_OBSERVABLE_OUT},
    {472, 112, DB_CORE_CLK, DB_OBSERVABLE_OUT}, {484, 112, DB_CORE_CLK, DB_OBSERVABLE_OUT},
    {485, 112, DB_CORE_CLK, DB_OBSERVABLE_OUT}, {566, 112, DB_CORE_CLK, DB_OBSERVABLE_OUT},
    {470, 140, DB_CORE_CLK, DB_OBSERVABLE_OUT}, {471, 141, DB_CORE_CLK, DB_OBSERVABLE_OUT},
    {477, 127, DB_CORE_CLK, DB_OBSERVABLE_OUT}, {486, 142, DB_CORE_CLK, DB_OBSERVABLE_OUT},
    {711, 225, DB_CORE_CLK, DB_OBSERVABLE_OUT}, {712, 226, DB_CORE_CLK, DB_OBSERVABLE_OUT},
    {713, 227, DB_CORE_CLK, DB_OBSERVABLE_OUT}, {458, 144, ZEP_NO_CLOCK, 481},
    {473, 144, ZEP_NO_CLOCK, 956},              {474, 144, ZEP_NO_CLOCK, 466},
    {475, 144, ZEP_NO_CLOCK, 461},              {476, 144, ZEP_NO_CLOCK, 482},
    {510, 144, ZEP_NO_CLOCK, 854},              {865, 144, ZEP_NO_CLOCK, 4143},
    {880, 144, ZEP_NO_CLOCK, 4142},
};

template <size_t N>
const ZEP_HSSI_PORT_ROW* row_of(const ZEP_HSSI_PORT_ROW (&rows)[N], int32_t port_type) {
  for (const ZEP_HSSI_PORT_ROW& r : rows) {
    if (r.port_type == port_type) return &r;
  }
  return nullptr;
}

// An output map: the row of the term's port type, else no register and no clock.
template <size_t N>
void answer_output(const ZEP_HSSI_PORT_ROW (&rows)[N], const GNR_ATOM_OTERM* oterm, DB_BURIED_PORT_TYPE& register_type,
                   DB_INPUT_PORT_TYPE& clock_port) {
  ZEP_CHECK(oterm != nullptr, "oterm != NULL");
  const ZEP_HSSI_PORT_ROW* r = row_of(rows, oterm->get_any_usage_as());
  register_type = static_cast<DB_BURIED_PORT_TYPE>(r ? r->register_type : DB_MAX_BURIED_PORT_TYPE);
  clock_port = static_cast<DB_INPUT_PORT_TYPE>(r ? r->clock_port : DB_MAX_INPUT_PORT_TYPE);
}

// An input map: as an output map, and the result term of the row, which the atom must have.
template <size_t N>
void answer_input(const ZEP_HSSI_PORT_ROW (&rows)[N], ZEP_HSSI_RESULT_INDEX at, const GNR_ATOM_ITERM* iterm,
                  DB_BURIED_PORT_TYPE& register_type, DB_INPUT_PORT_TYPE& clock_port, GNR_ATOM_OTERM*& result_oterm) {
  ZEP_CHECK(iterm != nullptr, "iterm != NULL");
  const ZEP_HSSI_PORT_ROW* r = row_of(rows, iterm->get_any_usage_as());
  register_type = static_cast<DB_BURIED_PORT_TYPE>(r ? r->register_type : DB_MAX_BURIED_PORT_TYPE);
  clock_port = static_cast<DB_INPUT_PORT_TYPE>(r ? r->clock_port : DB_MAX_INPUT_PORT_TYPE);
  result_oterm = nullptr;
  if (r == nullptr) return;
  const int index = at == ZEP_HSSI_RESULT_AT_TERM_INDEX ? iterm->get_index() : 0;
  result_oterm = iterm->get_my_node()->get_output_term_by_type(static_cast<DB_OUTPUT_PORT_TYPE>(r->result_type), index);
  ZEP_CHECK(result_oterm != NULL, "result_oterm != NULL");
}

// The PMA maps have no rows.
constexpr ZEP_HSSI_PORT_ROW s_no_rows[] = {{-1, DB_MAX_BURIED_PORT_TYPE, ZEP_NO_CLOCK, -1}};

}  // namespace

void ZEP_RECURSIVE_VISITOR::get_virn_cal_block_oterm_register_type(GNR_ATOM_OTERM* oterm,
                                                                   DB_BURIED_PORT_TYPE& register_type,
                                                                   DB_INPUT_PORT_TYPE& clock_port) {
  answer_output(s_cal_block_outputs, oterm, register_type, clock_port);
}

void ZEP_RECURSIVE_VISITOR::get_cal_block_oterm_register_type(GNR_ATOM_OTERM* oterm,
                                                              DB_BURIED_PORT_TYPE& register_type,
                                                              DB_INPUT_PORT_TYPE& clock_port) {
  answer_output(s_cal_block_outputs, oterm, register_type, clock_port);
}

void ZEP_RECURSIVE_VISITOR::get_virn_cal_block_iterm_register_type(GNR_ATOM_ITERM* iterm,
                                                                   DB_BURIED_PORT_TYPE& register_type,
                                                                   DB_INPUT_PORT_TYPE& clock_port,
                                                                   GNR_ATOM_OTERM*& result_oterm) {
  answer_input(s_cal_block_inputs, ZEP_HSSI_RESULT_AT_TERM_INDEX, iterm, register_type, clock_port, result_oterm);
}

void ZEP_RECURSIVE_VISITOR::get_virn_cmu_oterm_register_type(GNR_ATOM_OTERM* oterm, DB_BURIED_PORT_TYPE& register_type,
                                                             DB_INPUT_PORT_TYPE& clock_port) {
  answer_output(s_cmu_outputs, oterm, register_type, clock_port);
}

void ZEP_RECURSIVE_VISITOR::get_cmu_oterm_register_type(GNR_ATOM_OTERM* oterm, DB_BURIED_PORT_TYPE& register_type,
                                                        DB_INPUT_PORT_TYPE& clock_port) {
  answer_output(s_cmu_outputs, oterm, register_type, clock_port);
}

void ZEP_RECURSIVE_VISITOR::get_virn_cmu_iterm_register_type(GNR_ATOM_ITERM* iterm, DB_BURIED_PORT_TYPE& register_type,
                                                             DB_INPUT_PORT_TYPE& clock_port,
                                                             GNR_ATOM_OTERM*& result_oterm) {
  answer_input(s_cmu_inputs, ZEP_HSSI_RESULT_AT_TERM_INDEX, iterm, register_type, clock_port, result_oterm);
}

void ZEP_RECURSIVE_VISITOR::get_virn_rx_pma_oterm_register_type(GNR_ATOM_OTERM* oterm,
                                                                DB_BURIED_PORT_TYPE& register_type,
                                                                DB_INPUT_PORT_TYPE& clock_port) {
  answer_output(s_no_rows, oterm, register_type, clock_port);
}

void ZEP_RECURSIVE_VISITOR::get_virn_rx_pma_iterm_register_type(GNR_ATOM_ITERM* iterm,
                                                                DB_BURIED_PORT_TYPE& register_type,
                                                                DB_INPUT_PORT_TYPE& clock_port,
                                                                GNR_ATOM_OTERM*& result_oterm) {
  answer_input(s_no_rows, ZEP_HSSI_RESULT_AT_TERM_INDEX, iterm, register_type, clock_port, result_oterm);
}

void ZEP_RECURSIVE_VISITOR::get_virn_tx_pma_oterm_register_type(GNR_ATOM_OTERM* oterm,
                                                                DB_BURIED_PORT_TYPE& register_type,
                                                                DB_INPUT_PORT_TYPE& clock_port) {
  answer_output(s_no_rows, oterm, register_type, clock_port);
}

void ZEP_RECURSIVE_VISITOR::get_virn_tx_pma_iterm_register_type(GNR_ATOM_ITERM* iterm,
                                                                DB_BURIED_PORT_TYPE& register_type,
                                                                DB_INPUT_PORT_TYPE& clock_port,
                                                                GNR_ATOM_OTERM*& result_oterm) {
  answer_input(s_no_rows, ZEP_HSSI_RESULT_AT_TERM_INDEX, iterm, register_type, clock_port, result_oterm);
}

void ZEP_VIRN_VISITOR::get_hssi_tx_pcs_iterm_register_type(GNR_ATOM_ITERM* iterm, DB_BURIED_PORT_TYPE& register_type,
                                                           DB_INPUT_PORT_TYPE& clock_port,
                                                           GNR_ATOM_OTERM*& result_oterm) {
  answer_input(s_tx_pcs_inputs, ZEP_HSSI_RESULT_AT_INDEX_0, iterm, register_type, clock_port, result_oterm);
}
