#pragma once
// Picking nodes, elements and supports on the screen and building chains of
// bars.
//
// scheme_point_pick runs the cursor dialogue and reads the key that ended it:
//   below Space (Enter, Esc, Ctrl-D ...): refused (index -1);
//   Space (or a left click): a new point at the cursor (index 0);
//   Q q, H h, J j: the node, element or support nearest to the cursor on the
//     screen, shown highlighted for a moment; a node moves the cursor onto it;
//     with none within reach the pick is refused;
//   G g K k: a new point whose X, Y and Z are typed ("X = ", ...), each
//     starting from the cursor; the cursor moves there;
//   any other key: refused.
#include "app/layer.h"

namespace app {
void scheme_point_pick(int& index, float& x, float& y, float& z, int& key);

// The bar-chain dialogue: node 1, then node after node, each pair joined by
// a bar of the given section size; a refusal ends the chain (a refusal at
// node 1 ends the dialogue). New points become new nodes; the same node twice
// in a row makes no bar.
void scheme_bars_create(int section);

}  // namespace app
