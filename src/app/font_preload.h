#pragma once

#include <thread>

// Reads the system's font configuration (fontconfig's files and caches: a few milliseconds of XML
// parsing) on a thread of its own while the application connects to the display, so that the first
// text the window lays out finds it ready. Start it first thing in main(); call wait() before any
// widget is made: from then on only the GUI thread uses fontconfig. Does nothing where Qt does not
// take its fonts from fontconfig.
class FontPreload {
public:
    FontPreload();
    ~FontPreload();
    FontPreload(const FontPreload&) = delete;
    FontPreload& operator=(const FontPreload&) = delete;

    void wait();

private:
    std::thread thread_;
};
