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
#include "base/layer.h"
#include <type_traits>
#include <utility>

namespace base {

// Default must name a function (not nullptr).
template <class Sig, Sig* Default>
class Hook {
 public:
  using Proc = Sig*;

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
