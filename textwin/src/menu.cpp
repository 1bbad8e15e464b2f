// Menus: a tree defined call by call (a menu, its items, each item's
// submenu nested right after the item), then run until it closes.
#include <cctype>
#include <memory>
#include <vector>

#include "kit.h"

namespace textwin {
namespace {

// Builds a tree of menus from definition calls, then shows it and handles keys until a choice or
// Escape closes it. MNUDEF pushes a menu on the defining stack, MNUITM and ITMFUN work on the menu
// at its top, and MNUEND pops it, so each MNUDEF needs its MNUEND before MNUGET accepts the tree.
// MNUGET hands the root to run_bar or run_vertical; choose() runs an item's functions and opens
// its submenu by recursion, and Exit values carry the outcome back up. They share one MenuState,
// so an item's functions can ask MNUINDEX and MNUTAG where the user stands.
struct Menu;

struct MenuItem {
  int row = 0, col = 0;
  std::string text;
  int hotkey = 0;
  int tag = 0;
  int flags = 0;
  VFUNC select = nullptr;
  int help = 0;
  VFUNC before = nullptr, after = nullptr;
  std::unique_ptr<Menu> sub;
};

struct Menu {
  int top = 0, left = 0, bottom = 0, right = 0;
  int box = BOX_SINGLE;
  int battr = 0x07, wattr = 0x07;
  VFUNC open_hook = nullptr;
  int max_items = 0;
  std::vector<MenuItem> items;
  bool ended = false;
  bool broken = false;   // a definition call for it failed
  int initial_tag = 0;
  int type = MENU_VERTICAL;
  int width = 0;
  int text_attr = 0x07, hotkey_attr = 0x0F, unavailable_attr = 0x08, bar_attr = 0x70;
  int last = -1;   // item highlighted when it last closed
};

// How a menu (or the choice of an item) ended.
enum class Exit { Stay, Escape, CloseMenu, CloseAll, Left, Right };

struct OpenMenu {
  Menu* menu;
  int index;
};

struct MenuState {
  std::unique_ptr<Menu> root;
  std::vector<std::unique_ptr<Menu>> orphans;   // submenus defined where no item was
  // Menus begun and not yet ended, outermost first; root and orphans own them.
  std::vector<Menu*> defining;
  std::vector<OpenMenu> open;
  bool running = false;
  int chosen_index = -1;
  int chosen_tag = -1;
};

MenuState& state() {
  // Never destroyed: the exit hook may still use it after static destructors ran.
  static MenuState& s = *new MenuState;
  return s;
}

// One unfinished, broken or empty menu anywhere below condemns the whole tree. The run loops rely
// on this: they index items without checking for an empty menu.
bool valid_tree(const Menu& m) {
  if (!m.ended || m.broken || m.items.empty()) return false;
  for (const MenuItem& item : m.items)
    if (item.sub && !valid_tree(*item.sub)) return false;
  return true;
}

bool available(const Menu& m, int i) { return !(m.items[static_cast<std::size_t>(i)].flags & ITEM_UNAVAILABLE); }

// Tries the other items in turn, wrapping at the ends, and comes to the starting item last; with
// nothing available it returns that item.
int step(const Menu& m, int from, int direction) {
  const int n = static_cast<int>(m.items.size());
  for (int k = 1; k <= n; ++k) {
    // Adding n keeps the index in range, since % keeps the sign of its left side: one step back
    // from 0 with 4 items gives -1 % 4 = -1, then 3.
    const int i = ((from + direction * k) % n + n) % n;
    if (available(m, i)) return i;
  }
  return from;
}

int first_available(const Menu& m) { return available(m, 0) ? 0 : step(m, 0, 1); }
int last_available(const Menu& m) {
  const int last = static_cast<int>(m.items.size()) - 1;
  return available(m, last) ? last : step(m, last, -1);
}

// A menu with MENU_REOPEN resumes at its last item once it has closed before; otherwise the first
// item with the initial tag is used, or item 0 when no tag matches. An unavailable start moves
// forward.
int initial_index(const Menu& m) {
  int i = 0;
  if ((m.type & MENU_REOPEN) && m.last >= 0) {
    i = m.last;
  } else {
    for (std::size_t k = 0; k < m.items.size(); ++k)
      if (m.items[k].tag == m.initial_tag) {
        i = static_cast<int>(k);
        break;
      }
  }
  return available(m, i) ? i : step(m, i, 1);
}

bool same_letter(int a, int b) {
  if (a < 128 && b < 128) return std::tolower(a) == std::tolower(b);
  return a == b;
}

// Where the hot key stands in the item text: its first exact occurrence,
// else the first in the other letter case.
int hotkey_position(const MenuItem& item) {
  if (!item.hotkey) return -1;
  // In "Save As" hot key A stands at 5, not at the small a in position 1; hot key E has no exact
  // match and falls to the loop, which gives 3.
  const std::size_t exact = item.text.find(static_cast<char>(item.hotkey));
  if (exact != std::string::npos) return static_cast<int>(exact);
  for (std::size_t k = 0; k < item.text.size(); ++k)
    if (same_letter(static_cast<unsigned char>(item.text[k]), item.hotkey)) return static_cast<int>(k);
  return -1;
}

// Goes by the stored hot key, not by the text, so a key works even where hotkey_position() finds
// no letter to mark. When two items share a letter, the first available one wins.
int item_for_hotkey(const Menu& m, int key) {
  const int c = KEY_CHAR_OF(key);
  if (c == 0 || c == 0x1B || c == '\r' || c == '\t' || c == 0x08) return -1;
  for (std::size_t k = 0; k < m.items.size(); ++k) {
    const MenuItem& item = m.items[k];
    if (item.hotkey && available(m, static_cast<int>(k)) && same_letter(c, item.hotkey))
      return static_cast<int>(k);
  }
  return -1;
}

void draw_item(Window& w, const Menu& m, int i, bool highlighted) {
  const MenuItem& item = m.items[static_cast<std::size_t>(i)];
  std::string text = item.text;
  // Padding makes the highlight bar span the full menu width; longer text is left as it is, for
  // window_text() to clip at the border.
  if (static_cast<int>(text.size()) < m.width) text.resize(static_cast<std::size_t>(m.width), ' ');
  const bool usable = available(m, i);
  const int attr = !usable ? m.unavailable_attr : highlighted ? m.bar_attr : m.text_attr;
  window_text(w, item.row, item.col, static_cast<unsigned char>(attr), text);
  const int hot = hotkey_position(item);
  if (usable && !highlighted && hot >= 0)
    window_text(w, item.row, item.col + hot, static_cast<unsigned char>(m.hotkey_attr),
                std::string_view(text).substr(static_cast<std::size_t>(hot), 1));
}

// Opens a menu's window for as long as the object lives, and keeps the
// record of open menus right even when a key wait throws.
class OpenedMenu {
 public:
  explicit OpenedMenu(Menu& m) : menu_(m) {
    Window* w = window_open(m.top, m.left, m.bottom, m.right, m.box, m.battr, m.wattr);
    // Handle 0 stands for no window, as window_open() numbers from 1. redraw() looks the handle up
    // each time, so a window closed by a hook is skipped, not written to.
    handle_ = w ? w->handle : 0;
    // Recorded before the hook runs, so MNUINDEX and MNUTAG called from it already mean this menu;
    // index 0 holds until the first highlight().
    state().open.push_back({&m, 0});
    if (m.open_hook) m.open_hook();
    for (int i = 0; i < static_cast<int>(m.items.size()); ++i) redraw(i, false);
  }
  ~OpenedMenu() {
    if (handle_) window_close(handle_);
    state().open.pop_back();
  }
  OpenedMenu(const OpenedMenu&) = delete;
  OpenedMenu& operator=(const OpenedMenu&) = delete;

