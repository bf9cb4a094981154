#pragma once
// SDL key symbols -> the platform's keys without a character.
#include "platform/layer.h"
#include <SDL.h>

#include "platform/key_table.h"

namespace platform {

// num_lock: whether Num Lock is on (the keypad then types digits).
PfKey sdl_to_pf_key(SDL_Keycode sym, bool num_lock);
// The code a character-less key types by itself (Enter 13, Esc 27, Tab 9,
// Backspace 8, Ctrl with a letter 1..26), or -1.
int sdl_control_code(SDL_Keycode sym, SDL_Scancode sc, bool ctrl);

}  // namespace platform
