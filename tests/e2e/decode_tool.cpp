// Prints the plain lines of a scrambled data file, one per output line, as UTF-8: what the quiz
// program reads from it. The end-to-end runs compare these lines with what was typed. With
// --encode it writes the file instead, from plain UTF-8 lines on its input, as the tool stores
// them (the runs make another test's folder so).
// Usage: lumrada-decode FILE | lumrada-decode --encode FILE < LINES
#include "data/codir.h"
#include "data/cp1251.h"
#include "data/text_lines.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

int encode(const char* file) {
    std::vector<std::string> lines;
    for (std::string line; std::getline(std::cin, line);) {
        const auto bytes = data::utf8ToCp1251(line);
        if (!bytes.has_value()) {
            std::cerr << "not in Windows-1251: " << line << "\n";
            return 1;
        }
        lines.push_back(bytes.value());
    }
    std::ofstream out(file, std::ios::binary);
    out << data::scrambledFile(lines);
    return out.good() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--encode")
        return encode(argv[2]);
    if (argc != 2) {
        std::cerr << "usage: lumrada-decode FILE | lumrada-decode --encode FILE < LINES\n";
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
