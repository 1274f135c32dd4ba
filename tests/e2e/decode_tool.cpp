// Prints the plain lines of a scrambled data file, one per output line, as UTF-8: what the quiz
// program reads from it. The end-to-end runs compare these lines with what was typed.
// Usage: lumrada-decode FILE
#include "data/codir.h"
#include "data/cp1251.h"
#include "data/text_lines.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: lumrada-decode FILE\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "cannot open " << argv[1] << "\n";
        return 1;
    }
    const std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::string line : data::splitLines(contents)) {
        data::decodeLine(line);
        std::cout << data::cp1251ToUtf8(line) << '\n';
    }
    return std::cout.good() ? 0 : 1;
}
