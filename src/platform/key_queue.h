#pragma once
// The key queue between the window events and the core: up to 1024 codes in
// arrival order. A key with a character is one code, an extended key two
// codes (0, then its code). A full queue drops its oldest code.
#include <cstdint>

constexpr int KEY_QUEUE_SIZE = 1024;

struct KeyQueue {
  uint8_t codes[KEY_QUEUE_SIZE] = {};
  int first = 0;  // position of the oldest code
  int count = 0;
};

void KEYQ_CLEAR(KeyQueue& q);
void KEYQ_PUSH(KeyQueue& q, int code);
// An extended key: codes 0 and `code`.
void KEYQ_PUSH_EXTENDED(KeyQueue& q, int code);
bool KEYQ_EMPTY(const KeyQueue& q);
// Removes and returns the oldest code; -1 when empty.
int KEYQ_POP(KeyQueue& q);
