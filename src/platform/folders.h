#pragma once

#include <string>
#include <vector>

namespace platform {

// Where the program finds and keeps its files. Each folder is GBK with a trailing '/', the
// form the program builds its paths from.
struct ProgramFolders {
    std::string program;   // the executable and zandel
    std::string data;      // read-only files installed with the program: skins, pictures
    std::string settings;  // user.ini
    std::string cache;     // the folders xml (result files, history, catalogue) and cache
    bool portable = true;  // everything lies in the program folder

    ProgramFolders() = default;
    // Everything in one folder, the portable layout. Implicit on purpose: code and tests
    // that work in one program folder just name that folder.
    ProgramFolders(std::string folder);  // NOLINT(google-explicit-constructor)
    ProgramFolders(const char* folder) : ProgramFolders(std::string(folder)) {}  // NOLINT(google-explicit-constructor)
};

// The marker file that keeps a writable program folder portable without a user.ini.
inline constexpr const char* kPortableMarker = "portable";
// The folder below the user's base folders (and the installed data folder's name).
inline constexpr const char* kUserFolderName = "murvex";

// What the choice of folders depends on, as found on the system.
struct FolderFacts {
    std::string programDir;        // GBK, trailing '/'
    std::string dataDir;           // GBK, trailing '/': see DataDirFor
    bool programDirWritable = false;
    bool holdsUserIni = false;
    bool holdsPortableMarker = false;
    std::string configHome;        // GBK, trailing '/', the XDG rules applied
    std::string cacheHome;         // GBK, trailing '/'
};

// Portable when the program folder is writable and holds user.ini or the marker: settings
// and caches there, as the program always kept them. Otherwise the user's own folders:
// user.ini in configHome/murvex/, xml\ and cache\ in cacheHome/murvex/. Data always comes
// from the data folder.
ProgramFolders ChooseProgramFolders(const FolderFacts& facts);

// The facts for a program in programDir, from the file system and the environment.
FolderFacts GatherFolderFacts(const std::string& programDir);

// The read-only data of a program in programDir: the installed data folder
// (PREFIX/share/murvex for a program in PREFIX/lib/murvex) when it exists, else the program
// folder itself (the build tree, an unpacked copy).
std::string DataDirFor(const std::string& programDir);
// The data folder of the running program.
std::string DataDir();

// The folders of the running program, resolved afresh.
ProgramFolders LocateProgramFolders();

// Creates the folders the program writes into outside a portable folder (the settings
// folder and the cache's xml\) and answers those that cannot be created or written, as GBK
// paths to name to the user. A portable folder is left as it is.
std::vector<std::string> PrepareUserFolders(const ProgramFolders& folders);

}  // namespace platform
