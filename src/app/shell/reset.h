#pragma once
// Puts every subsystem's state back to its start-up values (tests call it
// before each case; start-up calls it once).
void RESET_ALL();
