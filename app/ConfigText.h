#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/ConfigEncoding.h"

// The configuration file as its lines, read the way the store reads them. Changes are made
// line by line: every line not changed keeps its bytes, and a line that cannot be read
// (binary garbage, a broken group header, a line without "=") stays where it is. A file
// that a Windows editor saved in UTF-16 or with a byte order mark is read as its text and
// kept in its encoding (ConfigEncoding.h).
//
// Groups are absolute paths as the store gives them ("" for the root, "/a/b" below it);
// names and groups compare without regard to letter case, as the store compares them.
class ConfigText {
  public:
    explicit ConfigText(const std::string& fileBytes = "");

    // The file's bytes, in its encoding.
    std::string Bytes() const;
    // The lines that can be read, in UTF-8, one a line: what the store is loaded from.
    std::string ReadableText() const;
    // The numbers (from 1) of the lines that cannot be read.
    std::vector<size_t> UnreadableLines() const;
    // The names of a group's entries in the order of the file.
    std::vector<std::string> EntryNames(const std::string& group) const;

    void SetEntry(const std::string& group, const std::string& name, const std::string& value);
    // Removes the entry; with `groupIfEmpty`, its group too once nothing is left in it.
    void DeleteEntry(const std::string& group, const std::string& name, bool groupIfEmpty);
    // Removes the group with its entries and subgroups; "" removes every group and entry.
    void DeleteGroup(const std::string& group);
    // Gives the group, and its subgroups with it, another path, in place of any group
    // that had it.
    void RenameGroup(const std::string& from, const std::string& to);

  private:
    enum class Kind { Blank, Group, Entry, Unreadable };
    struct Line {
        std::string raw;  // as in the file, without its line break
        Kind kind;
        std::string group;  // a header's own group; the group an entry belongs to
        std::string name;   // an entry's name
    };

    static Line Parse(const std::string& raw, const std::string& currentGroup);
    // The last line of an entry, or -1.
    long FindEntry(const std::string& group, const std::string& name) const;
    // Where a new entry of the group goes; adds the group's header when it has none.
    size_t PlaceForEntry(const std::string& group);

    ConfigEncoding encoding;
    std::string oddByte;  // the odd last byte of a UTF-16 file
    std::vector<Line> lines;
    bool finalBreak = false;
};

// The absolute form of a group path as the store writes it: "" for the root, otherwise
// "/" and the parts, "." and ".." resolved.
std::string NormalGroupPath(const std::string& path);
