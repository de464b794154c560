#pragma once

#include <string>
#include <vector>

namespace quarven::test {

// The lines of a world file holding the given room records, closed by "#9999" and "$~".
inline std::vector<std::string> worldFile(const std::vector<std::vector<std::string>>& rooms) {
    std::vector<std::string> out;
    for (const auto& r : rooms) {
        out.insert(out.end(), r.begin(), r.end());
    }
    out.emplace_back("#9999");
    out.emplace_back("$~");
    return out;
}

} // namespace quarven::test
