#pragma once
// How a lower layer tells the user something without knowing who shows it:
// the model, the file readers, the analysis and the display buffer take a
// Reporter from their caller. The interactive program passes one that prints
// in the message lines of the Menu panel (and waits where a message must be
// read); the batch analysis passes one that prints on standard error and
// never waits for a key. Texts are program text (Cp866); a bilingual text holds its
// language variants separated by ';'.
#include "base/layer.h"
#include "base/text.h"

namespace base {

// What the interactive program does after showing a message.
enum class Pause {
  None,   // nothing: the next message or menu follows
  Brief,  // a short delay (half a second), so that the line can be read
  Key,    // waits for a key, so that the user acknowledges it
};

struct Reporter {
  virtual ~Reporter() = default;
  // A message for message line 0..3 (line 0 clears the panel first).
  virtual void message(int line, const Cp866& text, Pause pause = Pause::None) = 0;
  // A progress line of a long job (line 0..3); replaced by the next one,
  // never waits.
  virtual void progress(int line, const Cp866& text) = 0;
  // Called between the steps of a long job, so that the user's keys get
  // their turn: the interactive program carries out a waiting key there
  // (the view keys move the picture while the analysis runs). Never waits.
  virtual void between_steps() = 0;
};

// The reporter that shows nothing (for callers that only build data, and
// the default of every reporter parameter and slot).
Reporter& silent_reporter();

}  // namespace base
