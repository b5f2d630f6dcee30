// Stands in for libFuzzer's main: runs a fuzz target once on each file of the folders that it is given.

#include "tests/support/environment.h"

#include <cstdint>
#include <fstream>
#include <iostream>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv)
{
    testing_support::IsolateProcess();
    int inputs = 0;
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-')
            continue;
        for (const auto& entry : std::filesystem::directory_iterator(argv[i])) {
            std::cout << entry.path().filename() << std::endl;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::vector<uint8_t> input(std::istreambuf_iterator<char>(in), {});
            LLVMFuzzerTestOneInput(input.data(), input.size());
            ++inputs;
        }
    }
    return inputs > 0 ? 0 : 1;
}
