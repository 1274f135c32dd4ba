// The constants are in the header; this unit makes sure it stands on its own.
#include "wording/start_texts.h"
