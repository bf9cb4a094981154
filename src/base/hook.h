#pragma once
// Hooks: procedure variables through which a lower unit calls a procedure
// that a higher unit (or a test) provides.
//
// A hook is never null. Its default procedure is part of its type, so every
// hook table can be put back to its defaults by assigning a default-built
// table, and a default can never be lost. The only way to set a hook is
// install_hook(); a null procedure installs the hook's default.
//
//   struct SomeHooks {
//     Hook<void(int), some_default_thing> THING;  // what THING does
//   };
//   install_hook(SOME_HOOKS.THING, my_thing);     // at start-up
//   SOME_HOOKS.THING(3);                          // the call
//
// Naming: the default of the slot NAME of the table <table> is called
// <table>_default_<name> (lower case, the table's own prefix of the slot
// dropped), declared beside the table; a default that does nothing is
// hook_nothing<argument types...>.
//
// A census finds every slot of a table from the table's own type: while one
// is open (g_hook_census set), every hook built at run time notes its
// address and its operations there, so building a table of the type inside
// a census gives the offsets of all its slots (the hooks test checks with it
// that every reset puts every slot back). Define a global table `constinit`
// where its other members allow it: GCC would otherwise build it at run time
// (because of that constructor) instead of having it ready before any code
// runs.
#include "base/layer.h"
#include <cstdlib>
#include <type_traits>
#include <utility>
#include <vector>

namespace base {

// What a census knows of one slot without its type.
struct HookSlotOps {
  using AnyProc = void (*)();
  AnyProc (*proc)(const void* slot);    // the installed procedure
  bool (*is_default)(const void* slot);
  void (*install_other)(void* slot);    // installs a procedure that is nobody's default
};

struct HookCensus {
  struct Slot {
    const void* address;
    const HookSlotOps* ops;
  };
  std::vector<Slot> slots;
};

// The open census, or none (the program never opens one).
constinit inline HookCensus* g_hook_census = nullptr;

// The procedure a census installs to see whether a reset puts the default
// back; it is never meant to be called.
template <class Sig>
struct HookCensusOther;
template <class R, class... A>
struct HookCensusOther<R(A...)> {
  static R proc(A...) { std::abort(); }
};

// Default must name a function (not nullptr).
template <class Sig, Sig* Default>
class Hook {
 public:
  using Proc = Sig*;

  constexpr Hook() noexcept {
    if (!std::is_constant_evaluated() && g_hook_census) g_hook_census->slots.push_back({this, &census_ops});
  }
  constexpr Hook(const Hook&) noexcept = default;
  constexpr Hook& operator=(const Hook&) noexcept = default;

  template <class... Args>
  decltype(auto) operator()(Args&&... args) const {
    return proc_(std::forward<Args>(args)...);
  }
  // The installed procedure (never null).
  Proc proc() const { return proc_; }
  static constexpr Proc default_proc() { return Default; }
  bool is_default() const { return proc_ == Default; }

  template <class S, S* D>
  friend void install_hook(Hook<S, D>& slot, std::type_identity_t<S>* proc);

 private:
  static HookSlotOps::AnyProc census_proc(const void* slot) {
    return reinterpret_cast<HookSlotOps::AnyProc>(static_cast<const Hook*>(slot)->proc_);
  }
  static bool census_is_default(const void* slot) { return static_cast<const Hook*>(slot)->is_default(); }
  static void census_install_other(void* slot) { static_cast<Hook*>(slot)->proc_ = HookCensusOther<Sig>::proc; }
  static constexpr HookSlotOps census_ops{census_proc, census_is_default, census_install_other};

  Proc proc_ = Default;
};

// Installs proc into the hook; nullptr puts the hook's default back.
template <class S, S* D>
void install_hook(Hook<S, D>& slot, std::type_identity_t<S>* proc) {
  slot.proc_ = proc ? proc : D;
}

// The default of a hook that does nothing.
template <class... Args>
void hook_nothing(Args...) {}

}  // namespace base
