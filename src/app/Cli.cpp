/*
 * Parses quarven-cli's command line and runs one command: check, list, normalize, renumber or
 * export. run first consumes the leading options --help, --version and --home, then takes a single
 * command word. Every command except check resolves the zone's files with loadZone and only then
 * the program directory, before calling its worker. kEditors fixes which kinds list accepts and
 * the order in which normalize prints findings and writes files. Usage mistakes and unresolvable
 * files exit with 2, a wrong zone or a missing program directory with 1, and worker results are
 * passed through.
 */
#include "app/Cli.h"

#include "mob/MobCli.h"
#include "object/ObjectCli.h"
#include "reports/ExportCli.h"
#include "store/FatalError.h"
#include "store/OpenZone.h"
#include "store/ProgramDir.h"
#include "store/SettingsFile.h"
#include "store/ZoneCheck.h"
#include "world/WorldCli.h"
#include "zone/ZoneCli.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>

namespace quarven {

namespace {

// Printed with exit code 1 when CheckOneZone rejects the resolved files.
constexpr const char* kWrongZone = "1 or more files selected are invalid or the wrong zone!";

using ListVerb = int (*)(const OpenZone&, const std::string& programDir, std::ostream& out,
                         std::ostream& err);
using NormalizeVerb = int (*)(const OpenZone&, const std::string& programDir, const std::string& outDir,
                              std::ostream& out, std::ostream& err);
// What the editor's window would tell the builder about its file when it opens; nullptr for an
// editor that names nothing.
using FindingsVerb = FileFindings (*)(const OpenZone&, const std::string& programDir);

// What each editor answers on the command line: "list KIND", and its file of "normalize". In the
// order the editors open; each editor adds its line.
struct EditorVerbs {
    // The word that must follow "list", matched exactly by findEditor.
    const char* kind;
    ListVerb list;
    NormalizeVerb normalize;
    // May be nullptr; list and normalize then print no findings for that editor.
    FindingsVerb findings;
};
// The order matters: list's error message names the kinds in this order, and normalize prints
// findings and writes files in it.
constexpr EditorVerbs kEditors[] = {
    {"world", RunListWorld, RunNormalizeWorld, WorldFileFindings},
    {"mob", RunListMob, RunNormalizeMob, MobFileFindings},
    {"object", RunListObject, RunNormalizeObject, ObjectFileFindings},
    {"zone", RunListZone, RunNormalizeZone, ZoneFileFindings},
};

// Printed, with exit code 1, when any editor's findings report lost lines and --force was not
// given.
constexpr const char* kNothingWritten =
    "Nothing was written: writing would drop or change the lines named above. Run normalize --force to "
    "write the files all the same.";

// An empty message prints nothing, so an editor with nothing to report adds no line.
void printFindings(const FileFindings& findings, std::ostream& err) {
    if (!findings.message.empty()) {
        err << findings.message << "\n";
    }
}

// An exact, case-sensitive match; an unknown kind gives nullptr.
const EditorVerbs* findEditor(const std::string& kind) {
    for (const EditorVerbs& editor : kEditors) {
        if (kind == editor.kind) {
            return &editor;
        }
    }
    return nullptr;
}

// Printed to out for --help with exit 0, and to err with exit 2 after a usage mistake.
void printUsage(std::ostream& out) {
    out << "Usage: quarven-cli [--home DIR] COMMAND ...\n"
           "\n"
           "Commands:\n"
           "  check FILE...             check that the area files form one zone and print it\n"
           "  list world FILE...        list the rooms of a zone as the room editor shows them\n"
           "  list mob FILE...          list the mobs of a zone as the mob editor shows them\n"
           "  list object FILE...       list the objects of a zone as the object editor shows them\n"
           "  list zone FILE...         list the reset commands of a zone as the zone editor shows them\n"
           "  normalize [--force] OUTDIR FILE...\n"
           "                            write the zone's files as their editors leave them; refuses\n"
           "                            (writing nothing) when that would drop lines, unless --force\n"
           "  renumber NEW OUTDIR FILE...\n"
           "                            move the zone to number NEW, as typing it into the zone\n"
           "                            editor does, and write its four files into OUTDIR\n"
           "  export OUTDIR NAME [--world] [--mobs] [--objects] [--zone] FILE...\n"
           "                            write the zone's readable documents into OUTDIR as\n"
           "                            NAME_Mob.txt, NAME_Obj.txt, NAME_Wld.txt and NAME_Zon.txt,\n"
           "                            as the export dialog does (all four when no kind is named);\n"
           "                            files of those names are replaced\n"
           "\n"
           "FILE... is one area file of the zone (the others are found beside it by name) or all\n"
           "four: .wld, .mob, .obj and .zon.\n"
           "\n"
           "Options:\n"
           "  --home DIR   use DIR as the program directory (settings and def/ files)\n"
           "  --help       show this help\n"
           "  --version    show the version\n";
}

// The document an option of "export" names.
std::optional<AreaKind> exportKind(const std::string& option) {
    // In run, any other word starting with "--" is an unknown option, and every other word is
    // taken as a file.
    if (option == "--world") {
        return AreaKind::World;
    }
    if (option == "--mobs") {
        return AreaKind::Mob;
    }
    if (option == "--objects") {
        return AreaKind::Object;
    }
    if (option == "--zone") {
        return AreaKind::Zone;
    }
    return std::nullopt;
}

// An unset variable yields an empty string, the same as one set to nothing.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

std::string executableDir() {
    std::error_code ec;
    // Reads the Linux /proc/self/exe link. When it cannot be read, an empty directory goes on to
    // ChooseProgramDir.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

// Resolves and checks the zone named by files; prints why it fails and returns false then.
bool loadZone(const std::vector<std::string>& files, OpenZone& zone, std::ostream& err, int& exitCode) {
    std::string error;
    // On failure zone.areaPaths may already hold paths, but the caller returns at once. Argument
    // errors give exit code 2.
    if (!ResolveZoneArguments(files, zone.areaPaths, error)) {
        err << error << "\n";
        exitCode = 2;
        return false;
    }
    const ZoneCheckResult check = CheckOneZone(zone.areaPaths);
    if (!check.passed()) {
        err << kWrongZone << "\n";
        exitCode = 1;
        return false;
    }
    // The zone's number and name come from the check, not from the file names given.
    zone.zoneNumber = check.zoneNumber;
    zone.zoneName = check.zoneName;
    return true;
}

int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string home;
    std::size_t at = 0;
    // Only words of two or more characters starting with '-' count as options, so a lone "-"
    // becomes the command. Options must come before the command; "--home" after it lands in
    // `rest`. Example: "--home /x list world a.wld" sets home to "/x" and at to 2, and the command
    // is "list".
    while (at < args.size() && args[at].size() > 1 && args[at][0] == '-') {
        const std::string& option = args[at];
        if (option == "--help" || option == "-h") {
            printUsage(out);
            return 0;
        }
        if (option == "--version") {
            out << "quarven-cli " << QUARVEN_VERSION << "\n";
            return 0;
        }
        if (option == "--home") {
            if (at + 1 >= args.size()) {
                err << "--home needs a directory.\n";
                return 2;
            }
            home = args[at + 1];
            at += 2;
            continue;
        }
        if (option.rfind("--home=", 0) == 0) {
            // Drops the 7 characters of "--home="; "--home=" alone leaves home empty.
            home = option.substr(7);
            ++at;
            continue;
        }
        err << "Unknown option " << option << "\n";
        printUsage(err);
        return 2;
    }
    // Options with no command after them print the usage to err and exit with 2.
    if (at >= args.size()) {
        printUsage(err);
        return 2;
    }
    const std::string command = args[at++];
    std::vector<std::string> rest(args.begin() + static_cast<std::ptrdiff_t>(at), args.end());

    // The program directory (settings and def/ files) for the commands that read definitions.
    auto programDir = [&](std::string& dir) {
        // Every candidate source is gathered here, and ChooseProgramDir decides among them. On
        // failure its error is printed and the caller sets the exit code.
        ProgramDirInputs inputs;
        inputs.homeArgument = home;
        inputs.homeEnvironment = environment("QUARVEN_HOME");
        inputs.executableDir = executableDir();
        inputs.userDataDir = DefaultUserDataDir();
        inputs.installedDefDir = QUARVEN_INSTALLED_DEF_DIR;
        inputs.fallbackDefDirs = DefaultDefSources(inputs.executableDir);
        const ProgramDirChoice choice = ChooseProgramDir(inputs);
        if (!choice.ok()) {
            err << choice.error << "\n";
            return false;
        }
        dir = choice.dir;
        return true;
    };

    int exitCode = 0;
    OpenZone zone;
    // The zone of files and the program directory; false with exitCode set when either fails.
    auto zoneWithDefinitions = [&](const std::vector<std::string>& files, std::string& dir) {
        // The zone is loaded first, so wrong files are reported before any program directory
        // problem. loadZone sets exitCode to 2 or 1, and a program directory failure sets it to 1.
        if (!loadZone(files, zone, err, exitCode)) {
            return false;
        }
        if (!programDir(dir)) {
            exitCode = 1;
            return false;
        }
        return true;
    };

    // check reads no definitions, so it skips the program directory and only prints the zone's
    // display line.
    if (command == "check") {
        if (!loadZone(rest, zone, err, exitCode)) {
            return exitCode;
        }
        out << RecentDisplayLine(zone.zoneNumber, zone.zoneName) << "\n";
        return 0;
    }
    if (command == "list") {
        // The word after "list" picks the editor. A missing or unknown kind prints the known kinds
        // and exits with 2.
        const EditorVerbs* editor = rest.empty() ? nullptr : findEditor(rest[0]);
        if (editor == nullptr) {
            err << "list needs a kind:";
            for (const EditorVerbs& known : kEditors) {
                err << " " << known.kind;
            }
            err << ".\n";
            return 2;
        }
        rest.erase(rest.begin());
        std::string dir;
        if (!zoneWithDefinitions(rest, dir)) {
            return exitCode;
        }
        const int listed = editor->list(zone, dir, out, err);
        // Findings go to err, and only after a successful listing, so out holds nothing but the
        // listing.
        if (listed == 0 && editor->findings != nullptr) {
            printFindings(editor->findings(zone, dir), err);
        }
        return listed;
    }
    if (command == "normalize") {
        bool force = false;
        // --force is recognized only directly after "normalize", before OUTDIR.
        if (!rest.empty() && rest[0] == "--force") {
            force = true;
            rest.erase(rest.begin());
        }
        if (rest.empty()) {
            err << "normalize needs an output directory and the zone's files.\n";
            return 2;
        }
        const std::string outDir = rest[0];
        rest.erase(rest.begin());
        std::string dir;
        if (!zoneWithDefinitions(rest, dir)) {
            return exitCode;
        }
        // The builder hears what the editors would tell him; nothing is written when a file would
        // lose lines, unless he insists.
        bool lost = false;
        // Every editor's findings are printed before anything is decided, so the builder sees them
        // all; `lost` is true if any editor reports loss.
        for (const EditorVerbs& editor : kEditors) {
            if (editor.findings != nullptr) {
                const FileFindings findings = editor.findings(zone, dir);
                printFindings(findings, err);
                lost = lost || findings.lost;
            }
        }
        if (lost && !force) {
            err << kNothingWritten << "\n";
            return 1;
        }
        // Every file is written that can be; the worst exit code counts.
        int result = 0;
        // Every editor's normalize runs even after one fails, and max keeps the worst code:
        // results 0, 1, 0, 2 give 2.
        for (const EditorVerbs& editor : kEditors) {
            result = std::max(result, editor.normalize(zone, dir, outDir, out, err));
        }
        return result;
    }
    if (command == "renumber") {
        if (rest.size() < 2) {
            err << "renumber needs the new zone number, an output directory and the zone's files.\n";
            return 2;
        }
        // NEW and OUTDIR are the first two words and the rest are files. NEW is passed on as text,
        // unchecked here.
        const std::string newNumber = rest[0];
        const std::string outDir = rest[1];
        rest.erase(rest.begin(), rest.begin() + 2);
        std::string dir;
        if (!zoneWithDefinitions(rest, dir)) {
            return exitCode;
        }
        return RunRenumberZone(zone, dir, newNumber, outDir, out, err);
    }
    if (command == "export") {
        if (rest.size() < 2) {
            err << "export needs an output directory, a name and the zone's files.\n";
            return 2;
        }
        const std::string outDir = rest[0];
        const std::string name = rest[1];
        // The kinds may stand anywhere among the files.
        std::array<bool, 4> wanted{};
        std::vector<std::string> files;
        // Scans from the third word on, so kind options may stand between files.
        for (auto arg = rest.begin() + 2; arg != rest.end(); ++arg) {
            const std::optional<AreaKind> kind = exportKind(*arg);
            if (kind) {
                wanted[index(*kind)] = true;
            } else if (arg->rfind("--", 0) == 0) {
                err << "Unknown option " << *arg << "\n";
                return 2;
            } else {
                files.push_back(*arg);
            }
        }
        // With no kind named, all four are written: "export out Z a.wld" writes every document.
        if (std::none_of(wanted.begin(), wanted.end(), [](bool on) { return on; })) {
            wanted.fill(true);
        }
        std::string dir;
        if (!zoneWithDefinitions(files, dir)) {
            return exitCode;
        }
        return RunExportZone(zone, dir, outDir, name, wanted, out, err);
    }
    // An unknown command prints the usage to err and exits with 2.
    err << "Unknown command " << command << "\n";
    printUsage(err);
    return 2;
}

} // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // A FatalError's message is printed as it is, and any other std::exception gets the program
    // name in front; both exit with 1. Exceptions of other types pass through.
    try {
        return run(args, out, err);
    } catch (const FatalError& error) {
        err << error.what() << "\n";
        return 1;
    } catch (const std::exception& error) {
        err << "quarven-cli: " << error.what() << "\n";
        return 1;
    }
}

} // namespace quarven
