#include "data/packet_install.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "data/packet.h"
#include "platform/paths.h"

namespace fs = std::filesystem;

namespace {

// Folders nearer the working folder than this are never replaced whole: the working folder itself and
// its top folders ("Custom", "Rooms"), any of which may be a link to another disk and stays one. A
// packet's content lies deeper, as a mission in "Custom/Missions/<name>".
constexpr int kContentDepth = 2;
// A folder being put together is named "." + its name + this, beside its place. An install that was
// killed leaves it there; the packet then stays waiting, and its next install starts by removing it.
constexpr char kStagingSuffix[] = ".installing";

struct SFolderInstall {
    std::string path;  // as the tree names it
    const CPacketDir* dir = nullptr;
    fs::path place;         // resolved for writing
    fs::path staging;       // beside it
    bool replaces = false;  // a folder was there
    bool inPlace = false;
};

struct SLooseFile {
    std::string folder;
    const CPacketFileEntry* file = nullptr;
};

std::string Join(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : folder + "/" + name;
}

// The folders to put together: each the deepest that holds all the files below it, from the content
// depth on. The files above them are written one by one.
void CollectFolders(std::string path, const CPacketDir* dir, int depth, std::vector<SFolderInstall>& folders,
                    std::vector<SLooseFile>& loose) {
    while (dir->GetFiles().empty() && dir->GetSubdirs().size() == 1) {
        dir = dir->GetSubdirs().front().get();
        path = Join(path, dir->GetName());
        ++depth;
    }
    if (depth >= kContentDepth) {
        SFolderInstall& folder = folders.emplace_back();
        folder.path = path;
        folder.dir = dir;
        return;
    }
    for (const auto& file : dir->GetFiles())
        loose.push_back(SLooseFile{.folder = path, .file = file.get()});
    for (const auto& sub : dir->GetSubdirs())
        CollectFolders(Join(path, sub->GetName()), sub.get(), depth + 1, folders, loose);
}

// Gives the new folder `to` the entries of `from` and below. A file gets a second name: the packet's
// files replace names and never write into files (as every save does), so the folder in place stays as
// it was, and each file keeps its time, which the campaign's image cache compares with its map's. Where
// the file system has no second names, the file is copied with its time. Symbolic links are copied as
// links, never followed; anything else (a FIFO, a device) is an error.
bool MirrorFolder(const fs::path& from, const fs::path& to, std::error_code& ec) {
    if (!fs::create_directory(to, ec))
        return false;
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& source = it->path();
        const fs::path target = to / source.filename();
        const fs::file_type type = it->symlink_status(ec).type();
        if (ec)
            return false;
        if (type == fs::file_type::directory) {
            if (!MirrorFolder(source, target, ec))
                return false;
        } else if (type == fs::file_type::symlink) {
            fs::copy_symlink(source, target, ec);
        } else if (type == fs::file_type::regular) {
            fs::create_hard_link(source, target, ec);
            if (ec) {
                ec.clear();
                const fs::file_time_type time = fs::last_write_time(source, ec);
                if (!ec && fs::copy_file(source, target, ec))
                    fs::last_write_time(target, time, ec);
            }
        } else {
            ec = std::make_error_code(std::errc::not_supported);
        }
        if (ec)
            return false;
    }
    return !ec;
}

// Puts the folder together beside its place: the folder there now, with the packet's files written over it.
bool PutTogether(SFolderInstall& folder, std::ostream& log) {
    if (platform::FolderPassesThroughLink(folder.path)) {
        log << "Error while creating the folder " << folder.path << ": a symbolic link is on the way.\n";
        return false;
    }
    folder.place = platform::ResolvePathForWriting(folder.path);
    folder.staging = folder.place.parent_path() / ("." + folder.place.filename().string() + kStagingSuffix);
    std::error_code ec;
    fs::remove_all(folder.staging, ec);
    const fs::file_type there = fs::symlink_status(folder.place, ec).type();
    ec.clear();
    folder.replaces = there == fs::file_type::directory;
    if (folder.replaces) {
        MirrorFolder(folder.place, folder.staging, ec);
    } else if (there == fs::file_type::not_found) {
        fs::create_directories(folder.staging, ec);
    } else {
        log << "Error while creating the folder " << folder.path << ": something else is in its place.\n";
        return false;
    }
    if (ec) {
        log << "Error while taking in the folder " << folder.path << ": " << ec.message() << ".\n";
        return false;
    }
    return folder.dir->ExtractInto(folder.staging.string(), log);
}

// Takes a folder that was put in place out again, giving the old one back.
void TakeBack(SFolderInstall& folder) {
    std::error_code ec;
    if (folder.replaces)
        folder.inPlace = !platform::SwapFolderIntoPlace(folder.staging, folder.place);
    else
        fs::rename(folder.place, folder.staging, ec);
}

// Puts every folder in its place, or, when one cannot be, none.
bool PutInPlace(std::vector<SFolderInstall>& folders, std::ostream& log) {
    for (SFolderInstall& folder : folders) {
        folder.inPlace = platform::SwapFolderIntoPlace(folder.staging, folder.place);
        if (folder.inPlace)
            continue;
        log << "Error while putting the folder " << folder.path << " in its place.\n";
        for (SFolderInstall& done : folders)
            if (done.inPlace)
                TakeBack(done);
        return false;
    }
    return true;
}

}  // namespace

bool InstallPacketTree(const CPacketDir& root, std::ostream& log) {
    std::vector<SFolderInstall> folders;
    std::vector<SLooseFile> loose;
    CollectFolders(std::string(), &root, 0, folders, loose);
    // The loose files are read first, so that a damaged one stops the install before anything changed.
    for (const SLooseFile& entry : loose) {
        if (!entry.file->Read()) {
            log << "Error while reading " << entry.file->JoinPath(entry.folder) << " from the packet.\n";
            return false;
        }
    }
    bool ok = true;
    for (SFolderInstall& folder : folders) {
        ok = PutTogether(folder, log);
        if (!ok)
            break;
    }
    ok = ok && PutInPlace(folders, log);
    // Each staging folder holds what was put together, or, once swapped, the folder it replaced.
    for (const SFolderInstall& folder : folders) {
        std::error_code ec;
        if (!folder.staging.empty())
            fs::remove_all(folder.staging, ec);
    }
    if (!ok)
        return false;
    for (const SLooseFile& entry : loose)
        if (!entry.file->ExtractTo(entry.folder, log))
            return false;
    return true;
}
