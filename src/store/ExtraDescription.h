#pragma once

#include <string>
#include <vector>

namespace quarven {

// An extra description of a room or an object: the keywords a player looks at and what he sees.
struct ExtraDescription {
    std::string keywords;
    std::vector<std::string> description;
};

} // namespace quarven
