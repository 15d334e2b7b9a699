// Timing-netlist delay objects: values per element (interconnect, cell), corner and transition,
// a unateness per element, the write lock and the delay observer.
//
// The delay rule every test relies on:
// - Elements: 0 interconnect (RBQ_IC), 1 cell (RBQ_CELL); 4 is the total, valid only for
//   get_unateness / get_value_for_element, where it answers the unateness of the delay's own
//   element. Any other element is the internal error "Unsupported delay element".
// - A delay keeps values for both elements. Its own element (get_delay_element) is the element of
//   its first write; a fresh delay has none (RBQ_NO_ELEMENT) and reads 0 everywhere.
// - Selectors: 3 rise->rise, 4 rise->fall, 5 fall->rise, 6 fall->fall (3 and 6 the non-inverting
//   pair); 0 covers the transitions ending in a rise (3, 5), 1 those ending in a fall (4, 6),
//   2 all four. A write or an add goes to every transition the selector covers; a read of 0, 1 or
//   2 answers the largest covered value for the maximum corner and the smallest for the minimum.
// - Unateness: 0 unknown (non-unate), 1 positive, 2 negative. Asked for an element other than
//   its own (below 4), a delay answers positive unate.
// - set_delay_with_unateness (ports, atom[, index]) copies the atom's device arc row (eight
//   values and its unateness) into the cell element; the input-term form copies the term's
//   interconnect record into the interconnect element.
#pragma once

#include <cstdint>
#include <string>

#include "db_gnr_atom/db_port_types.h"

class GNR_ATOM_NODE;
class GNR_ATOM_ITERM;
struct GNR_ATOM_ARC_ROW;
class MEM_SEGMENT;
class RBQ_NETLIST;

enum RBQ_DELAY_ELEMENT_ENUM : int32_t {
  RBQ_IC = 0,
  RBQ_CELL = 1,
  RBQ_TOTAL = 4,
  RBQ_NO_ELEMENT = -1,
};

enum RBQ_MAXMIN : int32_t { RBQ_MAX = 0, RBQ_MIN = 1 };

enum RBQ_DELAY_EDGE : int32_t {
  RBQ_TO_RISE = 0,   // 3 and 5
  RBQ_TO_FALL = 1,   // 4 and 6
  RBQ_ALL_EDGES = 2, // 3 to 6
  RBQ_RR = 3,
  RBQ_RF = 4,
  RBQ_FR = 5,
  RBQ_FF = 6,
};

enum RBQ_UNATENESS : int32_t { RBQ_UNK_UNATE = 0, RBQ_POS_UNATE = 1, RBQ_NEG_UNATE = 2 };

// The illegal delay value of the device data.
constexpr int32_t RBQ_ILLEGAL_DELAY = static_cast<int32_t>(0x80000001u);

// The eight values and unateness of one element, as a device arc row gives them.
struct RBQ_ARC_VALUES {
  int32_t max[4];  // RR RF FR FF
  int32_t min[4];
  int32_t unateness;
};

// How many delays keep their values apart (the constructor's check).
extern uint32_t rbq_delay_values_apart;

class RBQ_DELAY {
 public:
  enum DELAY_TYPE : uint8_t { MAXMIN_RF_UNATE = 0 };

  RBQ_DELAY() : m_values{}, m_lock_count(0), m_form(PLACE_NONE), m_element(RBQ_NO_ELEMENT), m_marks(0) {
    if (rbq_delay_values_apart != 0) forget_values_apart(this);
  }
  RBQ_DELAY(const RBQ_DELAY& other);
  RBQ_DELAY& operator=(const RBQ_DELAY& other);
  ~RBQ_DELAY() {
    if ((m_marks & OTHER_APART) || (m_form & WIDE)) drop_values_apart();
  }

