#pragma once

#include <string>
#include <vector>

namespace quarven::test {

// A normal mob of the given number and short description, as a builder's file holds one.
inline std::vector<std::string> normalMob(const std::string& number, const std::string& name) {
    return {"#" + number,
            "mob " + number + "~",
            name + "~",
            "A mob stands here.",
            "~",
            "It looks back.",
            "~",
            "0 0 0 S",
            "10 20 0 1d1+19 1d1+1",
            "1000 1000",
            "8 8 0"};
}

// An E-Spec mob with the given E-Spec lines.
inline std::vector<std::string> especMob(const std::string& number, const std::string& name,
                                         const std::vector<std::string>& entries) {
    std::vector<std::string> mob = {"#" + number,
                                    "mob " + number + " E~",
                                    name + "~",
                                    "A mob stands here.",
                                    "~",
                                    "It looks back.",
                                    "~",
                                    "0 0 0 E",
                                    "10 20 0 1d1+19 1d1+1",
                                    "1000 1000",
                                    "8 8 0"};
    mob.insert(mob.end(), entries.begin(), entries.end());
    mob.emplace_back("E");
    return mob;
}

// The lines of a mob file holding the given records, closed by "#9999" and "$~".
inline std::vector<std::string> mobFile(const std::vector<std::vector<std::string>>& mobs) {
    std::vector<std::string> out;
    for (const auto& m : mobs) {
        out.insert(out.end(), m.begin(), m.end());
    }
    out.emplace_back("#9999");
    out.emplace_back("$~");
    return out;
}

} // namespace quarven::test