  void redraw(int i, bool highlighted) {
    if (Window* w = window_find(handle_)) draw_item(*w, menu_, i, highlighted);
  }
  // Moves the highlight, makes the item's help category current.
  void highlight(int previous, int now) {
    if (previous != now && previous >= 0) redraw(previous, false);
    redraw(now, true);
    state().open.back().index = now;
    help_enter_category(menu_.items[static_cast<std::size_t>(now)].help);
  }

 private:
  Menu& menu_;
  int handle_ = 0;
};

Exit run_vertical(Menu& m, bool under_bar);

// Chooses item i of menu m: its hooks, its select function, its submenu,
// then what its flags ask for.
Exit choose(Menu& m, int i, bool under_bar) {
  MenuItem& item = m.items[static_cast<std::size_t>(i)];
  state().chosen_index = i;
  state().chosen_tag = item.tag;
  if (item.before) item.before();
  if (item.select) item.select();
  Exit result = Exit::Stay;
  if (item.sub) {
    const Exit sub = run_vertical(*item.sub, under_bar);
    // Escape or CloseMenu from the submenu closes just that submenu, so they are dropped here and
    // the item's own flags decide. The other results must travel on through every level.
    if (sub == Exit::CloseAll || sub == Exit::Left || sub == Exit::Right) result = sub;
  }
  if (item.after) item.after();
  if (result != Exit::Stay) return result;
  if (item.flags & ITEM_CLOSE_ALL) return Exit::CloseAll;
  if (item.flags & ITEM_CLOSE_MENU) return Exit::CloseMenu;
  return Exit::Stay;
}

Exit run_vertical(Menu& m, bool under_bar) {
  OpenedMenu opened(m);
  int i = initial_index(m);
  int shown = -1;
  Exit exit = Exit::Stay;
  while (exit == Exit::Stay) {
    opened.highlight(shown, i);
    shown = i;
    const int key = read_key(-1.0);
    if (key == K_UP) {
      i = step(m, i, -1);
    } else if (key == K_DOWN) {
      i = step(m, i, 1);
    } else if (key == K_HOME || key == K_PGUP) {
      i = first_available(m);
    } else if (key == K_END || key == K_PGDN) {
      i = last_available(m);
    } else if (key == K_ESC) {
      exit = Exit::Escape;
    } else if (key == K_LEFT || key == K_RIGHT) {
      if (under_bar) exit = key == K_LEFT ? Exit::Left : Exit::Right;
    } else if (key == K_ENTER) {
      if (available(m, i)) exit = choose(m, i, under_bar);
    } else if (const int hot = item_for_hotkey(m, key); hot >= 0) {
      i = hot;
      // The bar moves before the choice, so the item's functions and its submenu find the right
      // item current.
      opened.highlight(shown, i);
      shown = i;
      exit = choose(m, i, under_bar);
    }
  }
  m.last = i;
  return exit;
}

Exit run_bar(Menu& m) {
  OpenedMenu opened(m);
  int i = initial_index(m);
  int shown = -1;
  bool open_pulldown = false;   // the bar moved while a pull-down was open
  for (;;) {
    opened.highlight(shown, i);
    shown = i;
    Exit chosen = Exit::Stay;
    // Moving on from an open pull-down can open the next one without a key: Right inside item 0
    // comes back as Exit::Right, i becomes 1, and if item 1 has ITEM_CARRY and a submenu this
    // branch chooses it, functions included.
    if (open_pulldown) {
      open_pulldown = false;
      chosen = choose(m, i, true);
    } else {
      const int key = read_key(-1.0);
      if (key == K_LEFT) {
        i = step(m, i, -1);
      } else if (key == K_RIGHT) {
        i = step(m, i, 1);
      } else if (key == K_HOME) {
        i = first_available(m);
      } else if (key == K_END) {
        i = last_available(m);
      } else if (key == K_ESC) {
        m.last = i;
        return Exit::Escape;
      } else if (key == K_ENTER || (key == K_DOWN && m.items[static_cast<std::size_t>(i)].sub)) {
        if (available(m, i)) chosen = choose(m, i, true);
      } else if (const int hot = item_for_hotkey(m, key); hot >= 0) {
        i = hot;
        opened.highlight(shown, i);
        shown = i;
        chosen = choose(m, i, true);
      }
    }
    if (chosen == Exit::CloseAll || chosen == Exit::CloseMenu) {
      m.last = i;
      return chosen;
    }
    if (chosen == Exit::Left || chosen == Exit::Right) {
      i = step(m, i, chosen == Exit::Left ? -1 : 1);
      const MenuItem& next = m.items[static_cast<std::size_t>(i)];
      open_pulldown = (next.flags & ITEM_CARRY) && next.sub;
    }
  }
}

Menu* defining_menu() {
  MenuState& s = state();
  return s.defining.empty() ? nullptr : s.defining.back();
}

}  // namespace

void menus_reset() { state() = MenuState{}; }

}  // namespace textwin

