#pragma once
// Orderly exit: every unit that holds memory pages or a scratch file
// registers its release procedure once; APP_EXIT calls them in the reverse
// order of registration, each once, then closes the platform layer.
void APP_ON_EXIT(void (*release)());
void APP_EXIT();
// Forgets the registrations (start-up state).
void APP_EXIT_RESET();
