// Build step: stores a UTF-8 text file of the sources in code page 1251, the form in which
// the program reads its data files. Refuses a text with a character the code page lacks,
// which would otherwise reach the user as a question mark.
//
// Usage: to_cp1251 <input, UTF-8> <output, CP1251>

#include "model/codec.h"

#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::cerr << "usage: to_cp1251 <input> <output>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << argv[1] << ": cannot be read\n";
        return 1;
    }
    std::stringstream utf8;
    utf8 << in.rdbuf();
    const std::string text = utf8.str();
    const std::string cp1251 = tolvanta::Utf8ToCp1251(text);
    if (tolvanta::Cp1251ToUtf8(cp1251) != text) {
        std::cerr << argv[1] << ": holds a character outside code page 1251\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    out << cp1251;
    if (!out) {
        std::cerr << argv[2] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