  // Allocates a delay object in the memory segment (a fresh delay: no element, zero values);
  // null means the memory manager's default segment. The two middle arguments must be 0; type
  // is the delay type (MAXMIN_RF_UNATE).
  static RBQ_DELAY* create_delay(MEM_SEGMENT* segment, int32_t a, int32_t b, int32_t type);
  // A cell delay reading `min_ps` for the minimum and `max_ps` for the maximum corner on all
  // four transitions.
  static RBQ_DELAY* create_min_max_cell_delay(MEM_SEGMENT* segment, int32_t min_ps, int32_t max_ps, int32_t type);
  // Destroys a delay made by create_delay / create_min_max_cell_delay and gives its memory back
  // to its segment; null does nothing.
  static void destroy_delay(RBQ_DELAY* delay);

  int32_t get_delay_element() const { return m_element; }
  // The only delay type there is.
  DELAY_TYPE get_delay_type() const { return MAXMIN_RF_UNATE; }

  // Writers that must run under RBQ_DELAY_LOCK.
  void set_delay(int32_t element, int32_t value, int32_t maxmin, int32_t edge) {
    // Valid addresses of the element in place written under the lock take the short way; the
    // rest reports what is wrong or keeps the other element's values apart.
    // So does a value of the plain 16-bit range, or the illegal value, into a narrow delay of
    // window 0 (m_form then holds the place alone).
    if (static_cast<uint32_t>(element) > RBQ_CELL || static_cast<uint32_t>(maxmin) > RBQ_MIN ||
        static_cast<uint32_t>(edge) > RBQ_FF || m_lock_count == 0 ||
        (m_form != static_cast<uint32_t>(element) && m_form != PLACE_NONE) ||
        (!fits_plain(value) && value != RBQ_ILLEGAL_DELAY)) {
      set_delay_checked(element, value, maxmin, edge);
      return;
    }
    const int16_t code = value == RBQ_ILLEGAL_DELAY ? NARROW_ILLEGAL : static_cast<int16_t>(value);
    m_form = static_cast<uint8_t>(element);
    if (m_element == RBQ_NO_ELEMENT) m_element = static_cast<int8_t>(element);
    m_marks = static_cast<uint8_t>(m_marks | (1u << element));
    int16_t* row = m_values.narrow[maxmin];
    if (edge >= RBQ_RR) {
      row[edge - RBQ_RR] = code;
      return;
    }
    const uint32_t mask = s_selector_masks[edge];
    for (int k = 0; k < 4; ++k)
      if (mask & (1u << k)) row[k] = code;
  }
  void set_delay(int32_t element, int32_t max_rise, int32_t min_rise, int32_t max_fall, int32_t min_fall);
  void add_delay(int32_t element, int32_t value, int32_t maxmin, int32_t edge);
  void add_delay(int32_t element, int32_t value);  // both corners, all four transitions
  void set_unateness(int32_t element, int32_t unateness);
  void clear_delay(int32_t element);

  int32_t get_delay(int32_t element, int32_t maxmin, int32_t edge) const;
  int32_t get_unateness(int32_t element) const { return get_value_for_element(element); }
  int32_t get_value_for_element(int32_t element) const;
  // The stored unateness of an element without the own-element rule (dump and tests).
  int32_t get_stored_unateness(int32_t element) const;

