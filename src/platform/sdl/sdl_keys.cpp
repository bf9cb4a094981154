#if RAMA_HAVE_SDL
#include "platform/sdl/sdl_keys.h"

#include "base/key_codes.h"

namespace platform {

PfKey sdl_to_pf_key(SDL_Keycode sym, bool num_lock) {
  switch (sym) {
    case SDLK_LEFT: return PfKey::Left;
    case SDLK_RIGHT: return PfKey::Right;
    case SDLK_UP: return PfKey::Up;
    case SDLK_DOWN: return PfKey::Down;
    case SDLK_PAGEUP: return PfKey::PageUp;
    case SDLK_PAGEDOWN: return PfKey::PageDown;
    case SDLK_HOME: return PfKey::Home;
    case SDLK_END: return PfKey::End;
    case SDLK_DELETE: return PfKey::Delete;
    case SDLK_CLEAR: return PfKey::Clear;
    default: break;
  }
  if (num_lock) return PfKey::Other;
  // The keypad without Num Lock moves like the cursor block.
  switch (sym) {
    case SDLK_KP_4: return PfKey::Left;
    case SDLK_KP_6: return PfKey::Right;
    case SDLK_KP_8: return PfKey::Up;
    case SDLK_KP_2: return PfKey::Down;
    case SDLK_KP_9: return PfKey::PageUp;
    case SDLK_KP_3: return PfKey::PageDown;
    case SDLK_KP_7: return PfKey::Home;
    case SDLK_KP_1: return PfKey::End;
    case SDLK_KP_PERIOD: return PfKey::Delete;
    case SDLK_KP_5: return PfKey::Clear;
    default: return PfKey::Other;
  }
}

int sdl_control_code(SDL_Keycode sym, SDL_Scancode sc, bool ctrl) {
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::enter;
    case SDLK_ESCAPE: return Key::esc;
    case SDLK_TAB: return Key::tab;
    case SDLK_BACKSPACE: return Key::backspace;
    default: break;
  }
  // Ctrl with a letter gives its control code whatever the layout: the
  // physical key decides, as on a Russian layout the letters are Cyrillic.
  if (ctrl && sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return Key::ctrl_a + (sc - SDL_SCANCODE_A);
  return -1;
}

}  // namespace platform
#endif
