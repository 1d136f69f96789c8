/*
 * Decides where the program keeps its data, settings and cache. GatherFolderFacts reads the file
 * system and environment into a FolderFacts. ChooseProgramFolders maps those facts to folders
 * without touching the system. PrepareUserFolders then creates the user folders of a non-portable
 * layout. Every folder carries a trailing '/', so file names append directly.
 */
#include "platform/folders.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/programdir.h"
#include "platform/xdgdirs.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

std::string FolderText(const fs::path& path) {
    std::string text = PathToGbk(path);
    // An empty path becomes "/".
    if (text.empty() || text.back() != '/') {
        text += '/';
    }
    return text;
}

bool IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool CanWriteFolder(const std::string& folder) {
    // Creating files in a folder needs search permission (X_OK) as well as write permission.
    return ::access(NativePath(folder).c_str(), W_OK | X_OK) == 0;
}

}  // namespace

ProgramFolders::ProgramFolders(std::string folder)
    : program(folder), data(folder), settings(folder), cache(std::move(folder)) {}

ProgramFolders ChooseProgramFolders(const FolderFacts& facts) {
    ProgramFolders folders(facts.programDir);
    // Data comes from the data folder in both layouts; an empty dataDir falls back to the program
    // folder.
    folders.data = facts.dataDir.empty() ? facts.programDir : facts.dataDir;
    // Both conditions are needed: a writable folder without user.ini or the marker, or a read-only
    // one that holds them, uses the user's folders.
    if (facts.programDirWritable && (facts.holdsUserIni || facts.holdsPortableMarker)) {
        return folders;
    }
    folders.portable = false;
    folders.settings = facts.configHome + kUserFolderName + "/";
    folders.cache = facts.cacheHome + kUserFolderName + "/";
    return folders;
}

std::string DataDirFor(const std::string& programDir) {
    std::error_code ec;
    fs::path installed = NativePath(programDir) / MURVEX_DATA_FROM_PROGRAM;
    if (!programDir.empty() && fs::is_directory(installed, ec)) {
        return FolderText(installed.lexically_normal());
    }
    return programDir;
}

std::string DataDir() { return DataDirFor(ProgramDir()); }

FolderFacts GatherFolderFacts(const std::string& programDir) {
    FolderFacts facts;
    facts.programDir = programDir;
    facts.dataDir = DataDirFor(programDir);
    const fs::path native = NativePath(programDir);
    facts.programDirWritable = !programDir.empty() && CanWriteFolder(programDir);
    facts.holdsUserIni = IsFile(native / "user.ini");
    facts.holdsPortableMarker = IsFile(native / kPortableMarker);
    facts.configHome = FolderText(XdgConfigHome());
    facts.cacheHome = FolderText(XdgCacheHome());
    return facts;
}

ProgramFolders LocateProgramFolders() { return ChooseProgramFolders(GatherFolderFacts(ProgramDir())); }

std::vector<std::string> PrepareUserFolders(const ProgramFolders& folders) {
    std::vector<std::string> unusable;
    if (folders.portable) {
        return unusable;
    }
    // The cache folder itself comes into being as the parent that CreateFolders makes for xml/.
    for (const std::string& folder : {folders.settings, folders.cache + "xml/"}) {
        if (!CreateFolders(folder) || !CanWriteFolder(folder)) {
            unusable.push_back(folder);
        }
    }
    return unusable;
}

}  // namespace platform
