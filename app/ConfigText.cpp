#include "app/ConfigText.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include <wx/fileconf.h>
#include <wx/mstream.h>
#include <wx/sstream.h>

namespace {

bool IsBlankChar(char c) {
    return c == ' ' || c == '\t';
}

// Text the store can take: UTF-8 without control characters (tabs aside) and without the
// halves of UTF-16 character pairs, which the toolkit's converter lets through.
bool IsReadableText(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte < 0x20 && byte != '\t') || byte == 0x7f) {
            return false;
        }
        if (byte == 0xED && i + 1 < text.size() &&
            static_cast<unsigned char>(text[i + 1]) >= 0xA0) {
            return false;
        }
    }
    return wxConvUTF8.ToWChar(nullptr, 0, text.data(), text.size()) != wxCONV_FAILED;
}

// A name as the store reads it: a backslash takes the next character as it is.
std::string Unescaped(const std::string& text) {
    std::string name;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && ++i == text.size()) {
            break;
        }
        name += text[i];
    }
    return name;
}

bool SameName(const std::string& a, const std::string& b) {
    return wxString::FromUTF8(a).CmpNoCase(wxString::FromUTF8(b)) == 0;
}

// A name with each character in lower case, as CmpNoCase compares them: two names are the
// same (SameName) when these are equal.
std::string FoldedCase(const std::string& name) {
    return wxString::FromUTF8(name).Lower().utf8_string();
}

// The folded form of the groups of lines, worked out once for each run of lines that share
// a group, as the lines of a group come one after another.
class GroupFolding {
  public:
    const std::string& Of(const std::string& group) {
        if (!known || group != last) {
            last = group;
            folded = FoldedCase(group);
            known = true;
        }
        return folded;
    }

  private:
    bool known = false;
    std::string last;
    std::string folded;
};

// Whether `path` is `group` or lies below it.
bool IsWithin(const std::string& path, const std::string& group) {
    if (group.empty()) {
        return true;
    }
    return SameName(path.substr(0, group.size()), group) &&
           (path.size() == group.size() || path[group.size()] == '/');
}

// The lines the store itself writes for an entry of a group: the group's header (empty for
// the root) and the entry, with the store's own quoting of names and values.
void StoreLines(const std::string& group, const std::string& name, const std::string& value,
                std::string& header, std::string& entry) {
    wxMemoryInputStream nothing("", 0);
    wxFileConfig scratch(nothing, wxConvUTF8);
    scratch.Write(wxString::FromUTF8(group + "/" + name), wxString::FromUTF8(value));
    wxStringOutputStream out;
    scratch.Save(out, wxConvUTF8);
    const std::string text = out.GetString().utf8_string();
    std::vector<std::string> written;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        written.push_back(text.substr(start, end - start));
    }
    entry = written.empty() ? "" : written.back();
    header = group.empty() || written.size() < 2 ? "" : written[written.size() - 2];
}

std::string StoreHeader(const std::string& group) {
    std::string header, entry;
    StoreLines(group, "x", "", header, entry);
    return header;
}

}  // namespace

std::string NormalGroupPath(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        const std::string part = path.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) {
                parts.pop_back();
            }
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string normal;
    for (const std::string& part : parts) {
        normal += "/" + part;
    }
    return normal;
}

ConfigText::ConfigText(const std::string& fileBytes) : encoding(EncodingOf(fileBytes)) {
    const std::string bytes = Decoded(fileBytes, encoding, oddByte);
    std::string group;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        finalBreak = end != std::string::npos;
        if (!finalBreak) {
            end = bytes.size();
        }
        lines.push_back(Parse(bytes.substr(start, end - start), group));
        if (lines.back().kind == Kind::Group) {
            group = lines.back().group;
        }
        start = end + 1;
    }
}

ConfigText::Line ConfigText::Parse(const std::string& raw, const std::string& currentGroup) {
    std::string text = raw;
    if (!text.empty() && text.back() == '\r') {
        text.pop_back();
    }
    Line line{raw, Kind::Unreadable, currentGroup, ""};
    if (!IsReadableText(text)) {
        return line;
    }
    size_t i = 0;
    while (i < text.size() && IsBlankChar(text[i])) {
        ++i;
    }
    if (i == text.size() || text[i] == ';' || text[i] == '#') {
        line.kind = Kind::Blank;
        return line;
    }
    if (text[i] == '[') {
        size_t end = i + 1;
        while (end < text.size() && text[end] != ']') {
            end += text[end] == '\\' ? 2 : 1;
        }
        if (end >= text.size()) {
            return line;  // no closing bracket
        }
        line.kind = Kind::Group;
        line.group = NormalGroupPath("/" + Unescaped(text.substr(i + 1, end - i - 1)));
        return line;
    }
    size_t end = i;
    while (end < text.size() && text[end] != '=' && !IsBlankChar(text[end])) {
        end += text[end] == '\\' ? 2 : 1;
    }
    end = std::min(end, text.size());
    const std::string name = Unescaped(text.substr(i, end - i));
    while (end < text.size() && IsBlankChar(text[end])) {
        ++end;
    }
    // A name the store would take as a protected entry ("!") is not one of ours either.
    if (end == text.size() || text[end] != '=' || name.empty() || name[0] == '!') {
        return line;
    }
    line.kind = Kind::Entry;
    line.name = name;
    return line;
}

