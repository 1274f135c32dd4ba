// The constants are in the header; this unit makes sure it stands on its own.
#include "wording/import_dialog_texts.h"
