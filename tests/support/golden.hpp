// Texts the tests compare whole and keep once, in tests/golden/: the
// programs' --help. A change to one shows in that one file.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace test_support {

// The bytes of tests/golden/<name>; a file that cannot be read gives a line
// saying so, which no program prints.
inline std::string golden(const std::string& name) {
    const std::string path = std::string(LUNISOL_SOURCE_DIR) + "/tests/golden/" + name;
    std::ifstream file(path, std::ios::binary);
    if (!file) return "(cannot read " + path + ")\n";
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace test_support
