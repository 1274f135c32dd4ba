// Without a display (no X server, or a Wayland session without Qt's plugin for it) the program says
// in Russian that it needs a graphical session and exits with status 1, instead of Qt's abort.
#pragma once

// Installs the message handler that does so; call it before the application object is made.
void exitPlainlyWithoutDisplay();
