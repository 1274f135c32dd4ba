/* A program that imports a function of Windows 10 (GetDpiForWindow): the import check must refuse
   it, from the import table that MinGW's objdump reads out of a real program. */
#include <windows.h>

int main(void) {
    return GetDpiForWindow(GetDesktopWindow()) == 0;
}