using namespace textwin;

int MNUDEF(int top, int left, int bottom, int right, int box, int battr, int wattr,
           VFUNC open_hook, int max_items) {
  MenuState& s = state();
  // Definitions are refused during a run, since replacing the root would free menus that the run
  // loops still refer to.
  if (s.running && s.defining.empty()) return fail(TW_MENU_DEFINITION);
  auto menu = std::make_unique<Menu>();
  menu->top = top, menu->left = left, menu->bottom = bottom, menu->right = right;
  menu->box = box;
  menu->battr = clamp_attr(battr), menu->wattr = clamp_attr(wattr);
  menu->open_hook = open_hook;
  menu->max_items = max_items;
  const bool fits = top >= 0 && left >= 0 && bottom < SCREEN_ROWS && right < SCREEN_COLS &&
                    bottom >= top + 2 && right >= left + 2 && max_items > 0;
  // A bad menu is still stored and pushed, so the MNUITM and MNUEND calls that follow meet their
  // own menu and not its parent.
  menu->broken = !fits;
  Menu* raw = menu.get();
  if (s.defining.empty()) {
    s.orphans.clear();
    s.root = std::move(menu);
  } else {
    Menu* parent = s.defining.back();
    if (parent->items.empty() || parent->items.back().sub) {
      // Nowhere to hang it: keep it out of the tree but accept its items.
      parent->broken = true;
      s.orphans.push_back(std::move(menu));
    } else {
      parent->items.back().sub = std::move(menu);
    }
  }
  s.defining.push_back(raw);
  if (!fits) return fail(max_items > 0 ? TW_BAD_COORDS : TW_BAD_ARGUMENT);
  return succeed();
}

