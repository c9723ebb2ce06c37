#pragma once
// The system's error sound. On a Linux desktop that is the X server's bell, rung on the display
// of the window that holds the current GL context; the desktop plays its alert sound for it.
// Where that window is not an X11 window, or there is none, nothing sounds.

void SystemErrorBeep();
