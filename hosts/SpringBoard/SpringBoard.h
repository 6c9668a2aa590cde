// The system shell's classes. They exist in a process only once the app
// registers them; the Clock's classes (MobileTimer) are registered apart,
// and the shell reaches them by name.
#pragma once

// Registers the shell's classes; a second call changes nothing.
void SpringBoardRegisterClasses();