  // The library's own writers, reading the atom's data (see the rule above): one overload per
  // kind of arc, (input, output), (input, buried), (buried, output), (buried, buried); `index` is
  // the term index of the indexed forms (GNR_ARC_NO_INDEX: none). An arc the atom does not have
  // leaves the delay unchanged. The atom's unateness is mapped 0 -> 1, 1 -> 2, 2 -> 0, 3 -> 0.
  void set_delay_with_unateness(DB_INPUT_PORT_TYPE from, DB_OUTPUT_PORT_TYPE to, GNR_ATOM_NODE* atom, int32_t index = -1);
  void set_delay_with_unateness(DB_INPUT_PORT_TYPE from, DB_BURIED_PORT_TYPE to, GNR_ATOM_NODE* atom, int32_t index = -1);
  void set_delay_with_unateness(DB_BURIED_PORT_TYPE from, DB_OUTPUT_PORT_TYPE to, GNR_ATOM_NODE* atom, int32_t index = -1);
  void set_delay_with_unateness(DB_BURIED_PORT_TYPE from, DB_BURIED_PORT_TYPE to, GNR_ATOM_NODE* atom, int32_t index = -1);
  // The input term's interconnect record into the interconnect element.
  void set_delay_with_unateness(GNR_ATOM_ITERM* iterm);
  // Adds the buried-to-buried row's values to the cell element and takes its unateness.
  void add_delay_with_unateness(DB_BURIED_PORT_TYPE from, DB_BURIED_PORT_TYPE to, GNR_ATOM_NODE* atom);
  // Adds the input-to-output row's values to the cell element and takes its unateness.
  void add_delay_with_unateness(DB_INPUT_PORT_TYPE from, DB_OUTPUT_PORT_TYPE to, GNR_ATOM_NODE* atom);
  // Adds the input term's interconnect record to the interconnect element and takes its unateness.
  void add_delay_with_unateness(GNR_ATOM_ITERM* iterm);
  // Adds the atom's port timing value (buried port, id) to both corners of the cell element on
  // every transition; an illegal or missing value adds nothing.
  void add_ff_node_delay(DB_BURIED_PORT_TYPE bport, int32_t timing_value_id, GNR_ATOM_NODE* atom);
  // The timing netlist's unateness for the atom library's (internal error for an unknown one).
  static int32_t unateness_from_atom(int32_t gnr_unateness);
  // A device arc row as the values the writers above copy into the cell element: a caller that
  // writes one row onto many edges converts it once and writes it with set_arc_values.
  static RBQ_ARC_VALUES arc_values_from_atom(const GNR_ATOM_ARC_ROW& row);

  // Writes a whole row into an element: the eight values and the unateness.
  void set_arc_values(int32_t element, const RBQ_ARC_VALUES& row);
  void add_arc_values(int32_t element, const RBQ_ARC_VALUES& row);

  // Whether the timing library of the current family keeps unateness, and whether the rise/fall
  // unate delay is the basic delay. Process-wide modes; a fixture sets them.
  static bool family_doesnt_support_unateness();
  static void set_family_doesnt_support_unateness(bool on);
  static bool is_rf_unate_delay_used_as_basic_delay();
  static void set_rf_unate_delay_used_as_basic_delay(bool on);

  // Lock state, see RBQ_DELAY_LOCK.
  bool is_locked() const { return m_lock_count != 0; }

  // The values of one corner and element, for the dump: RR RF FR FF.
  void values(int32_t element, int32_t maxmin, int32_t out[4]) const { load_row(element, maxmin, out); }
  // Whether any write reached the element (the dump prints written elements only).
  bool has_element(int32_t element) const { return (m_marks & (1u << element)) != 0; }
  // Whether the values in place are kept at full width (see PLACE_VALUES; tests).
  bool has_wide_values() const { return is_wide(); }

  // The value block that the fast/slow cache swaps.
  struct VALUES {
    int32_t values[2][2][4];
    int8_t unateness[2];
    int8_t element;
    uint8_t written;
  };
  VALUES get_values() const;
  void set_values(const VALUES& v);