std::string ConfigText::Bytes() const {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        text += lines[i].raw;
        if (i + 1 < lines.size() || finalBreak) {
            text += '\n';
        }
    }
    return Encoded(text, encoding, oddByte);
}

std::string ConfigText::ReadableText() const {
    // The store takes a group's header once (a second one trips it up): the entries of a
    // group that comes back later in the file go under its first header.
    std::vector<std::string> texts{""};
    std::unordered_map<std::string, size_t> textOf{{"", 0}};  // by the folded path
    GroupFolding groups;
    for (const Line& line : lines) {
        if (line.kind != Kind::Group && line.kind != Kind::Entry) {
            continue;
        }
        std::string raw = line.raw;
        if (!raw.empty() && raw.back() == '\r') {
            raw.pop_back();
        }
        // An entry's group always had its header before it.
        const auto [group, isNew] = textOf.emplace(groups.Of(line.group), texts.size());
        if (isNew) {
            texts.push_back(raw + "\n");
        } else if (line.kind == Kind::Entry) {
            texts[group->second] += raw + "\n";
        }
    }
    std::string text;
    for (const std::string& group : texts) {
        text += group;
    }
    return text;
}

std::vector<size_t> ConfigText::UnreadableLines() const {
    std::vector<size_t> numbers;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].kind == Kind::Unreadable) {
            numbers.push_back(i + 1);
        }
    }
    return numbers;
}

std::vector<std::string> ConfigText::EntryNames(const std::string& group) const {
    const std::string path = FoldedCase(NormalGroupPath(group));
    std::vector<std::string> names;
    // A name given again, in any letter case, is the entry named first.
    std::unordered_set<std::string> known;
    GroupFolding groups;
    for (const Line& line : lines) {
        if (line.kind == Kind::Entry && groups.Of(line.group) == path &&
            known.insert(FoldedCase(line.name)).second) {
            names.push_back(line.name);
        }
    }
    return names;
}

long ConfigText::FindEntry(const std::string& group, const std::string& name) const {
    for (size_t i = lines.size(); i-- > 0;) {
        const Line& line = lines[i];
        if (line.kind == Kind::Entry && SameName(line.group, group) && SameName(line.name, name)) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

size_t ConfigText::PlaceForEntry(const std::string& group) {
    long lastEntry = -1, lastHeader = -1, firstHeader = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        if (line.kind == Kind::Group && firstHeader < 0) {
            firstHeader = static_cast<long>(i);
        }
        if (line.kind == Kind::Group && SameName(line.group, group)) {
            lastHeader = static_cast<long>(i);
        }
        if (line.kind == Kind::Entry && SameName(line.group, group)) {
            lastEntry = static_cast<long>(i);
        }
    }
    if (lastEntry >= 0 || lastHeader >= 0) {
        return static_cast<size_t>(std::max(lastEntry, lastHeader) + 1);
    }
    if (group.empty()) {
        return firstHeader >= 0 ? static_cast<size_t>(firstHeader) : lines.size();
    }
    lines.push_back(Line{StoreHeader(group), Kind::Group, group, ""});
    finalBreak = true;
    return lines.size();
}

void ConfigText::SetEntry(const std::string& group, const std::string& name,
                          const std::string& value) {
    std::string header, entry;
    StoreLines(group, name, value, header, entry);
    const long found = FindEntry(group, name);
    if (found >= 0) {
        lines[static_cast<size_t>(found)].raw = entry;
        return;
    }
    const size_t place = PlaceForEntry(group);
    if (place == lines.size()) {
        finalBreak = true;
    }
    lines.insert(lines.begin() + static_cast<long>(place), Line{entry, Kind::Entry, group, name});
}

void ConfigText::DeleteEntry(const std::string& group, const std::string& name, bool groupIfEmpty) {
    bool groupInUse = false;
    for (size_t i = lines.size(); i-- > 0;) {
        const Line& line = lines[i];
        if (line.kind == Kind::Entry && SameName(line.group, group) && SameName(line.name, name)) {
            lines.erase(lines.begin() + static_cast<long>(i));
        } else if ((line.kind == Kind::Entry && IsWithin(line.group, group)) ||
                   (line.kind == Kind::Group && IsWithin(line.group, group) &&
                    !SameName(line.group, group))) {
            groupInUse = true;
        }
    }
    if (groupIfEmpty && !group.empty() && !groupInUse) {
        DeleteGroup(group);
    }
}

void ConfigText::DeleteGroup(const std::string& group) {
    for (size_t i = lines.size(); i-- > 0;) {
        const Line& line = lines[i];
        if ((line.kind == Kind::Group || line.kind == Kind::Entry) && IsWithin(line.group, group)) {
            lines.erase(lines.begin() + static_cast<long>(i));
        }
    }
}

void ConfigText::RenameGroup(const std::string& from, const std::string& to) {
    // The renamed group is the one of that name now, whatever had the name before.
    if (!SameName(from, to)) {
        DeleteGroup(to);
    }
    for (Line& line : lines) {
        if ((line.kind == Kind::Group || line.kind == Kind::Entry) && IsWithin(line.group, from)) {
            line.group = to + line.group.substr(from.size());
            if (line.kind == Kind::Group) {
                line.raw = StoreHeader(line.group);
            }
        }
    }
}
