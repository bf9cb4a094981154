#pragma once
// Picking points and nodes and building chains of bars from the keyboard,
// used by the frame menu until the 3-D cursor picks on the screen.
//
// scheme_point_pick reads the key that ends the pick (raw keys; extended keys
// are skipped):
//   below Space: refused (index -1);
//   Space: a new point at the cursor position (index 0);
//   G g K k: a new point whose X, Y and Z are typed ("X = ", ...), each
//     starting from the cursor position; the cursor moves there;
//   Q q, H h, J j: the node, element or support whose number is typed; a node
//     moves the cursor to it; a number outside the table is a refusal;
//   any other key: refused.
#include "app/layer.h"

namespace app {
void scheme_point_pick(int& index, float& x, float& y, float& z, int& key);

// The bar-chain dialogue: node 1, then node after node, each pair joined by
// a bar of the given section size; a refusal ends the chain (a refusal at
// node 1 ends the dialogue). New points become new nodes; the same node twice
// in a row makes no bar.
void scheme_bars_create(int section);

// Cursor position of the keyboard pick (start-up: the origin).
void scheme_pick_reset();

}  // namespace app
