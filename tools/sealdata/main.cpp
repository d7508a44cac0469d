// Seals an installation data file with the installation's data-file key,
// through the host's file cipher, as the installation keeps it:
//   sealdata --key-file <file> <source> <target>
//   sealdata --key-stdin <source> <target>
// The key is read from a file or from standard input, never from the
// command line, where other users could see it.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "HostApi.h"
#include "f_BaseFuncsIntf.h"

namespace {

int Usage() {
    std::cerr << "usage: sealdata --key-file <file> <source> <target>\n"
                 "       sealdata --key-stdin <source> <target>\n";
    return 2;
}

std::string FirstLine(std::istream& in) {
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    return line;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return Usage();
    const std::string option = argv[1];
    std::string key;
    int next = 2;
    if (option == "--key-file" && argc == 5) {
        std::ifstream f(argv[2]);
        if (!f) {
            std::cerr << "sealdata: cannot read the key file " << argv[2] << "\n";
            return 1;
        }
        key = FirstLine(f);
        next = 3;
    } else if (option == "--key-stdin" && argc == 4) {
        key = FirstLine(std::cin);
    } else {
        return Usage();
    }
    if (key.empty()) {
        std::cerr << "sealdata: the key is empty\n";
        return 1;
    }
    kvhost::ServiceFactory();
    try {
        if (!kv::GetBaseFuncs()->SealFile(argv[next], argv[next + 1], 0, key)) {
            std::cerr << "sealdata: sealing " << argv[next] << " failed\n";
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "sealdata: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
