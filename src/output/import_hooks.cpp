// The readers' questions: see import_hooks.h.
#include "output/import_hooks.h"

#include <string>

namespace output {

// Holds the hook set the readers share, its default answers and its reset, and builds their
// two-language fault message.
ImportHooks g_import_hooks;

bool import_default_stop(int) { return false; }
int import_default_circle_points(int offered) { return offered; }

Cp866 import_fault(const Cp866& name, long line, const Cp866& what) {
  const Cp866 n = Cp866::from_bytes(std::to_string(line));
  // The text before the semicolon goes into the Russian half and the rest into the English one;
  // without a semicolon the whole text serves both.
  const size_t semi = what.bytes().find(';');
  const Cp866 ru = semi == std::string::npos ? what : Cp866::from_bytes(what.bytes().substr(0, semi));
  const Cp866 en = semi == std::string::npos ? what : Cp866::from_bytes(what.bytes().substr(semi + 1));
  return T("Ошибка в файле ") + name + T(", строка ") + n + T(": ") + ru + T(";Error in file ") + name + T(", line ") +
         n + T(": ") + en;
}

void import_hooks_reset() { g_import_hooks = ImportHooks{}; }

}  // namespace output
