/*
 * Folder helpers over the POSIX calls: path splitting, making a chain of folders, finding a
 * dangling link on a path, and listing or removing files. MakeFolders and MissingLinkTarget walk a
 * path the same way, one "/"-ended prefix at a time, ending with the whole path.
 */
#include "platform/Folders.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Files.h"

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    // For example, "a/b" gives "a", "/a" gives "/" and "b" gives ".".
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool FolderExists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool MakeFolders(const std::string& path, unsigned mode, int* error) {
    int failure = 0;
    // Each folder from the top down; one that is there already is passed by.
    for (size_t end = 0; failure == 0 && end != std::string::npos;) {
        // The search starts past the current slash, so "/x/y" gives "/x" and then, once find
        // returns npos, the whole "/x/y"; a leading "/" never yields an empty step.
        end = path.find('/', end + 1);
        const std::string folder = path.substr(0, end);
        if (mkdir(folder.c_str(), mode) != 0) {
            const int number = errno;
            // EEXIST from a file in the way, or a link that leads nowhere, is a failure.
            if (number != EEXIST || !FolderExists(folder)) {
                failure = number;
            }
        }
    }
    if (error != nullptr) {
        *error = failure;
    }
    return failure == 0;
}

std::string MissingLinkTarget(const std::string& path) {
    for (size_t end = 0; end != std::string::npos;) {
        end = path.find('/', end + 1);
        const std::string step = path.substr(0, end);
        struct stat info;
        // A step that is missing without any link in the way ends the search with "".
        if (lstat(step.c_str(), &info) != 0) {
            return "";
        }
        std::string target;
        // lstat saw a link, and stat, which follows it, finds nothing there.
        if (S_ISLNK(info.st_mode) && stat(step.c_str(), &info) != 0 && errno == ENOENT &&
            FollowLinks(step, target)) {
            return target;
        }
    }
    return "";
}

std::vector<std::string> FileNamesIn(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        return names;
    }
    while (const dirent* entry = readdir(dir)) {
        struct stat info;
        // stat follows links, so a link to a regular file is listed, while "." and ".." (folders)
        // are not.
        if (stat((folder + "/" + entry->d_name).c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            names.push_back(entry->d_name);
        }
    }
    closedir(dir);
    return names;
}

bool RemoveFile(const std::string& path) {
    return unlink(path.c_str()) == 0;
}
