#include "app/font_preload.h"

#ifdef LUMRADA_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

FontPreload::FontPreload() {
#ifdef LUMRADA_HAVE_FONTCONFIG
    // FcInit() loads the configuration once per process and makes it current; Qt's font database
    // later calls FcInit() itself and finds it done.
    thread_ = std::thread([] { FcInit(); });
#endif
}

FontPreload::~FontPreload() {
    wait();
}

void FontPreload::wait() {
    if (thread_.joinable())
        thread_.join();
}
