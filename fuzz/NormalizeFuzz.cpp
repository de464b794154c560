// Seeds: *.wld
//
// Normalizing a world file twice gives what normalizing it once gives, normalizing its bytes gives
// what normalizing its lines gives, and normalizing never loses a room: the list of the normalized
// file has the rooms of the file, in the same order, and nothing a later write would drop is left
// in it.

#include "FuzzSupport.h"

#include "store/FatalError.h"
#include "store/ReadFinding.h"
#include "store/TextFile.h"
#include "store/WorkingCopy.h"
#include "world/RoomEditor.h"
#include "world/WorldFormat.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace quarven;
using fuzz::check;

std::vector<std::string> numbers(const Lines& lines) {
    return fuzz::numbersOf(GenerateList(lines, RoomRecordRules()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Lines lines = WorkingCopyLinesFrom(splitLines(bytes), AreaKind::World);
    WorldFindings(lines);
    // The pass over the bytes gives what the pass over the lines gives, a fatal end included.
    std::string onBytes;
    try {
        onBytes = NormalizeWorldBytes(bytes, 30, fuzz::defs());
    } catch (const FatalError&) {
        onBytes = "fatal";
    }
    try {
        const Lines once = CommitEveryRoom(lines, 30, fuzz::defs());
        check(onBytes == joinLines(once), "normalizing the bytes differs from normalizing the lines");
        const std::vector<std::string> rooms = numbers(lines);
        check(numbers(once) == rooms, "normalizing changed the rooms of the list");
        // What is written is read back the same: the file on disk holds the lines.
        const Lines written = splitLines(joinLines(once));
        check(written == once, "the normalized lines do not read back as written");
        check(CommitEveryRoom(written, 30, fuzz::defs()) == once, "normalizing a normalized file changed it");
        // A file without rooms is left as it is, whatever it holds.
        check(rooms.empty() || !AnyLost(WorldFindings(once)),
              "a normalized file still has lines a write would lose");
    } catch (const FatalError&) {
        // A terrain value WorldTerrain.def lacks ends the program with its message: expected.
        check(onBytes == "fatal", "normalizing the bytes went on where the lines end the program");
    }
    return 0;
}