int MNUITM(int row, int col, const char* text, int hotkey, int tag, int flags, VFUNC select,
           int reserved, int help) {
  (void)reserved;
  Menu* m = defining_menu();
  if (!m) return fail(TW_MENU_DEFINITION);
  if (static_cast<int>(m->items.size()) >= m->max_items) {
    m->broken = true;
    return fail(TW_TOO_MANY_ITEMS);
  }
  const int inner_rows = m->bottom - m->top - 1, inner_cols = m->right - m->left - 1;
  MenuItem item;
  item.row = row, item.col = col;
  item.text = cp437_text(text);
  item.hotkey = hotkey & 0xFF;
  item.tag = tag;
  item.flags = flags;
  item.select = select;
  item.help = help;
  // Added even when its place is bad, so a following ITMFUN or submenu attaches to it and not to
  // the item before; broken keeps the tree from running.
  m->items.push_back(std::move(item));
  if (row < 0 || row >= inner_rows || col < 0 || col >= inner_cols) {
    m->broken = true;
    return fail(TW_BAD_COORDS);
  }
  return succeed();
}

// Works on the latest item of the menu being defined, and after a submenu's MNUEND that is again
// the item owning the submenu. Each call replaces both functions, so null removes one.
int ITMFUN(VFUNC before, VFUNC after) {
  Menu* m = defining_menu();
  if (!m || m->items.empty()) return fail(TW_MENU_DEFINITION);
  m->items.back().before = before;
  m->items.back().after = after;
  return succeed();
}

int MNUEND(int initial_tag, int type, int width, int textpos, int text_attr, int hotkey_attr,
           int unavailable_attr, int bar_attr) {
  (void)textpos;
  Menu* m = defining_menu();
  if (!m) return fail(TW_MENU_DEFINITION);
  m->initial_tag = initial_tag;
  m->type = type;
  m->width = width;
  m->text_attr = clamp_attr(text_attr);
  m->hotkey_attr = clamp_attr(hotkey_attr);
  m->unavailable_attr = clamp_attr(unavailable_attr);
  m->bar_attr = clamp_attr(bar_attr);
  m->ended = true;
  state().defining.pop_back();
  return succeed();
}

int MNUGET() {
  MenuState& s = state();
  if (s.running) return fail(TW_MENU_DEFINITION);
  if (!s.root) return fail(TW_NO_MENU);
  if (!s.defining.empty() || !valid_tree(*s.root)) return fail(TW_MENU_DEFINITION);
  // The destructor clears the flag on an exception too; otherwise MNUDEF and MNUGET would go on
  // refusing.
  struct Running {
    Running() { state().running = true; }
    ~Running() { state().running = false; }
  } running;
  // Lets MNUTAG give -1 after an Escape with nothing chosen.
  s.chosen_tag = -1;
  Menu& root = *s.root;
  const Exit exit = (root.type & MENU_BAR) ? run_bar(root) : run_vertical(root, false);
  if (exit == Exit::Escape) return fail(TW_ESCAPE, -1);
  return succeed(s.chosen_tag);
}

int MNUINDEX() {
  const MenuState& s = state();
  succeed();
  // While a menu is open this is the innermost one's highlighted item, afterwards the latest
  // choice.
  return s.open.empty() ? s.chosen_index : s.open.back().index;
}

int MNUTAG() {
  const MenuState& s = state();
  succeed();
  if (s.open.empty()) return s.chosen_tag;
  const OpenMenu& top = s.open.back();
  return top.menu->items[static_cast<std::size_t>(top.index)].tag;
}
