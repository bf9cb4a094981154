#pragma once
// The geometry menu of the main menu (constructions) and its continuation.
// Both are entered with a key; their direct keys are carried out at once.
// They return the key that ended them (a key they do not know travels up).
void GEOMETRY_MENU(int& key);
void GEOMETRY_NEXT_MENU(int& key);

// The geometry letters: direct keys of the geometry menu and of the main menu.
bool GEOMETRY_DIRECT(int key);
