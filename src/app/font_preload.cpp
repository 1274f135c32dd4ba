#include "app/font_preload.h"

#include <system_error>

#ifdef LUMRADA_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

FontPreload::FontPreload() {
#ifdef LUMRADA_HAVE_FONTCONFIG
    // FcInit() loads the configuration once per process and makes it current; Qt's font database
    // later calls FcInit() itself and finds it done.
    try {
        thread_ = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to be had: Qt reads the configuration itself when it first needs it.
    }
#endif
}

FontPreload::~FontPreload() {
    wait();
}

void FontPreload::wait() {
    if (thread_.joinable())
        thread_.join();
}
