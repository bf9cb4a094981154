#pragma once
// The key queue between the window events and the core: up to 1024 codes in
// arrival order. A key with a character is one code, an extended key two
// codes (0, then its code). A full queue drops its oldest code.
#include "platform/layer.h"
#include <cstdint>

namespace platform {

constexpr int key_queue_size = 1024;

struct KeyQueue {
  uint8_t codes[key_queue_size] = {};
  int first = 0;  // position of the oldest code
  int count = 0;
};

void keyq_clear(KeyQueue& q);
void keyq_push(KeyQueue& q, int code);
// An extended key: codes 0 and `code`.
void keyq_push_extended(KeyQueue& q, int code);
bool keyq_empty(const KeyQueue& q);
// Removes and returns the oldest code; -1 when empty.
int keyq_pop(KeyQueue& q);

}  // namespace platform
