#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace quarven {

// One reset command of a zone file: a letter, a flag field and the arguments the letter uses, all
// separated by single spaces ("M 0 3001 1 3005" loads mob 3001 into room 3005, max existing 1).
// The flag field is not kept: the editor always writes the one its letter calls for.
struct ZoneCommand {
    char letter = 0;
    // In file order, as the line holds them; a short line leaves the missing ones empty.
    std::vector<std::string> args;
};

// True for the seven letters the editor knows: M, O, G, E, P, D and R.
bool IsCommandLetter(char letter);

// How many arguments the letter uses: 3 for M, O, E, P and D; 2 for G and R; 0 for any other.
std::size_t ArgumentCount(char letter);

// The flag field the editor writes for the letter: "1" for G, E and P, "0" for the others.
const char* CommandFlag(char letter);

// Cuts a command line as the server's files are written: the letter is the first character; the
// arguments are the text after the line's first space and the next space after it, separated by
// single spaces; the last argument the letter uses ends at the first space or tab after its start,
// and anything after it (a comment) is not kept.
ZoneCommand CutCommand(const std::string& line);

// A record number of the zone is the zone number followed by two digits (zone 30: 3000 to 3099;
// zone 0: 0 to 99). When number (digits only, blanks around them kept) belongs to oldZone, the same
// record's number in newZone ("3005" from 30 to 31 gives "3105"); nullopt for any other text, so
// that numbers of other zones ("30010", "1200", "-1") stay as they are.
std::optional<std::string> MoveToZone(const std::string& number, long long oldZone, long long newZone);

} // namespace quarven