 private:
  friend class RBQ_DELAY_LOCK;
  // The transitions (bits 0..3 for selectors 3..6) each valid selector covers.
  static constexpr uint8_t s_selector_masks[RBQ_FF + 1] = {0x5, 0xA, 0xF, 0x1, 0x2, 0x4, 0x8};
  void set_delay_checked(int32_t element, int32_t value, int32_t maxmin, int32_t edge);
  // The values of an element and corner. In place: those of one element (the first that got
  // values); the other element's, once it gets any, apart in a table of the delay library.
  void load_row(int32_t element, int32_t maxmin, int32_t out[4]) const;
  void store_row(int32_t element, int32_t maxmin, const int32_t in[4]);
  // Both corners of an element into the place when they may go there; false when not.
  bool store_in_place(int32_t element, const int32_t max[4], const int32_t min[4]);
  // Both corners of an element: in place when they may go there, else apart.
  void store_element(int32_t element, const int32_t max[4], const int32_t min[4]);
  // The element in place: both corners, narrow while every value fits, else wide.
  void store_own(const int32_t max[4], const int32_t min[4]);
  // A write of the transitions in `mask` of one corner into the narrow place; false (nothing
  // written) when a value leaves the window.
  bool write_narrow(int32_t maxmin, uint32_t mask, int32_t value, bool add);
  // The other element's row (made zero on first use) while the own element stays in place.
  int32_t* other_row(int32_t maxmin);
  // Lets the other element's values and the wide record go.
  void drop_values_apart();

  // The values in place. Most delays' values fit 16 bits, but device data of some families is
  // tens of nanoseconds: a delay keeps its eight values narrow, as 16-bit offsets from a window
  // of 65,536 ps shared by the eight (offset -32768 stands for RBQ_ILLEGAL_DELAY). From the first
  // value that leaves the window, and as long as the eight share none (WIDE), the place holds the
  // index of a record of full-width values in a pool of the delay library.
  union PLACE_VALUES {
    int16_t narrow[2][4];  // [corner][transition 3..6]
    uint32_t wide;         // the record's index in the wide-value pool
  };
  static constexpr int32_t WINDOW_BITS = 5;  // signed windows -16..15
  static constexpr int32_t WINDOW_MIN = -(1 << (WINDOW_BITS - 1));
  static constexpr int32_t WINDOW_MAX = (1 << (WINDOW_BITS - 1)) - 1;
  static constexpr int16_t NARROW_ILLEGAL = INT16_MIN;
  // Whether a value goes into window 0 as it is (-32767..32767).
  static bool fits_plain(int32_t value) { return static_cast<uint32_t>(value) + 32767u <= 65534u; }
  // The eight values as offsets from one window; false when they do not share one.
  static bool encode_narrow(const int32_t max[4], const int32_t min[4], PLACE_VALUES& out, int32_t& window);
  static int32_t decode_narrow(int16_t offset, int32_t window) {
    if (offset == NARROW_ILLEGAL) return RBQ_ILLEGAL_DELAY;
    return static_cast<int32_t>(static_cast<uint32_t>(window) * 65536u + static_cast<uint32_t>(static_cast<int32_t>(offset)));
  }
  int32_t window() const { return static_cast<int8_t>(m_form) >> WINDOW_SHIFT; }
  bool is_wide() const { return (m_form & WIDE) != 0; }

  // m_form: the element whose values are in place (PLACE_MASK: with OTHER_APART, the other
  // element's are apart; PLACE_NONE before any value), whether the values are wide, and the
  // narrow values' window (signed, in the top bits).
  enum PLACE : uint8_t { PLACE_IC = RBQ_IC, PLACE_CELL = RBQ_CELL, PLACE_NONE = 2 };
  static constexpr uint32_t PLACE_MASK = 0x3;
  static constexpr uint32_t WIDE = 0x4;
  static constexpr int32_t WINDOW_SHIFT = 8 - WINDOW_BITS;
  static_assert(WINDOW_SHIFT == 3, "place, wide mark and window fill one byte");
  uint32_t place() const { return m_form & PLACE_MASK; }
  void set_place(uint32_t place) { m_form = static_cast<uint8_t>((m_form & ~PLACE_MASK) | place); }
  static constexpr uint32_t MAX_LOCKS = 255;
  // m_marks: bit per element that any write reached, 2 bits of unateness per element,
  // whether create_delay made the delay (then the segment that holds it is written right in
  // front of it), and whether the other element's values are apart.
  static constexpr uint32_t WRITTEN_MASK = 0x3;
  static constexpr uint32_t UNATENESS_SHIFT = 2;
  static constexpr uint32_t IN_SEGMENT = 0x40;
  // The other element's values are in the table of other-element rows.
  static constexpr uint32_t OTHER_APART = 0x80;
  void check_element(int32_t element) const;
  void note_write(int32_t element, bool needs_lock);
  void write(int32_t element, int32_t maxmin, int32_t edge, int32_t value, bool add);
  int32_t stored_unateness(int32_t element) const {
    return static_cast<int32_t>((m_marks >> (UNATENESS_SHIFT + 2 * element)) & 3u);
  }
  void store_unateness(int32_t element, int32_t unateness) {
    const uint32_t shift = UNATENESS_SHIFT + 2 * static_cast<uint32_t>(element);
    m_marks = static_cast<uint8_t>((m_marks & ~(3u << shift)) | ((static_cast<uint32_t>(unateness) & 3u) << shift));
  }
  // A delay whose values were kept apart may have gone without its destructor (its segment was
  // reset): a new delay at its address forgets them.
  static void forget_values_apart(const RBQ_DELAY* delay);

  PLACE_VALUES m_values;  // of the element in place
  uint8_t m_lock_count;
  uint8_t m_form;
  int8_t m_element;  // the own element, RBQ_NO_ELEMENT before any write
  uint8_t m_marks;
};
// Sixteen bytes of values and four of bookkeeping on every build.
static_assert(sizeof(RBQ_DELAY) == 20 && alignof(RBQ_DELAY) == 4, "RBQ_DELAY layout");

// The write lock: taken around each group of writes that must lock. There are no threads; the
// lock records that the writer bracketed its writes, so the check below can catch one that did
// not.
// Locks taken and not yet released, over the process (open_lock_count).
extern int32_t rbq_delay_open_locks;

class RBQ_DELAY_LOCK {
 public:
  // Taken and released around every locked write: inline, with the refusals apart.
  explicit RBQ_DELAY_LOCK(RBQ_DELAY* delay) : m_delay(delay) {
    if (!delay || delay->m_lock_count == RBQ_DELAY::MAX_LOCKS)
      refuse(delay);
    ++delay->m_lock_count;
    ++rbq_delay_open_locks;
  }
  ~RBQ_DELAY_LOCK() { unlock(); }
  RBQ_DELAY_LOCK(const RBQ_DELAY_LOCK&) = delete;
  RBQ_DELAY_LOCK& operator=(const RBQ_DELAY_LOCK&) = delete;
  void unlock() {
    if (!m_delay)
      return;
    --m_delay->m_lock_count;
    --rbq_delay_open_locks;
    m_delay = nullptr;
  }

  // Writes that must lock and did not, counted over the process.
  static uint64_t unlocked_write_count();
  static void reset_unlocked_write_count();
  // Strict mode: such a write is the internal error "RBQ_DELAY_LOCK not held".
  static void set_strict(bool on);
  // Locks taken and not yet released, over the process.
  static int32_t open_lock_count();

 private:
  // The internal error of a lock that cannot be taken.
  [[noreturn]] static void refuse(const RBQ_DELAY* delay);
  RBQ_DELAY* m_delay;
};

// Watches the delays of one timing netlist and writes them to a file on request.
class RBQ_DELAY_OBSERVER {
 public:
  // The observer of the current timing netlist, or null when none is observed.
  static RBQ_DELAY_OBSERVER* get_delay_observer();
  // Writes one line per edge with its delay, in id order; false when the file does not open.
  bool dump_delays_to_file(const char* path) const;

  // Observation starts with the netlist and ends with it.
  static void observe(RBQ_NETLIST* netlist);
  static void forget(RBQ_NETLIST* netlist);

 private:
  RBQ_NETLIST* m_netlist = nullptr;
};
